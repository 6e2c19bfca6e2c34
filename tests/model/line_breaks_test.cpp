#include "model/line_breaks.h"

#include <gtest/gtest.h>

#include <random>

namespace qex {
namespace {

// The rule byte by byte: CR LF, a lone CR and a lone LF each become CR LF.
std::string Reference(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // Skips the LF of a pair, which would otherwise count as a second break.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// LF CR is two breaks, and CR CR LF LF is three: a lone CR, a pair and a lone LF. The text with a
// NUL needs its length given, or the view would end at the NUL.
TEST(NormaliseLineBreaks, EveryBreakBecomesCrLf) {
    const struct {
        std::string_view text, expected;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {"\r", "\r\n"},
        {"x\n", "x\r\n"},
        {std::string_view("a\0\nb", 4), std::string_view("a\0\r\nb", 5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseLineBreaks(c.text), c.expected) << c.text;
        EXPECT_EQ(NormaliseLineBreaks(std::string(c.text)), c.expected) << c.text;
        EXPECT_EQ(CrLfBreaksOnly(c.text), c.text == c.expected) << c.text;
    }
}

TEST(NormaliseLineBreaks, AgreesWithTheByteRuleOnRandomTexts) {
    std::mt19937 random(16);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 40, 'a');
        // Even rounds leave out the b, so breaks make up two thirds of the bytes and not half, and
        // runs of them are more frequent.
        for (char& c : text) c = "\r\nab"[random() % (round % 2 ? 4 : 3)];
        ASSERT_EQ(NormaliseLineBreaks(std::string_view(text)), Reference(text)) << round;
        ASSERT_EQ(NormaliseLineBreaks(std::string(text)), Reference(text)) << round;
        ASSERT_EQ(CrLfBreaksOnly(text), Reference(text) == text) << round;
    }
}

// Texts long enough for the check that looks at many bytes at a time, CR LF throughout but for
// a lone CR or LF at any place (the edges of its blocks among them), or none.
TEST(NormaliseLineBreaks, CrLfCheckFindsEveryLoneBreakInLongTexts) {
    std::mt19937 random(17);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (std::size_t size = random() % 9000; text.size() < size;) text += random() % 8 ? "ab" : "\r\n";
        if (!text.empty() && round % 4 != 0) {
            const std::size_t at = random() % text.size();
            text[at] = "\r\nab"[random() % 4];
        }
        ASSERT_EQ(CrLfBreaksOnly(text), Reference(text) == text) << round;
    }
}

TEST(NormaliseLineBreaks, CrLfTextIsTakenOverUncopied) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "<section length=\"1\" slope=\"2\" />\r\n";
    // Noted before the move. The text is far too long for a string's internal buffer, so an
    // unchanged address proves that the allocation was handed over.
    const char* const bytes = text.data();
    const std::string result = NormaliseLineBreaks(std::move(text));
    EXPECT_EQ(result.data(), bytes);
}

} // namespace
} // namespace qex
