// Texts of several parts: the forms of a count and the messages of one kind.
#include <gtest/gtest.h>

#include "model/messages.h"

namespace qex {
namespace {

TEST(MessagePart, PicksThePartOrTheLast) {
    const struct {
        const char* text;
        std::size_t index;
        const char* part;
    } cases[] = {
        {"a|b|c", 0, "a"},     {"a|b|c", 2, "c"},     {"a|b|c", 5, "c"}, // fewer parts than asked: the last
        {"plain", 0, "plain"}, {"plain", 1, "plain"},                    // no parts: the text for every one
        {"|b", 0, ""},         {"a|", 1, ""},         {"", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
        EXPECT_EQ(MessagePart(c.text, c.index), c.part);
    }
}

TEST(CountForm, OneTakesTheFirstFormEveryOtherCountTheSecond) {
    for (long long count : {-1LL, 0LL, 2LL, 1001LL})
        EXPECT_EQ(CountForm("%1 section|%1 sections", count), "%1 sections");
    EXPECT_EQ(CountForm("%1 section|%1 sections", 1), "%1 section");
    EXPECT_EQ(CountForm("%1 Sektionen", 1), "%1 Sektionen") << "a text of one form serves every count";
}

TEST(WithValues, FillsEachPlaceholderOnceInTurn) {
    EXPECT_EQ(WithValues("Zeile %1: '%2'", {"12", "3.5.1"}), "Zeile 12: '3.5.1'");
    EXPECT_EQ(WithValues("%2 before %1", {"a", "b"}), "b before a");
    EXPECT_EQ(WithValues("%1 and %1", {"x"}), "x and %1") << "the first occurrence only";
    EXPECT_EQ(WithValues("no placeholder", {"x", "y"}), "no placeholder");
    EXPECT_EQ(WithValues("%1 skipped", {"3", {}}), "3 skipped") << "a value beyond the text's placeholders";
}

} // namespace
} // namespace qex
