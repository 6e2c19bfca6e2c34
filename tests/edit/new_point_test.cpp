/*
 * Checks how InsertNewPoint turns three typed fields, distance, height and slope, into a section
 * tag behind the end of the profile. A filled distance fixes the length, and the height then gives
 * the slope; with a blank distance the length is worked out from height and slope. ProfileFor
 * supplies the parsed state, whose end distance and end altitude are the base of both sums.
 * Refusals come back as a message or an unchanged result, unreadable fields as a thrown
 * NewPointError.
 */
#include <gtest/gtest.h>

#include "edit/new_point.h"
#include "edit_test_support.h"
#include "model/default_document.h"

namespace qex {
namespace {

using test::Lines;
using test::ProfileFor;

// The default profile (180 km, ending at 400 m) closed by a line of four blanks and </profile>.
MessageTable Messages() {
    MessageTable messages;
    messages.FillDefaults();
    return messages;
}

// The four blanks in front of </profile> matter: the tag is inserted right at </profile>, behind
// those blanks.
const std::string kClosed = std::string(kDefaultDocument) + "    </profile>\r\n<top>\r\n";

// The new line starts with eight blanks, the four that stood in front of </profile> plus four of
// its own, and </profile> moves to the start of the next line.
std::string ClosedWith(std::string_view tag) {
    return std::string(kDefaultDocument) + "        " + std::string(tag) + "\r\n</profile>\r\n<top>\r\n";
}

TEST(InsertNewPoint, DistanceAndSlopeModes) {
    struct Case {
        NewPointFields fields;
        const char* tag; // nullptr: unchanged
    };
    // From 180 km and 400 m, distance 200 and height 600 give length 20 and slope (600 - 400) /
    // (20 x 10) = 1; the slope field is then ignored. With a blank distance, slope 2 gives length
    // 200 / (2 x 10) = 10.
    const Case cases[] = {
        {{"200", "600", "0.0"}, "<section length=\"20\" slope=\"1\" />"},
        {{"", "600", "2"}, "<section length=\"10\" slope=\"2\" />"},
        {{"", "600", "2.50"}, "<section length=\"8\" slope=\"2.50\" />"}, // slope kept as typed
        {{" 200 ", "600", ""}, "<section length=\"20\" slope=\"1\" />"},
        {{"180", "600", "1"}, nullptr},
        {{"180", "abc", "1"}, nullptr}, // the height is never read
        {{"", "600", ""}, nullptr},
    };
    const Profile state = ProfileFor(kClosed);
    // The expected lengths and slopes below are worked out from these two values.
    ASSERT_EQ(state.Cumulative.TotalDistance, 180);
    ASSERT_EQ(state.Cumulative.EndAltitude, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.distance + "|" + c.fields.height + "|" + c.fields.slope);
        const EditResult r = InsertNewPoint(kClosed, state, Messages(), c.fields);
        EXPECT_FALSE(r.message);
        EXPECT_FALSE(r.parseAndRedraw);
        if (!c.tag) {
            EXPECT_FALSE(r.Changed());
            continue;
        }
        ASSERT_TRUE(r.Changed());
        EXPECT_EQ(*r.document, ClosedWith(c.tag));
    }
}

// A new section of length 0 or less would fold the profile back: refused with a message.
TEST(InsertNewPoint, TheNewSectionMustLieBeyondTheEnd) {
    // The blank-distance rows come to lengths of (300 - 400) / 20 = -5, 0 / 20 = 0 and 200 / -20 =
    // -10.
    const NewPointFields cases[] = {
        {"170", "600", "0.0"}, {"0", "600", "0.0"}, {"-5", "400", ""},
        {"", "300", "2"},      {"", "400", "2"},    {"", "600", "-2"},
    };
    const Profile profile = ProfileFor(kClosed);
    MessageTable messages;
    // The table is not filled with defaults, so the expected text can come from this entry alone.
    messages[MsgNewSectionBeforeEnd] = "beyond";
    for (const NewPointFields& fields : cases) {
        const EditResult r = InsertNewPoint(kClosed, profile, messages, fields);
        EXPECT_EQ(r.message, "beyond") << fields.distance << "|" << fields.height << "|" << fields.slope;
        EXPECT_FALSE(r.Changed());
    }
}

TEST(InsertNewPoint, FieldErrorsChangeNothing) {
    struct Case {
        NewPointFields fields;
        std::string error;
        NewPointField field; // the field at fault
    };
    // A decimal comma is refused in these fields. Slope 0 leads to two different errors: 200 / 0
    // is a division by zero, while at height 400 it is 0 / 0, an invalid operation.
    const Case cases[] = {
        {{"200", "abc", ""}, "'abc' is not a valid floating point value", NewPointField::Height},
        {{"1,5", "600", ""}, "'1,5' is not a valid floating point value", NewPointField::Distance},
        {{"", "600", "0.0"}, kDivisionByZero, NewPointField::Slope},
        {{"", "400", "0"}, kInvalidOperation, NewPointField::Slope},
        {{"", "x", "0"}, "'x' is not a valid floating point value", NewPointField::Height}, // height read first
        {{"", "600", "2%"}, "'2%' is not a valid floating point value", NewPointField::Slope},
    };
    const Profile state = ProfileFor(kClosed);
    for (const Case& c : cases) {
        try {
            InsertNewPoint(kClosed, state, Messages(), c.fields);
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const NewPointError& e) {
            EXPECT_EQ(e.what(), c.error);
            EXPECT_EQ(e.field, c.field) << c.error;
        }
    }
}

TEST(InsertNewPoint, GoesInFrontOfTheFirstProfileEnd) {
    const std::string doc = Lines({"<section length=\"10\" slope=\"0\" />", "</profile>", "</profile>"});
    // The profile ends at 10 km and 0 m, so 100 m over the next 10 km make slope 1.
    const EditResult r = InsertNewPoint(doc, ProfileFor(doc), Messages(), {"20", "100", ""});
    ASSERT_TRUE(r.Changed());
    EXPECT_EQ(*r.document, Lines({"<section length=\"10\" slope=\"0\" />", "    <section length=\"10\" slope=\"1\" />",
                                  "</profile>", "</profile>"}));
}

// Without </profile> the tag would land at the very start, read as the first section.
TEST(InsertNewPoint, WithoutProfileEnd) {
    const EditResult r = InsertNewPoint(kDefaultDocument, ProfileFor(kDefaultDocument), Messages(), {"200", "600", ""});
    ASSERT_TRUE(r.Changed());
    EXPECT_EQ(*r.document, std::string(kDefaultDocument) + "    <section length=\"20\" slope=\"1\" />\r\n");

    const std::string empty = Lines({"<stage>", "<start altitude=\"300\" />", "<top>"});
    const EditResult first = InsertNewPoint(empty, ProfileFor(empty), Messages(), {"", "400", "1"});
    ASSERT_TRUE(first.Changed());
    EXPECT_EQ(*first.document,
              Lines({"<stage>", "<start altitude=\"300\" />", "    <section length=\"10\" slope=\"1\" />", "<top>"}));
}

} // namespace
} // namespace qex
