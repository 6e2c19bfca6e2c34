/*
 * Checks that rereading a document around an edit gives the same profile and report as parsing all
 * of it again. Random edits change a generated stage, a ChangeTracker gathers them into one span,
 * and ProfileReader uses that span to update its earlier reading. A plain ParseProfile of the same
 * text is the measure, compared to the last bit. A second test checks the tracker alone on short
 * texts.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/changed_span.h"
#include "model/profile_reader.h"
#include "same_reading.h"

namespace qex {
namespace {

// A small stage of the usual shape: buildings, the profile, the route, more buildings.
std::string Stage(std::mt19937& rng, int points) {
    std::string s = "<stage>\r\n<buildings>\r\n";
    for (int i = 0; i < 20; ++i)
        s += "<building id=\"" + std::to_string(i) + "\" pos=\"" + std::to_string(rng() % 999) + ";1\" />\r\n";
    s += "</buildings>\r\n<profile>\r\n<start altitude=\"1200\" />\r\n";
    for (int i = 0; i < 30; ++i) {
        // Lengths run from 1.0 to 9.9 and slopes from -10 to 10. The remainder is turned into an
        // int before 10 is taken off, since unsigned 3 - 10 would wrap to a huge number instead of
        // -7.
        s += "<section length=\"" + std::to_string(1 + rng() % 9) + "." + std::to_string(rng() % 10) + "\" slope=\"" +
             std::to_string(static_cast<int>(rng() % 21) - 10) + "\" />\r\n";
        // True after sections 7, 14, 21 and 28, so checkpoints lie between sections and not at the
        // end.
        if (i % 7 == 6) s += "<checkpoint />\r\n";
    }
    s += "</profile>\r\n<top>\r\n";
    for (int i = 0; i < points; ++i) {
        // x grows by 7 per point, with up to 4 added at random and a fraction below 1. Neighbours
        // therefore stay more than 2 apart and no step has length 0.
        s += "<point x=\"" + std::to_string(1000 + i * 7 + rng() % 5) + "." + std::to_string(rng() % 100) + "\" y=\"" +
             std::to_string(2000 + rng() % 300) + "\" />\r\n";
        // With 200 points this gives five checkpoints, the last one right after the last point.
        if (i % 40 == 39) s += "<checkpoint />\r\n";
    }
    s += "</top>\r\n<isolated>\r\n<building id=\"x\" pos=\"3;4\" />\r\n</isolated>\r\n</stage>\r\n";
    return s;
}

// Pieces of text an edit may bring: tags, their parts, numbers that do and do not convert.
std::string Insertion(std::mt19937& rng) {
    // Many pieces are harmless alone but matter in combination or in the right place: "<" followed
    // by the section text makes a new tag, a lone quote shifts where values end, and "</profile>"
    // or "</top>" moves the end of a block. The last one is the end marker written as a number.
    static const char* const pieces[] = {" ",
                                         "\r\n",
                                         ">",
                                         "<",
                                         "\"",
                                         "/>",
                                         "x",
                                         "y",
                                         "5",
                                         ".",
                                         ",",
                                         "3.5.1",
                                         "-",
                                         "checkpoint",
                                         "<checkpoint />",
                                         "<top>",
                                         "</top>",
                                         "</profile>",
                                         "section length=\"2\" slope=\"3\" />",
                                         "<start altitude=\"900\" />",
                                         "<point x=\"1\" y=\"2\" />",
                                         "slope",
                                         "e9999",
                                         "\"1e4000\"",
                                         "-3.14159265358979323851280895940618620443274267017841339111328125"};
    std::string text;
    for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) text += pieces[rng() % std::size(pieces)];
    return text;
}

// Random edits, a few gathered at a time as the text pane gathers them between two readings:
// the reader that keeps what the edits did not reach gives what a whole parse gives.
TEST(ProfileReader, RereadAfterRandomEditsEqualsWholeParse) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::string document = Stage(rng, 200);
        // Both profiles live through all steps. Free slots keep old content, so the incremental
        // one has to match even what earlier readings left behind.
        Profile incremental, whole;
        ProfileReader reader;
        // Reread builds on the reading before it, so the reader needs one full Read first and then
        // the same Profile each time.
        reader.Read(incremental, document);
        ParseProfile(whole, document);
        for (int step = 0; step < 150; ++step) {
            // Fresh for each step: the span must describe the changes since the last reading and
            // nothing older.
            ChangeTracker tracker;
            for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0; --edits) {
                // The extra 1 lets an edit fall at the very end of the text.
                const std::size_t at = rng() % (document.size() + 1);
                if (rng() % 2 == 0) {
                    const std::string text = Insertion(rng);
                    document.insert(at, text);
                    // The position refers to the text as it stood just before this edit, with the
                    // earlier edits of the step already in it.
                    tracker.Inserted(at, text.size());
                } else {
                    // About one deletion in four may remove up to 399 bytes, enough to swallow
                    // several tags; the others take at most 5. The count is cut to what is left,
                    // so it can be 0.
                    const std::size_t count =
                        std::min<std::size_t>(document.size() - at, rng() % 4 == 0 ? rng() % 400 : rng() % 6);
                    document.erase(at, count);
                    tracker.Deleted(at, count);
                }
            }
            const ParseReport got = reader.Reread(incremental, document, *tracker.Take());
            const ParseReport want = ParseProfile(whole, document);
            // Stops at the first difference, since later steps would build on a reading that is
            // already wrong. The seed and the step identify the failing edit.
            ASSERT_EQ(ReadingDifference(incremental, got, whole, want), "") << "step " << step;
        }
    }
}

// The span gathered from any series of edits covers every byte that differs.
TEST(ChangeTracker, SpanCoversEveryDifference) {
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text(20 + rng() % 30, 'a');
        // Letters repeat only after 26 places, so text that moved by a few bytes does not look
        // unchanged. The inserted '#' does not occur in the original.
        for (std::size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char>('a' + k % 26);
        const std::string original = text;
        ChangeTracker tracker;
        for (int edits = 1 + static_cast<int>(rng() % 4); edits > 0; --edits) {
            const std::size_t at = rng() % (text.size() + 1);
            if (rng() % 2) {
                const std::size_t count = 1 + rng() % 5;
                text.insert(at, count, '#');
                tracker.Inserted(at, count);
            } else {
                const std::size_t count = std::min<std::size_t>(text.size() - at, rng() % 6);
                text.erase(at, count);
                tracker.Deleted(at, count);
            }
        }
        const ChangedSpan s = *tracker.Take();
        ASSERT_LE(s.from, s.oldEnd);
        ASSERT_LE(s.from, s.newEnd);
        // What follows the span must be equally long in both texts. Deleting 3 bytes at 10 from 30
        // could give from 10, oldEnd 13 and newEnd 10: 30 - 13 = 27 - 10 = 17. A wider span also
        // passes, as long as it covers every change.
        ASSERT_EQ(original.size() - s.oldEnd, text.size() - s.newEnd);
        ASSERT_EQ(original.substr(0, s.from), text.substr(0, s.from));
        ASSERT_EQ(original.substr(s.oldEnd), text.substr(s.newEnd));
        // Taking the span empties the tracker, so a second call has nothing to give.
        EXPECT_FALSE(tracker.Take().has_value());
    }
}

} // namespace
} // namespace qex
