// The parse that runs on every keystroke (ParseProfile with its route measure) against a DOM
// parser doing the same job, and against a plain scan of the bytes.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "model/profile_parser.h"
#include "model/route_measure.h"
#include "stage_generator.h"
#include "time_reporter.h"

namespace {

// Each size is generated on first use and then shared by the three benchmarks, which call this
// before their timed loops. A map node never moves, so a reference handed out earlier stays valid
// when another size is added.
const std::string& Stage(std::size_t bytes) {
    static std::map<std::size_t, std::string> cache;
    auto it = cache.find(bytes);
    if (it == cache.end()) it = cache.emplace(bytes, qex::bench::GenerateStage(bytes)).first;
    return it->second;
}

void Ours(benchmark::State& st, std::size_t bytes) {
    const std::string& doc = Stage(bytes);
    // One profile takes every parse, so each pass after the first starts from an already filled
    // one.
    qex::Profile state;
    for (auto _ : st) {
        qex::ParseProfile(state, doc);
        benchmark::DoNotOptimize(state.CheckpointRouteLength[0]);
    }
    // Set after the loop, when the iteration count is final; the table then shows bytes per
    // second.
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * doc.size()));
}

// The route alone: most of the parse.
void Route(benchmark::State& st, std::size_t bytes) {
    const std::string& doc = Stage(bytes);
    qex::Profile state;
    for (auto _ : st) {
        qex::MeasureRoute(state, doc);
        benchmark::DoNotOptimize(state.CheckpointRouteLength[0]);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * doc.size()));
}

std::size_t RoutePoints(const std::string& doc) {
    std::size_t n = 0;
    for (std::size_t at = doc.find("<point "); at != std::string::npos; at = doc.find("<point ", at + 1)) ++n;
    return n;
}

// Reads the same numbers the usual way: a DOM, then every section's and route point's
// attributes as numbers, the route summed between checkpoint elements.
void Peer(benchmark::State& st, std::size_t bytes) {
    const std::string& doc = Stage(bytes);
    for (auto _ : st) {
        pugi::xml_document dom;
        // load_buffer parses a copy and leaves the cached text intact for the next round; that
        // copy and the tree's release count in the peer's time.
        dom.load_buffer(doc.data(), doc.size());
        const pugi::xml_node stage = dom.child("stage");
        double sum = stage.child("profile").child("start").attribute("altitude").as_double();
        for (pugi::xml_node n : stage.child("profile").children("section"))
            sum += n.attribute("length").as_double() + n.attribute("slope").as_double();
        // A generated stage has at most 100 markers, which split the route into legs 0 to 100.
        double route[101] = {}, px = 0, py = 0;
        int k = 0;
        bool first = true;
        for (pugi::xml_node n : stage.child("top").children()) {
            if (std::strcmp(n.name(), "checkpoint") == 0) {
                ++k;
                continue;
            }
            const double x = n.attribute("x").as_double(), y = n.attribute("y").as_double();
            // The step across a marker goes to the leg after it, because k has already risen while
            // px and py still hold the point before. The first point has no predecessor; measured
            // from 0,0 it would add over 1400 to leg 0.
            if (!first && k < 101) route[k] += std::sqrt((py - y) * (py - y) + (px - x) * (px - x));
            first = false;
            px = x;
            py = y;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(route[0]);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * doc.size()));
}

// The floor: one memchr call per tag, the least a reading that looks at every tag does. Where
// the parse stands above it (perf): the route, per point, takes its four quotes from the mask of
// the 64-byte block it lies in, checks its shape and converts its two values in SIMD registers
// (15 ns together, 6.5 of them the values: a value's sign and the place of its point are guessed
// on branches, so that its load and shuffle wait for neither), then forms them with two x87
// divisions and takes the step's square root (7.5 ns, the x87 divider's throughput: inexact
// multiplications in place of the divisions would save 2.5 ns, the square root left out 1.5);
// the 80-bit running values stay in registers, the rounds being read ahead in batches. The tags
// of the profile and of the route block, the line breaks of what the parse reads and the
// route's markers come from one pass over the document.
void Floor(benchmark::State& st, std::size_t bytes) {
    const std::string& doc = Stage(bytes);
    for (auto _ : st) benchmark::DoNotOptimize(qex::bench::CountTagsByMemchr(doc));
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * doc.size()));
}

// One line per figure against its goal, below the console table, and where the time goes.
void PrintSummary(const TimeReporter& t) {
    for (auto [size, bytes] : {std::pair{"1MB", std::size_t{1} << 20}, std::pair{"20MB", std::size_t{20} << 20}}) {
        const std::string s = size;
        if (!t.Has("ParseProfile/" + s) || !t.Has("PugixmlDom/" + s) || !t.Has("MemchrScan/" + s)) continue;
        const double ours = t.Time("ParseProfile/" + s), peer = t.Time("PugixmlDom/" + s),
                     floor = t.Time("MemchrScan/" + s);
        // The goal stands on the 20 MB stage; on 1 MB the profile's tags weigh more against the
        // route, and the figure is shown for comparison.
        if (s == "20MB")
            std::printf("%-5s parse / memchr floor: %.3f / %.3f ms CPU = %.2f (goal <= 4) %s\n", size, ours, floor,
                        ours / floor, ours / floor <= 4 ? "met" : "MISSED");
        else
            std::printf("%-5s parse / memchr floor: %.3f / %.3f ms CPU = %.2f (information)\n", size, ours, floor,
                        ours / floor);
        std::printf("%-5s parse / pugixml DOM: %.3f / %.3f ms CPU = %.3f (goal <= 0.25) %s\n", size, ours, peer,
                    ours / peer, ours / peer <= 0.25 ? "met" : "MISSED");
        if (!t.Has("RouteMeasure/" + s)) continue;
        const double route = t.Time("RouteMeasure/" + s);
        const std::size_t points = RoutePoints(Stage(bytes));
        std::printf("%-5s where the time goes: route %.3f ms (%zu points, %.1f ns each), profile tags and the rest "
                    "%.3f ms\n",
                    size, route, points, route * 1e6 / static_cast<double>(points), ours - route);
    }
}

} // namespace

int main(int argc, char** argv) {
    for (auto [name, bytes] : {std::pair{"1MB", std::size_t{1} << 20}, std::pair{"20MB", std::size_t{20} << 20}}) {
        benchmark::RegisterBenchmark((std::string("ParseProfile/") + name).c_str(), Ours, bytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("RouteMeasure/") + name).c_str(), Route, bytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("PugixmlDom/") + name).c_str(), Peer, bytes)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("MemchrScan/") + name).c_str(), Floor, bytes)
            ->Unit(benchmark::kMillisecond);
    }
    RunAndSummarise(argc, argv, TimeReporter::Clock::Cpu, PrintSummary);
    return 0;
}
