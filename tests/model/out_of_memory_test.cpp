// Running out of memory while a document is read is a failure of the program, never a value
// the user wrote: it leaves the parse as it came, not as a report that the parse stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "model/profile_parser.h"
#include "model/profile_reader.h"

namespace {

// Allocations left before the next one fails; negative: none fails.
std::atomic<long> allocationsLeft{-1};

} // namespace

void* operator new(std::size_t size) {
    if (allocationsLeft.load() >= 0 && allocationsLeft.fetch_sub(1) == 0) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qex {
namespace {

// A profile, a route long enough for its tables to grow while they are read, and a value
// that does not convert at the end, so that a fault report needs memory too.
std::string Stage() {
    std::string s = "<profile>\r\n<start altitude=\"300\" />\r\n";
    for (int i = 0; i < 40; ++i) s += "<section length=\"2,5\" slope=\"1.25e0\" />\r\n<checkpoint />\r\n";
    s += "</profile>\r\n<top>\r\n";
    // A few values longer than the quick conversion takes, which the full one reads with memory.
    for (int i = 0; i < 3000; ++i)
        s += "<point x=\"" + std::to_string(i) + ".5\" y=\"" + (i % 1000 == 0 ? "0.1234567890123456789012" : "0.25") +
             "\" />\r\n";
    return s + "<point x=\"oops\" y=\"1\" />\r\n</top>\r\n";
}

template <class Read>
void ExpectEveryFailedAllocationToEscape(Read read) {
    const std::string document = Stage();
    bool completed = false;
    for (long left = 0; !completed; ++left) {
        ASSERT_LT(left, 100000) << "the reading never completed";
        Profile profile;
        std::optional<ParseReport> report;
        allocationsLeft = left;
        try {
            report = read(profile, document);
        } catch (const std::bad_alloc&) {
        }
        allocationsLeft = -1;
        if (!report) continue;
        completed = true;
        ASSERT_TRUE(report->stop);
        EXPECT_EQ(report->stop->value, "oops");
    }
}

TEST(OutOfMemory, EscapesTheWholeParse) {
    ExpectEveryFailedAllocationToEscape([](Profile& p, std::string_view d) { return ParseProfile(p, d); });
}

TEST(OutOfMemory, EscapesTheReader) {
    ExpectEveryFailedAllocationToEscape([](Profile& p, std::string_view d) {
        ProfileReader reader;
        return reader.Read(p, d);
    });
}

} // namespace
} // namespace qex
