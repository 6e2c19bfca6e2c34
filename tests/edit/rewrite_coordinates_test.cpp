/*
 * Checks ShiftStage and ScaleStage, which rewrite x and y pairs directly in the document text.
 * Shifting subtracts one number from x and another from y in the top block; scaling multiplies the
 * pairs of the top block and of the isolated buildings by one factor. Both also turn commas into
 * points across the document. A missing block comes back as a message and an unreadable number as
 * a thrown Error, and neither yields a new document.
 */
#include <gtest/gtest.h>

#include "edit/rewrite_coordinates.h"
#include "edit_test_support.h"

namespace qex {
namespace {

using test::GermanMessages;
using test::Lines;

// The pair arguments carry their own leading blank. The 1,5 in the section line lies outside both
// blocks and shows what happens to commas elsewhere in the document.
std::string Stage(std::string_view topPair, std::string_view buildingPair = " x=\"1\" y=\"2\"") {
    return Lines({"<section length=\"1,5\" slope=\"0\" />", "</profile>", "<top>",
                  "  <p" + std::string(topPair) + " />", "</top>", "<isolated_buildings>",
                  "  <b" + std::string(buildingPair) + " />", "</isolated_buildings>"});
}

TEST(RewriteCoordinates, ShiftAndScaleTable) {
    struct Case {
        const char* pair;
        const char* shifted; // by (2.5, 3)
        const char* scaled;  // by 2
    };
    // Shifting subtracts: 100 - 2.5 = 97.5 and 200 - 3 = 197. Values may have a decimal comma or
    // an exponent, so -1E2 is read as -100 and becomes -102.5. The second row has two blanks
    // between the attributes, which become one.
    const Case cases[] = {
        {" x=\"100\" y=\"200\"", " x=\"97.5\" y=\"197\"", " x=\"200\" y=\"400\""},
        {" x=\"110,5\"  y=\"190\"", " x=\"108\" y=\"187\"", " x=\"221\" y=\"380\""},
        {" x=\"-1E2\" y=\"0.5\"", " x=\"-102.5\" y=\"-2.5\"", " x=\"-200\" y=\"1\""},
        // the text between the two values becomes one blank, as long as it stays inside the tag
        {" x=\"1\"\r\n     y=\"2\"", " x=\"-1.5\" y=\"-1\"", " x=\"2\" y=\"4\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        const std::string doc = Stage(c.pair);
        const EditResult shifted = ShiftStage(doc, GermanMessages(), "2.5", "3");
        ASSERT_TRUE(shifted.Changed());
        // the building pair is outside the top block: not shifted, only de-commaed like the rest
        std::string want = Stage(c.shifted);
        // This finds the section length, the first 1,5 in the text, before any coordinate is
        // reached.
        want.replace(want.find("1,5"), 3, "1.5");
        EXPECT_EQ(*shifted.document, want);

        const EditResult scaled = ScaleStage(doc, GermanMessages(), "2");
        ASSERT_TRUE(scaled.Changed());
        // Scaling also reaches the building pair, so 1 and 2 become 2 and 4.
        want = Stage(c.scaled, " x=\"2\" y=\"4\"");
        want.replace(want.find("1,5"), 3, "1.5");
        EXPECT_EQ(*scaled.document, want);
    }
}

TEST(RewriteCoordinates, ValuesInFloatToStrForm) {
    const std::string doc = Stage(" x=\"110.5\" y=\"100.0\"");
    const EditResult scaled = ScaleStage(doc, GermanMessages(), "2.56");
    ASSERT_TRUE(scaled.Changed());
    // 110.5 x 2.56 = 282.88 and 100 x 2.56 = 256; whole numbers are written without a decimal
    // point.
    EXPECT_NE(scaled.document->find(" x=\"282.88\" y=\"256\""), std::string::npos) << *scaled.document;
    const EditResult shifted = ShiftStage(doc, GermanMessages(), "0", "0");
    // A shift by 0 still counts as a change, because 100.0 is written anew as 100 and the comma in
    // the section line becomes a point.
    ASSERT_TRUE(shifted.Changed());
    EXPECT_NE(shifted.document->find(" x=\"110.5\" y=\"100\""), std::string::npos) << *shifted.document;
}

// A y that is not the next attribute of the same tag would be read from the wrong place.
TEST(RewriteCoordinates, LoneXAttributesStayAsTheyAre) {
    // In the first tag z stands between x and y, and in the next line y belongs to another tag.
    // Both stay as they are, while the direct pair 7 and 8 is shifted to 6 and 7.
    const std::string doc = Lines({"<top>", "<p x=\"1\" z=\"10\" y=\"2345\" />", "<a x=\"5\" /><b y=\"6\" />",
                                   "<c x=\"7\" y=\"8\" />", "</top>"});
    const EditResult r = ShiftStage(doc, GermanMessages(), "1", "1");
    ASSERT_TRUE(r.Changed());
    EXPECT_EQ(*r.document, Lines({"<top>", "<p x=\"1\" z=\"10\" y=\"2345\" />", "<a x=\"5\" /><b y=\"6\" />",
                                  "<c x=\"6\" y=\"7\" />", "</top>"}));
}

TEST(RewriteCoordinates, BlockWithoutPairs) {
    const std::string doc = Lines({"<name>a,b</name>", "<top>", "<p/>", "</top>", "</isolated_buildings>"});
    const EditResult shifted = ShiftStage(doc, GermanMessages(), "1", "2");
    // The comma in the name becomes a point too: the replacement covers plain text, not just
    // numbers, and is enough to count as a change.
    ASSERT_TRUE(shifted.Changed());
    EXPECT_EQ(*shifted.document, Lines({"<name>a.b</name>", "<top>", "<p/>", "</top>", "</isolated_buildings>"}));
    // Unlike shifting, scaling a document without a single pair raises an error.
    EXPECT_THROW(ScaleStage(doc, GermanMessages(), "2"), Error);
    const std::string clean = Lines({"<top>", "</top>"});
    // With neither pairs nor commas there is nothing to rewrite, so the result is unchanged.
    EXPECT_FALSE(ShiftStage(clean, GermanMessages(), "1", "2").Changed());
}

// The fields' numbers take a decimal comma as the document's numbers do ("2,56" and "3,98" are
// the fields' design texts).
TEST(RewriteCoordinates, FieldsTakeADecimalComma) {
    const std::string doc = Stage(" x=\"100\" y=\"200\"");
    const struct {
        const char* a;
        const char* b;
        bool scale;
        const char* pair;
    } cases[] = {
        {"2,56", "3,98", false, " x=\"97.44\" y=\"196.02\""},
        {"2.56", "3.98", false, " x=\"97.44\" y=\"196.02\""},
        {"-,5", "0", false, " x=\"100.5\" y=\"200\""},
        {"2,56", "", true, " x=\"256\" y=\"512\""},
    };
    for (const auto& c : cases) {
        const EditResult r =
            c.scale ? ScaleStage(doc, GermanMessages(), c.a) : ShiftStage(doc, GermanMessages(), c.a, c.b);
        // Scaling by 2.56 turns the building pair 1 and 2 into 2.56 and 5.12; shifting leaves it
        // alone.
        std::string want = Stage(c.pair, c.scale ? " x=\"2.56\" y=\"5.12\"" : " x=\"1\" y=\"2\"");
        want.replace(want.find("1,5"), 3, "1.5");
        EXPECT_EQ(r.document, want) << c.a << " " << c.b;
    }
}

TEST(RewriteCoordinates, ErrorsChangeNothing) {
    struct Case {
        const char* name;
        std::string doc;
        bool scale;
        const char* a;
        const char* b;
        std::string error;
    };
    const std::string good = Stage(" x=\"1\" y=\"2\"");
    // The error quotes a field as it was typed, with its commas. One comma stands for the decimal
    // point, so a second comma, or a comma next to a point, makes the number unreadable. In the
    // last row the product would be 1E8000, beyond the range of the number type.
    const Case cases[] = {
        {"letters in vx", good, false, "2a", "3", "'2a' is not a valid floating point value"},
        {"two commas in vy", good, false, "2", "3,9,8", "'3,9,8' is not a valid floating point value"},
        {"comma and point in f", good, true, "1,000.5", "", "'1,000.5' is not a valid floating point value"},
        {"bad coordinate", Stage(" x=\"1\" y=\"abc\""), false, "1", "1", "'abc' is not a valid floating point value"},
        {"overflow", Stage(" x=\"1E4000\" y=\"1\""), true, "1E4000", "", kOverflow},
    };
    for (const Case& c : cases) {
        try {
            if (c.scale)
                ScaleStage(c.doc, GermanMessages(), c.a);
            else
                ShiftStage(c.doc, GermanMessages(), c.a, c.b);
            ADD_FAILURE() << c.name;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.error) << c.name;
        }
    }
}

// Without the block the cut would repeat part of the document in the result.
TEST(RewriteCoordinates, MissingBlockIsReported) {
    struct Case {
        std::string doc;
        bool scale;
        const char* message;
    };
    // Shifting needs </top> behind <top>, while scaling needs </isolated_buildings> there. In the
    // last row </top> is in place, but the end marker that scaling looks for comes too early.
    const Case cases[] = {
        {Lines({"<p x=\"1\" y=\"2\" />", "</top>", "</isolated_buildings>"}), false,
         "Das Dokument enthält keinen Block <top>"},
        {Lines({"<p x=\"1\" y=\"2\" />"}), true, "Das Dokument enthält keinen Block <top>"},
        {Lines({"<top>", "<p x=\"1\" y=\"2\" />"}), false, "Im Dokument fehlt </top> nach <top>"},
        {Lines({"</top>", "<top>", "<p x=\"1\" y=\"2\" />"}), false, "Im Dokument fehlt </top> nach <top>"},
        {Lines({"</isolated_buildings>", "<top>", "</top>"}), true,
         "Im Dokument fehlt </isolated_buildings> nach <top>"},
    };
    for (const Case& c : cases) {
        // The fields hold no numbers, yet a message is expected and no error: the blocks are
        // checked before the fields are read.
        const EditResult r =
            c.scale ? ScaleStage(c.doc, GermanMessages(), "x") : ShiftStage(c.doc, GermanMessages(), "x", "y");
        EXPECT_FALSE(r.Changed()) << c.doc;
        ASSERT_TRUE(r.message) << c.doc;
        EXPECT_EQ(*r.message, c.message);
    }
    // an end marker in front of <top> does not hide the one behind it
    const std::string both = Lines({"</top>", "<top>", "<p x=\"1\" y=\"2\" />", "</top>"});
    const EditResult r = ShiftStage(both, GermanMessages(), "1", "1");
    ASSERT_TRUE(r.Changed());
    EXPECT_EQ(*r.document, Lines({"</top>", "<top>", "<p x=\"0\" y=\"1\" />", "</top>"}));
}

} // namespace
} // namespace qex
