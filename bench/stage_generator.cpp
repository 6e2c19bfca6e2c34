/*
 * Builds the stage text that the parse benchmark reads, and counts its tags as that benchmark's
 * floor. The text is a block of buildings for 30 % of the wanted size, a profile of 1000 sections,
 * a route for 40 %, and buildings again up to the size. One random generator with a fixed seed
 * runs through it all, so an added or dropped draw changes what follows.
 */
#include "stage_generator.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace qex::bench {
namespace {

// Appends whole lines until the size is reached, so it may overshoot by part of a line; 0 bytes
// give an empty block.
void Filler(std::string& out, const char* block, std::size_t bytes, std::mt19937& rng) {
    out.append("  <").append(block).append(">\r\n");
    const std::size_t end = out.size() + bytes;
    char line[160];
    for (int id = 0; out.size() < end; ++id) {
        std::snprintf(line, sizeof line, "    <building id=\"%d\" kind=\"house\" pos=\"%u;%u\" angle=\"%u.%u\" />\r\n",
                      id, unsigned(rng() % 100000), unsigned(rng() % 100000), unsigned(rng() % 360),
                      unsigned(rng() % 10));
        out += line;
    }
    out.append("  </").append(block).append(">\r\n");
}

} // namespace

std::string GenerateStage(std::size_t target_bytes) {
    std::mt19937 rng(42);
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<stage>\r\n";
    out.reserve(target_bytes + 4096);
    Filler(out, "buildings", target_bytes * 3 / 10, rng);

    char line[160];
    out += "  <profile>\r\n        <start altitude=\"1200\" />\r\n";
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(line, sizeof line, "        <section length=\"%u.%u\" slope=\"%d.%u\" />\r\n",
                      1 + unsigned(rng() % 9), unsigned(rng() % 10), static_cast<int>(rng() % 21) - 10,
                      unsigned(rng() % 10));
        out += line;
        if (i % 10 == 9) out += "        <checkpoint />\r\n";
    }
    out += "  </profile>\r\n  <top>\r\n";
    const std::size_t routeEnd = out.size() + target_bytes * 4 / 10;
    // Dividing by 101 leaves room for 100 markers and a stretch behind the last: 1,048,576 bytes
    // give a route of 419,430 and a marker every 4152.
    const std::size_t markerEvery = target_bytes * 4 / 10 / 101;
    std::size_t nextMarker = out.size() + markerEvery;
    double x = 1000, y = 1000;
    int markers = 0;
    while (out.size() < routeEnd) {
        x += (unsigned(rng() % 2000)) / 100.0;
        y += (static_cast<int>(unsigned(rng() % 2001)) - 1000) / 100.0;
        std::snprintf(line, sizeof line, "    <point x=\"%.2f\" y=\"%.2f\" />\r\n", x, y);
        out += line;
        if (out.size() >= nextMarker && markers < 100) {
            out += "    <checkpoint />\r\n";
            ++markers;
            nextMarker += markerEvery;
        }
    }
    out += "  </top>\r\n";
    // The sizes are unsigned: without the test, a text already past its target would wrap to a
    // huge filler.
    Filler(out, "isolated_buildings", target_bytes > out.size() ? target_bytes - out.size() : 0, rng);
    out += "</stage>\r\n";
    return out;
}

std::size_t CountTagsByMemchr(std::string_view document) {
    std::size_t tags = 0;
    // After a hit on the last byte the remaining length is 0, memchr returns null and the loop
    // ends.
    for (const char *p = document.data(), *end = p + document.size();
         (p = static_cast<const char*>(std::memchr(p, '>', static_cast<std::size_t>(end - p)))); ++p)
        ++tags;
    return tags;
}

} // namespace qex::bench
