/*
 * Checks RandomizeSections, which splits the section lines of a text selection into n shorter
 * pieces and varies the slope of each piece by a draw from 1 to 100. FixedDraws feeds known
 * numbers, so the results can be compared character by character; RandomDraws is tested by itself
 * at the end. Offsets and lengths of selections count characters, line breaks included. The
 * expected texts also pin the blanks and empty lines that the rebuilding adds around the
 * selection.
 */
#include <gtest/gtest.h>

#include <set>

#include "edit/randomize_sections.h"
#include "edit_test_support.h"
#include "model/default_document.h"

namespace qex {
namespace {

using test::GermanMessages;
using test::Lines;

const std::string kDoc = kDefaultDocument;

// From the start of line 5 to the end of line 7's text.
TextSelection Lines5To7(std::size_t skip = 0) {
    // The eight blanks belong to the searched text, so the selection starts at the beginning of
    // the line. A skip of 8 moves the start to the tag and leaves the end where it is.
    const std::size_t start = kDoc.find("        <section length=\"15\" slope=\"7\"");
    const std::size_t end = kDoc.find("\r\n", kDoc.find("length=\"10\""));
    return {start + skip, end - start - skip};
}

// Rebuilt sections are indented by nine blanks, whatever the indentation of the line they replace.
std::string Piece(std::string_view length, std::string_view slope) {
    return "         <section length=\"" + std::string(length) + "\" slope=\"" + std::string(slope) + "\" />";
}

// n and m are passed as text, the way they are typed, because reading them is part of what is
// tested. Draws are used up in order, one for each piece.
EditResult Randomize(const std::string& doc, TextSelection sel, const char* n, const char* m, std::vector<int> r) {
    FixedDraws draws(std::move(r));
    return RandomizeSections(doc, GermanMessages(), sel, n, m, draws);
}

// Copies lines from to to, both included and counted from 0, with their line breaks. The line
// numbered to must end in a line break, or the search for the next start finds nothing.
std::string DefaultLines(int from, int to) {
    std::string out;
    std::size_t at = 0;
    for (int line = 0; line <= to; ++line) {
        const std::size_t next = kDoc.find("\r\n", at) + 2;
        if (line >= from) out += kDoc.substr(at, next - at);
        at = next;
    }
    return out;
}

TEST(RandomizeSections, TheWorkedExample) {
    // With m 10, a draw d changes the slope by (d - 50) / 10. Length 15 and slope 7 become two
    // pieces of 7.5 with 7 - 4.9 = 2.1 and 7 + 5 = 12; the draws 50 and 10 turn slope -8 into -8
    // and -12. The checkpoint line is kept, with one blank added on both sides.
    const std::string middle = Lines(
        {Piece("7.5", "2.1"), Piece("7.5", "12"), "         <checkpoint /> ", Piece("5", "-8"), Piece("5", "-12")});
    const EditResult r = Randomize(kDoc, Lines5To7(), "2", "10", {1, 100, 50, 10});
    ASSERT_TRUE(r.Changed());
    // An empty line comes before the rebuilt part and one more line break is added at the end of
    // the document.
    EXPECT_EQ(*r.document, DefaultLines(0, 4) + "\r\n" + middle + DefaultLines(8, 10) + "\r\n");

    const EditResult atTag = Randomize(kDoc, Lines5To7(8), "2", "10", {1, 100, 50, 10});
    ASSERT_TRUE(atTag.Changed());
    // The eight blanks left of the selection stay behind as a line of their own.
    EXPECT_EQ(*atTag.document, DefaultLines(0, 4) + "        \r\n" + middle + DefaultLines(8, 10) + "\r\n");
}

TEST(RandomizeSections, PieceLengthsAndSlopeRange) {
    const std::string doc = Lines({"<a>", "<section length=\"20\" slope=\"-8\" />", "<b>"});
    // Offset 5 is the start of the second line, behind <a> and its two line break characters.
    const TextSelection sel{5, doc.find("\r\n", 5) - 5};
    const EditResult thirds = Randomize(doc, sel, "3", "10", {50, 50, 50});
    ASSERT_TRUE(thirds.Changed());
    // 20 / 3 is written with 15 significant digits, and draw 50 leaves the slope unchanged.
    const std::string third = Piece("6.66666666666667", "-8");
    EXPECT_EQ(*thirds.document, Lines({"<a>", "", third, third, third, "<b>", ""}));

    const EditResult ten = Randomize(doc, sel, "10", "10", {1, 2, 3, 49, 50, 51, 97, 98, 99, 100});
    ASSERT_TRUE(ten.Changed());
    // The range is lopsided: draw 1 gives -8 - 4.9 = -12.9, draw 100 gives -8 + 5 = -3.
    EXPECT_EQ(*ten.document, Lines({"<a>", "", Piece("2", "-12.9"), Piece("2", "-12.8"), Piece("2", "-12.7"),
                                    Piece("2", "-8.1"), Piece("2", "-8"), Piece("2", "-7.9"), Piece("2", "-3.3"),
                                    Piece("2", "-3.2"), Piece("2", "-3.1"), Piece("2", "-3"), "<b>", ""}));
}

TEST(RandomizeSections, SelectionWithoutSectionLines) {
    const std::string doc = Lines({"<a>", "<b>", "<c>", "<d>"});
    const EditResult r = Randomize(doc, {5, 8}, "2", "10", {});
    // No draws are supplied, so this also shows that lines without a section take none. The line
    // break inside the selection gets a blank on both sides.
    ASSERT_TRUE(r.Changed());
    EXPECT_EQ(*r.document, Lines({"<a>", "", "<b> ", " <c>", "<d>", ""}));
}

// Each of these used to stop halfway, leaving the text in front of the selection and the
// lines added so far: the document has to stay whole.
TEST(RandomizeSections, ErrorsLeaveTheDocumentWhole) {
    struct Case {
        const char* line;
        const char* n;
        const char* m;
        std::vector<int> draws;
        std::string error;
    };
    // The last row asks for three pieces with two draws, so the failure comes after two pieces
    // could already be built.
    const Case cases[] = {
        {"<section length=\"2\" slope=\"1\" />", "x", "10", {50}, "'x' is not a valid integer value"},
        {"<section length=\"2\" slope=\"1\" />", "2", "a", {50}, "'a' is not a valid floating point value"},
        {"<section length=\"2,5\" slope=\"1\" />", "2", "10", {50}, "'2,5' is not a valid floating point value"},
        {"<section length=\"2\" />", "2", "10", {50}, "'' is not a valid floating point value"},
        {"<section length=\"0\" slope=\"1\" />", "2", "10", {50, 50}, kInvalidOperation},
        {"<section length=\"2\" slope=\"1\" />",
         "3",
         "10",
         {50, 50},
         "Not enough draws: 2 given, more pieces to draw for"},
    };
    for (const Case& c : cases) {
        const std::string doc = Lines({"<section length=\"1\" slope=\"0\" />", c.line, "</profile>"});
        const TextSelection sel{doc.find(c.line), std::string_view(c.line).size()};
        try {
            Randomize(doc, sel, c.n, c.m, c.draws);
            ADD_FAILURE() << c.line;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.error) << c.line;
        }
    }
}

TEST(RandomizeSections, CountOutsideOneToAThousandIsRejected) {
    const std::string doc = Lines({"<section length=\"2\" slope=\"1\" />"});
    for (const char* n : {"0", "-1", "1001"}) {
        // The selection leaves out the final line break, hence the size minus 2.
        const EditResult r = Randomize(doc, {0, doc.size() - 2}, n, "10", {});
        EXPECT_FALSE(r.Changed()) << n;
        ASSERT_TRUE(r.message) << n;
        EXPECT_EQ(*r.message, "Die Anzahl der Sektionen muss zwischen 1 und 1000 liegen");
    }
    EXPECT_TRUE(Randomize(doc, {0, doc.size() - 2}, "1000", "10", std::vector<int>(1000, 7)).Changed());
}

TEST(RandomizeSections, DecidedOpenCases) {
    const std::string line = "<section length=\"2\" slope=\"0\" />";
    const std::string piece = Piece("2", "0");
    struct Case {
        const char* name;
        std::string doc;
        TextSelection sel;
        std::string want; // empty: unchanged
    };
    const std::string two = Lines({"A", line, line, "B"});
    // One piece and draw 50 keep length and slope, so what differs is the text around the section.
    // Offset 3 is the line behind "A"; in the last row 5 + line.size() skips one more line and its
    // break.
    const Case cases[] = {
        {"nothing selected", Lines({"A", line}), {3, 0}, ""},
        {"no final line break", "A\r\n" + line, {3, line.size()}, Lines({"A", "", piece, ""})},
        {"selection takes its line break",
         Lines({"A", line, "B"}),
         {3, line.size() + 2},
         Lines({"A", "", piece, " ", "B", ""})},
        {"selection ends inside the line",
         Lines({"A", line, "B"}),
         {3, line.size() - 3},
         Lines({"A", "", piece, " />", "B", ""})},
        // the same text stands earlier: the selected place is the one rebuilt
        {"second of two equal lines", two, {5 + line.size(), line.size()}, Lines({"A", line, "", piece, "B", ""})},
    };
    for (const Case& c : cases) {
        const EditResult r = Randomize(c.doc, c.sel, "1", "10", {50});
        if (c.want.empty()) {
            EXPECT_FALSE(r.Changed()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.Changed()) << c.name;
        EXPECT_EQ(*r.document, c.want) << c.name;
    }
    // The selection reaches one character past the end of the document.
    EXPECT_THROW(Randomize(two, {two.size() - 1, 2}, "1", "10", {50}), Error);
}

TEST(DrawSource, DrawsStayWithinOneToAHundred) {
    // Equal seeds must give equal sequences. With 20000 draws, a value missing from the 100 points
    // to a wrong range, not to chance.
    RandomDraws a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int r = a.Next();
        ASSERT_EQ(r, b.Next());
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 100);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_THROW(FixedDraws({0}), Error);
    EXPECT_THROW(FixedDraws({101}), Error);
}

} // namespace
} // namespace qex
