/*
 * Parses documents into a Profile and checks what lands in its tables and in the returned
 * ParseReport. Sections and Checkpoints flatten the filled part of the tables into vectors that
 * compare and print as a whole. Some tests parse twice into one Profile, because slots keep values
 * from the parse before, and there the order of the two calls matters. Others compare two readings
 * of related texts, such as one with normalised line breaks, or hold PieceScanner to a plain
 * search written out in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/default_document.h"
#include "model/line_breaks.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "model/profile_scan.h"

namespace qex {
namespace {

struct Row {
    Extended length, slope, line;
};

// Stops at Cumulative.Count, since the slots behind it may still hold the slope and line of an
// earlier, longer parse.
std::vector<Row> Sections(const Profile& s) {
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(s.Cumulative.Count));
    for (int i = 0; i < s.Cumulative.Count; ++i)
        rows.push_back({s.SectionTable[i].Length, s.SectionTable[i].Slope, s.SectionTable[i].LineIndex});
    return rows;
}

// Entries are section numbers counted from 1, so 0 can mark the end of the list. A checkpoint
// after the fifth section is stored as 5.
std::vector<Extended> Checkpoints(const Profile& s) {
    std::vector<Extended> out;
    for (Extended e : s.CheckpointSection) {
        if (e == 0) break;
        out.push_back(e);
    }
    return out;
}

bool operator==(const Row& a, const Row& b) { return a.length == b.length && a.slope == b.slope && a.line == b.line; }
// GoogleTest finds this by the argument's type and prints rows as numbers instead of raw bytes
// when a comparison fails.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "(" << FloatToStr(r.length) << "," << FloatToStr(r.slope) << "," << FloatToStr(r.line) << ")";
}

TEST(ProfileParser, DefaultDocument) {
    Profile s;
    ParseProfile(s, kDefaultDocument);
    EXPECT_EQ(s.StartAltitude, 2000);
    const std::vector<Row> want = {{20, -8, 1}, {15, 6, 2}, {20, -7, 3}, {60, 0, 4}, {15, 7, 5},
                                   {10, -8, 7}, {20, 8, 8}, {15, -9, 9}, {5, 0, 10}};
    EXPECT_EQ(Sections(s), want);
    EXPECT_TRUE(IsFree(s.SectionTable[9]));
    EXPECT_EQ(Checkpoints(s), std::vector<Extended>{5});
    for (Extended e : s.CheckpointRouteLength) EXPECT_EQ(e, 0);
}

// A parse that checks the line breaks of what it reads parses as one that does not; when it
// finds them all CR LF, the normalised document parses the same, wherever a lone break stands
// behind; when it does not, one stands in what it read. Lone breaks in front of the profile, in
// it, in the route, right behind the route's end tag and far behind it; documents without one
// of the end tags, whose profile text then runs to the end.
TEST(ProfileParser, ChecksTheLineBreaksOfWhatItReads) {
    std::string route = "<top>\r\n";
    // The route makes up a large part of the text, with x rising by 7 per point, so that breaks
    // can be damaged deep inside it as well as at its ends.
    for (int i = 0; i < 3000; ++i)
        route += "    <point x=\"" + std::to_string(i * 7) + ".25\" y=\"" + std::to_string(i % 50) + "\" />\r\n";
    route += "</top>";
    const std::string front(20000, 'a');
    const std::string stage =
        front + "\r\n" + std::string(kDefaultDocument) + "</profile>\r\n" + route + "\r\n" + front + "\r\n";
    // Turns a parse into one string, so that two parses compare in a single assertion and a
    // failure shows both results.
    const auto summary = [](const Profile& p, const ParseReport& r) {
        std::string out = FloatToStr(p.StartAltitude);
        if (r.stop) out.append(" stop ").append(std::to_string(r.stop->line));
        for (const Row& row : Sections(p))
            out.append(" ").append(FloatToStr(row.length)).append("/").append(FloatToStr(row.line));
        for (Extended e : p.CheckpointRouteLength) out.append(" ").append(FloatToStr(e));
        return out;
    };
    std::mt19937 rng(16);
    // The missing tag goes by rounds of 5 and the damaged place by rounds of 11, so within 55
    // rounds each place meets each state of the tags. Every seventh round leaves the bytes
    // undamaged, as the case in which the check may succeed.
    for (int round = 0; round < 120; ++round) {
        std::string text = stage;
        const auto without = [&](std::string_view tag) {
            const std::size_t at = text.find(tag);
            text = text.substr(0, at) + text.substr(at + tag.size());
        };
        if (round % 5 == 1) without("</profile>");
        if (round % 5 == 2) without("</top>");
        // n bytes in front of the end of tag's first place (the first byte when there is none).
        const auto back = [&](std::string_view tag, std::size_t n) {
            const std::size_t at = text.find(tag);
            // For "</top>", n = 0 gives the byte right behind the tag, 1 its ">", and 7 and 8 the
            // LF and the CR in front of it. Overwriting the ">" destroys the end tag itself, which
            // gives one more way for a document to lack it.
            return at == std::string::npos ? 0 : at + tag.size() - n;
        };
        const std::size_t places[] = {0,
                                      9000,
                                      text.find("<point") + 300,
                                      back("</profile>", 11),
                                      back("</top>", 0),
                                      back("</top>", 1),
                                      back("</top>", 7), // the break in front of the tag
                                      back("</top>", 8),
                                      text.size() - 5000,
                                      text.size() - 1,
                                      rng() % text.size()};
        const std::size_t lone = places[round % std::size(places)];
        // Puts a CR, an LF or an "a" over one byte. On half of a CR LF pair the "a" leaves the
        // other half alone; on a byte that already has the drawn value nothing changes, so the
        // checks below look at the text and not at the round.
        if (round % 7 != 0) text[lone] = "\r\na"[rng() % 3];
        Profile checked, plain, normalised;
        bool readCrLfOnly = false;
        const ParseReport checkedReport = ParseProfile(checked, text, readCrLfOnly);
        const ParseReport plainReport = ParseProfile(plain, text);
        ASSERT_EQ(summary(checked, checkedReport), summary(plain, plainReport)) << round;
        const ParseReport normalisedReport = ParseProfile(normalised, NormaliseLineBreaks(text));
        // The part read: the profile text up to its end tag and the route block up to its own.
        const std::size_t profileEnd = std::min(text.find("</profile>"), text.size()), top = text.find("<top>"),
                          topEnd = text.find("</top>");
        // The route's end counts only when "<top>" does not stand behind it. A missing
        // "</profile>" gives npos, which min above turns into the text's size, so the whole text
        // then counts as read.
        const std::size_t read = std::max(
            profileEnd, topEnd != std::string::npos && (top == std::string::npos || top < topEnd) ? topEnd : 0);
        // An LF as the very first byte has no CR in front of it and is tested on its own. The
        // demand goes one way: a lone break in the part read must clear the flag, while one behind
        // that part may leave it set.
        if (text[0] == '\n' || !CrLfPairsOnly(text, 0, read - 1)) {
            ASSERT_FALSE(readCrLfOnly) << round << " a lone break in what was read";
        }
        if (readCrLfOnly) {
            ASSERT_EQ(summary(plain, plainReport), summary(normalised, normalisedReport)) << round;
        } else {
            // A cleared flag has to have a cause, so a text whose breaks are all CR LF may not
            // clear it.
            ASSERT_FALSE(CrLfBreaksOnly(text)) << round;
        }
        if (CrLfBreaksOnly(text)) {
            ASSERT_TRUE(readCrLfOnly) << round;
        }
    }
}

// The bytes are checked as well as the value because the marker is compared with lengths read from
// text; a difference in the last bit would keep LengthEqualToEndMarkerEndsTheProfile from
// matching.
TEST(ProfileParser, EndMarkerIsBitExact) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&kEndMarker);
    const unsigned char want[10] = {0x35, 0xC2, 0x68, 0x21, 0xA2, 0xDA, 0x0F, 0xC9, 0x00, 0xC0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b[i], want[i]) << i;
    EXPECT_EQ(kEndMarker, -3.14159265358979323846264338327950288L);
}

// One document with the tables it should give. A startAltitude of -1 means that the parse must not
// set it, because the test puts -1 there beforehand.
struct Case {
    const char* name;
    const char* document;
    std::vector<Row> sections;
    std::vector<Extended> checkpoints;
    Extended startAltitude;
};

// Shows the case by its name in messages instead of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ParserCases : public ::testing::TestWithParam<Case> {};

TEST_P(ParserCases, Reads) {
    Profile s;
    // No case has -1 in its document, so finding it afterwards proves that the altitude was left
    // as it was.
    s.StartAltitude = -1;
    ParseProfile(s, GetParam().document);
    EXPECT_EQ(Sections(s), GetParam().sections);
    EXPECT_EQ(Checkpoints(s), GetParam().checkpoints);
    EXPECT_EQ(s.StartAltitude, GetParam().startAltitude);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ParserCases,
    ::testing::Values(
        Case{"CommaLength", "<section length=\"2,5\" slope=\"1\" />", {{2.5L, 1, 0}}, {}, -1},
        Case{"CheckpointBeforeFirstSectionRecordsNothing",
             "<checkpoint />\r\n<section length=\"1\" slope=\"1\" />",
             {{1, 1, 1}},
             {},
             -1},
        Case{"TwoCheckpointsRecordOne",
             "<section length=\"1\" slope=\"1\" />\r\n<checkpoint />\r\n<checkpoint />\r\n<section length=\"1\" "
             "slope=\"2\" />",
             {{1, 1, 0}, {1, 2, 3}},
             {1},
             -1},
        Case{"CheckpointAfterLastSection", "<section length=\"1\" slope=\"1\" /><checkpoint/>", {{1, 1, 0}}, {1}, -1},
        Case{"NoSlopeNoCloseOrSlopeFirstAreSkipped",
             "<section length=\"1\" />\r\n<section length=\"2\" slope=\"1\" >\r\n<section slope=\"1\" length=\"3\" "
             "/>\r\n"
             "<Section length=\"4\" slope=\"1\" />\r\n<section length=\"5\" slope=\"1\" />",
             {{5, 1, 4}},
             {},
             -1},
        Case{"CapitalCheckpointIsNotOne",
             "<section length=\"1\" slope=\"1\" /><CHECKPOINT/><section length=\"1\" slope=\"1\" />",
             {{1, 1, 0}, {1, 1, 0}},
             {},
             -1},
        Case{"SectionWithCheckpointWordIsACheckpointOnly",
             "<section length=\"1\" slope=\"1\" />\r\n<section length=\"2\" slope=\"1\" checkpoint=\"1\" />",
             {{1, 1, 0}},
             {1},
             -1},
        Case{"ProfileEndCutsTheText",
             "<section length=\"1\" slope=\"1\" />\r\n</profile>\r\n<section length=\"2\" slope=\"1\" />",
             {{1, 1, 0}},
             {},
             -1},
        Case{"TagsAfterProfileReadWithoutEndTag",
             "<profile><section length=\"1\" slope=\"1\" /></x>\r\n<section length=\"2\" slope=\"1\" />",
             {{1, 1, 0}, {2, 1, 1}},
             {},
             -1},
        Case{"MultiLineTagTakesLineOfItsClose",
             "<start altitude=\"5\" />\r\n<section length=\"1\"\r\n slope=\"1\" />",
             {{1, 1, 2}},
             {},
             5},
        Case{"TagsOnOneLineShareIt",
             "<section length=\"1\" slope=\"1\" /><section length=\"2\" slope=\"1\" />",
             {{1, 1, 0}, {2, 1, 0}},
             {},
             -1},
        Case{"EmptyDocumentKeepsStartAltitude", "", {}, {}, -1},
        Case{"BadStartAltitudeKeepsItAndStops",
             "<start altitude=\"x\" />\r\n<section length=\"1\" slope=\"1\" />",
             {},
             {},
             -1},
        Case{"ExponentAndBlanks", "<section length=\" 1E1 \" slope=\"-.5\" />", {{10, -0.5L, 0}}, {}, -1},
        // the cut piece starts inside the altitude value: its next quote closes it, no length follows
        Case{"StartAltitudeTagTestedAsSectionOnItsRest",
             "<start altitude=\"7\" section length=\"3\" slope=\"2\" />",
             {},
             {},
             7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileParser, ValueBeingTypedStopsTheParse) {
    Profile s;
    std::string doc = kDefaultDocument;
    ParseProfile(s, doc);
    // Leaves the third section as it looks while a user is typing a negative slope. The next
    // search includes that slope, because the first section is also 20 long and would be found
    // instead.
    doc.replace(doc.find("slope=\"-7\""), 10, "slope=\"-\"");
    doc.replace(doc.find("length=\"20\" slope=\"-\""), 11, "length=\"25\"");
    s.CheckpointRouteLength[0] = 9; // a stopped parse leaves the route all 0
    ParseProfile(s, doc);
    ASSERT_EQ(s.Cumulative.Count, 3); // the third slot holds the new length with the old slope
    EXPECT_EQ(s.SectionTable[2].Length, 25);
    EXPECT_EQ(s.SectionTable[2].Slope, -7);
    EXPECT_EQ(s.SectionTable[2].LineIndex, 3);
    EXPECT_EQ(s.CheckpointRouteLength[0], 0);
}

TEST(ProfileParser, FreedSlotsKeepTheirSlopeAndLine) {
    Profile s;
    ParseProfile(s, kDefaultDocument);
    ParseProfile(s, "<section length=\"1\" slope=\"3\" />");
    EXPECT_EQ(s.Cumulative.Count, 1);
    EXPECT_EQ(s.SectionTable[1].Slope, 6);
    EXPECT_EQ(s.SectionTable[1].LineIndex, 2);
    EXPECT_EQ(s.CheckpointSection[0], 0);
}

TEST(ProfileParser, LengthEqualToEndMarkerEndsTheProfile) {
    Profile s;
    const std::string marker = "-3.14159265358979323851280895940618620443274267017841339111328125";
    // The rest of the test means something only if this text converts to exactly the marker's
    // value, so that is settled first.
    ASSERT_EQ(StrToFloat(marker), kEndMarker);
    ParseProfile(s, "<section length=\"1\" slope=\"1\" /><section length=\"" + marker +
                        "\" slope=\"1\" /><section length=\"2\" slope=\"1\" />");
    // The second section's length reads as the end of the table, so the count stays at 1 although
    // a third section was parsed behind it.
    EXPECT_EQ(s.Cumulative.Count, 1);
}

TEST(ProfileParser, SurplusSectionsAndCheckpointsAreSkipped) {
    std::string doc = "<start altitude=\"1\" />";
    // Each section is followed by its own checkpoint, so the entry at index k should be k + 1. The
    // last one kept, at index 100, is 101.
    for (int i = 0; i < 1100; ++i) doc += "<section length=\"1\" slope=\"0\" /><checkpoint/>\r\n";
    doc += "<start altitude=\"99\" />";
    Profile s;
    ParseProfile(s, doc);
    EXPECT_EQ(s.Cumulative.Count, 1000);
    // The slot behind the thousandth section has to stay free, as it is what ends a full table.
    EXPECT_TRUE(IsFree(s.SectionTable[1000]));
    EXPECT_EQ(s.CheckpointSection[100], 101);
    EXPECT_EQ(s.StartAltitude, 99); // the parse went on past the surplus
}

} // namespace
} // namespace qex

namespace qex {
namespace {

// Where the reading stopped, or what it skipped, for the user to see.
TEST(ProfileParser, ReportsWhereTheReadingStopped) {
    // Hides the Case declared above within this test. The value is the raw text at which the
    // reading stopped, empty when it ran to the end.
    struct Case {
        const char* name;
        std::string document;
        long line; // -1: read to the end
        const char* value;
        long skippedSections, skippedCheckpoints;
    };
    std::string many;
    // Gives 1003 sections with a checkpoint each. Three sections are over the limit of 1000. Of
    // the checkpoints, 101 fit and those of sections 102 to 1000 are skipped, which makes 899; the
    // last three follow skipped sections, name section 1000 again and are not counted.
    for (int i = 0; i < 1003; ++i) many += "<section length=\"1\" slope=\"0\" /><checkpoint/>\r\n";
    const Case cases[] = {
        {"whole document", kDefaultDocument, -1, "", 0, 0},
        {"value being typed", "<section length=\"1\" slope=\"1\" />\r\n<section length=\"2\" slope=\"-\" />", 1, "-", 0,
         0},
        {"comma in a slope", "<start altitude=\"5\" />\r\n\r\n<section length=\"1\" slope=\"3,5,1\" />", 2, "3,5,1", 0,
         0},
        {"start altitude", "<start altitude=\"12m\" />", 0, "12m", 0, 0},
        {"missing closing quote", "<section length=\"1\" slope=\"2 />\r\n", 0, "2 />", 0, 0},
        {"value over two lines", "<section length=\"1\r\n0\" slope=\"2\" />", 0, "1\r\n0", 0, 0},
        {"beyond the 1000th section", many, -1, "", 3, 899},
        {"after the profile's end",
         "<section length=\"1\" slope=\"1\" /></profile><section length=\"x\" slope=\"1\" />", -1, "", 0, 0},
        {"route coordinate", "</profile><top>\r\n<point x=\"0\" y=\"0\" />\r\n<point x=\"1x\" y=\"0\" />\r\n</top>", 2,
         "1x", 0, 0},
        {"route value without its closing quote", "<top>\r\n<point x=\"0\" y=\"0 />\r\n</top>", 1, "", 0, 0},
        {"route step out of range", "<top><point x=\"0\" y=\"0\" />\r\n<point x=\"0\" y=\"1e4000\" /></top>", 1,
         "1e4000", 0, 0},
    };
    for (const Case& c : cases) {
        Profile s;
        const ParseReport report = ParseProfile(s, c.document);
        EXPECT_EQ(report.stop.has_value(), c.line >= 0) << c.name;
        if (report.stop) {
            EXPECT_EQ(report.stop->line, c.line) << c.name;
            EXPECT_EQ(report.stop->value, c.value) << c.name;
            // Ties begin and end to the document: they are byte offsets, end exclusive, that cut
            // out exactly the reported value.
            EXPECT_EQ(c.document.substr(report.stop->begin, report.stop->end - report.stop->begin), c.value) << c.name;
        }
        EXPECT_EQ(report.skippedSections, c.skippedSections) << c.name;
        EXPECT_EQ(report.skippedCheckpoints, c.skippedCheckpoints) << c.name;
    }
}

TEST(ProfileParser, ReportsCheckpointsBeyondTheTable) {
    std::string doc;
    for (int i = 0; i < 105; ++i) doc += "<section length=\"1\" slope=\"0\" /><checkpoint />\r\n";
    Profile s;
    // The table takes 101 checkpoints, so 4 of the 105 are left over.
    EXPECT_EQ(ParseProfile(s, doc).skippedCheckpoints, 4);
    EXPECT_EQ(s.CheckpointSection[100], 101);
}

// The window's pane holds the document as UTF-8: every byte above 0x7F of the file becomes
// bytes above 0x7F only, so the parse reads the same tags, numbers and lines either way.
TEST(ProfileParser, ReadsTheSameFromTheUtf8FormOfEveryByte) {
    std::string high, highUtf8;
    for (int b = 0x80; b < 0x100; ++b) {
        // Byte 0xE9, for example, goes into the first text as it is and into the second as 0xC3
        // 0xA9.
        high += static_cast<char>(b);
        // U+0080..U+00FF stand in for any sequence: lead and continuation bytes are >= 0x80.
        highUtf8 += static_cast<char>(0xC0 | (b >> 6));
        highUtf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
    // Bytes between the tags and between their attributes are read past; inside a value they
    // stop the parse (a section whose slope does not convert keeps its length in the table).
    const struct {
        const char* name;
        // Builds the document around the filler it is given, so that both encodings go through the
        // same layout. The lambdas below capture nothing and so convert to this function pointer.
        std::string (*stage)(const std::string& filler);
        int sections;
        std::optional<long> stopLine;
    } cases[] = {
        {"around the values",
         [](const std::string& f) {
             return f + "<start altitude=\"10\" " + f + "/>" + f + "\r\n<section length=\"2,5\"" + f +
                    " slope=\"1\" />" + f + "\r\n<checkpoint/>" + f + "<section length=\"3\" " + f + "slope=\"-2\" " +
                    f + "/>\r\n" + f;
         },
         2, std::nullopt},
        {"inside a value",
         [](const std::string& f) {
             return "<start altitude=\"10\" />\r\n<section length=\"2,5\" slope=\"1\" />" + f +
                    "\r\n<checkpoint/><section length=\"3\" slope=\"" + f + "\" />\r\n";
         },
         2, 2L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile a, b;
        const ParseReport ra = ParseProfile(a, c.stage(high));
        const ParseReport rb = ParseProfile(b, c.stage(highUtf8));
        EXPECT_EQ(a.Cumulative.Count, c.sections);
        EXPECT_EQ(b.Cumulative.Count, c.sections);
        // Goes through all slots, not just the counted ones, so a stray write behind the last
        // section would show too.
        for (int i = 0; i < kSectionSlots; ++i) {
            EXPECT_EQ(a.SectionTable[i].Length, b.SectionTable[i].Length) << i;
            EXPECT_EQ(a.SectionTable[i].Slope, b.SectionTable[i].Slope) << i;
            EXPECT_EQ(a.SectionTable[i].LineIndex, b.SectionTable[i].LineIndex) << i;
        }
        EXPECT_EQ(a.StartAltitude, 10);
        EXPECT_EQ(b.StartAltitude, 10);
        EXPECT_EQ(a.CheckpointSection, b.CheckpointSection);
        EXPECT_EQ(a.CheckpointSection[0], 1);
        // Compares lines and not offsets: the filler is 128 bytes in one text and 256 in the
        // other, so begin and end would differ.
        EXPECT_EQ(ra.stop ? std::optional(ra.stop->line) : std::nullopt, c.stopLine);
        EXPECT_EQ(rb.stop ? std::optional(rb.stop->line) : std::nullopt, c.stopLine);
    }
}

// The pieces that the scanner passes on are those of the rule, piece by piece: every text up to
// its first ">" (then up to the next, and so on) holds a profile tag when it holds
// "checkpoint", "start altitude", or "section length", "slope" and "/>" in that order behind
// the altitude's first quote.
TEST(PieceScanner, PassesOnThePiecesOfTheRule) {
    // The rule as plain searches over each piece, slow but easy to check by eye. Each result
    // becomes a string of begin, line and three flags, such as "0 0 001" for a lone section tag,
    // so that a mismatch can be read.
    const auto byTheRule = [](std::string_view t) {
        std::vector<std::string> out;
        // A piece runs up to and including its ">", and text behind the last ">" forms none.
        for (std::size_t begin = 0, gt; (gt = t.find('>', begin)) != std::string_view::npos; begin = gt + 1) {
            const std::string_view piece = t.substr(begin, gt + 1 - begin);
            const bool checkpoint = piece.find("checkpoint") != std::string_view::npos;
            const bool altitude = !checkpoint && piece.find("start altitude") != std::string_view::npos;
            std::size_t p = 0;
            // Without a quote the search starts at the piece's end and finds nothing, so an
            // altitude tag like that cannot count as a section as well.
            if (altitude) p = piece.find('"') == std::string_view::npos ? piece.size() : piece.find('"') + 1;
            // Takes the first match of each word, so "slope" in front of "section length" rules
            // the piece out even when a second "slope" follows.
            const std::size_t a = piece.find("section length", p), b = piece.find("slope", p), e = piece.find("/>", p);
            const bool section = !checkpoint && a != std::string_view::npos && b != std::string_view::npos &&
                                 e != std::string_view::npos && b > a && e > b;
            if (!checkpoint && !altitude && !section) continue;
            // Counts the CRs from the start of the text up to the ">", which gives a tag over
            // several lines the line of its close.
            const auto line = std::count(t.begin(), t.begin() + static_cast<long>(gt + 1), '\r');
            out.push_back(std::to_string(begin) + " " + std::to_string(line) + " " + std::to_string(checkpoint) +
                          std::to_string(altitude) + std::to_string(section));
        }
        return out;
    };
    // Whole tags mixed with loose words, quotes and closings, so that pieces also arise from
    // parts: "section length", "slope" and "/>" in a row make a section without any "<".
    const char* const fragments[] = {"<section length=\"1\" slope=\"2\" />",
                                     "<checkpoint />",
                                     "<start altitude=\"5\" />",
                                     "<building id=\"1\" kind=\"house\" />",
                                     "slope",
                                     "section length",
                                     "checkpoint",
                                     "start altitude",
                                     ">",
                                     "/>",
                                     "\"",
                                     "\r\n",
                                     "abc "};
    std::mt19937 rng(21);
    for (int doc = 0; doc < 3000; ++doc) {
        std::string t;
        // Up to 39 fragments; a draw of 0 gives the empty text, for which both sides must report
        // no piece.
        for (int i = static_cast<int>(rng() % 40); i > 0; --i) t += fragments[rng() % std::size(fragments)];
        std::vector<std::string> scanned;
        PieceScanner scanner(t, 0);
        for (ProfilePiece piece; scanner.Next(piece);) {
            scanned.push_back(std::to_string(piece.begin) + " " + std::to_string(piece.line) + " " +
                              std::to_string(piece.checkpoint) + std::to_string(piece.startAltitude) +
                              std::to_string(piece.section));
        }
        ASSERT_EQ(scanned, byTheRule(t)) << t;
    }
}

} // namespace
} // namespace qex
