/*
 * Checks the conversion between Windows-1252 bytes and UTF-8. Any byte must survive the way to
 * UTF-8 and back, while characters without a byte are treated in two ways: the plain conversion
 * puts a question mark, the one for saving throws an Error whose text comes from the message
 * table.
 */
#include "io/windows1252.h"

#include <gtest/gtest.h>

#include "model/extended.h"

namespace qex {
namespace {

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    // Every ASCII byte stands for itself; every other byte turns into bytes >= 0x80 only.
    std::size_t ascii = 0;
    // A high byte that produced an ASCII byte would push this count above 128.
    for (const char ch : utf8) ascii += static_cast<unsigned char>(ch) < 0x80 ? 1 : 0;
    EXPECT_EQ(ascii, 128u);
    EXPECT_EQ(utf8.substr(0, 128), all.substr(0, 128));
    Unencodable bad;
    EXPECT_EQ(Utf8ToWindows1252(utf8, &bad), all);
    // Lines count from 1, so 0 means that no character was refused.
    EXPECT_EQ(bad.line, 0);
}

// Windows-1252 assigns no character to 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They become the control
// character of the same number, as 0x81 becomes U+0081, or C2 81 in UTF-8, which keeps the round
// trip lossless.
TEST(Windows1252, MapsTheHighBytes) {
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x80, "€"},        {0x81, "\xC2\x81"}, {0x8A, "Š"}, {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"}, {0x93, "“"},        {0x96, "–"}, {0x9D, "\xC2\x9D"}, {0x9F, "Ÿ"},
        {0xA0, "\xC2\xA0"}, {0xE4, "ä"},        {0xFF, "ÿ"},
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Windows1252ToUtf8(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), byte) << int(c.byte);
    }
}

TEST(Windows1252, SaveRefusesACharacterWithoutAByte) {
    MessageTable messages;
    messages.FillDefaults();
    // A bare template shows each value alone: the character, its code in at least four hex digits,
    // and its line. The first offender is the one reported, and malformed UTF-8 is reported as
    // U+FFFD.
    messages[MsgUnencodableCharacter] = "%1|%2|%3";
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        {"a\r\nb\r\nc→d", "→|2192|3"},           {"x\ny\n😀", "😀|1F600|3"},
        {"Ā and → later", "Ā|0100|1"},           {"ok\r\n\xE2\x82", "\xEF\xBF\xBD|FFFD|2"}, // a sequence cut short
        {"\xC0\xAF", "\xEF\xBF\xBD|FFFD|1"},                                                // an overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD|FFFD|1"},                                            // a lone surrogate
    };
    for (const auto& c : cases) {
        try {
            Utf8ToWindows1252ForSave(c.text, messages);
            ADD_FAILURE() << c.message;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // One question mark per character, not per byte: the emoji takes four bytes in UTF-8.
    EXPECT_EQ(Utf8ToWindows1252("a😀b→"), "a?b?");
    EXPECT_EQ(Utf8ToWindows1252ForSave("Höhe € „x“\r\n", messages), "H\xF6he \x80 \x84x\x93\r\n");
}

TEST(Windows1252, RefusalTextNamesCharacterAndLine) {
    MessageTable messages;
    messages.FillDefaults();
    try {
        Utf8ToWindows1252ForSave("ok\n→", messages);
        FAIL();
    } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("→"), std::string::npos) << message;
        EXPECT_NE(message.find("U+2192"), std::string::npos) << message;
        EXPECT_NE(message.find("Zeile 2"), std::string::npos) << message;
    }
}

} // namespace
} // namespace qex
