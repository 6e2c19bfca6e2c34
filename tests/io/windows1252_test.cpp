#include "io/windows1252.h"

#include <gtest/gtest.h>

#include "model/extended.h"

namespace qex {
namespace {

TEST(Windows1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = FromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    Unencodable bad;
    EXPECT_EQ(ToWindows1252(text, &bad), all);
    EXPECT_EQ(bad.line, 0);
    EXPECT_EQ(ToWindows1252(QString::fromStdString(Windows1252ToUtf8(all))), all);
}

TEST(Windows1252, MapsTheHighBytes) {
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x93, 0x201C}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(FromWindows1252(byte), QString(QChar(c.unicode))) << int(c.byte);
    }
}

TEST(Windows1252, SaveRefusesACharacterWithoutAByte) {
    MessageTable messages;
    messages.FillDefaults();
    messages[kMsgUnencodableCharacter] = "%1|%2|%3";
    const struct {
        QString text;
        std::string message;
    } cases[] = {
        {QString::fromUtf8("a\r\nb\r\nc→d"), "→|2192|3"},
        {QString::fromUtf8("x\ny\n😀"), "😀|1F600|3"},
        {QString::fromUtf8("Ā and → later"), "Ā|0100|1"},
    };
    for (const auto& c : cases) {
        try {
            ToWindows1252ForSave(c.text, messages);
            ADD_FAILURE() << c.message;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("a😀b→")), "a?b?");
    EXPECT_EQ(ToWindows1252ForSave(QString::fromUtf8("Höhe € „x“\r\n"), messages), "H\xF6he \x80 \x84x\x93\r\n");
}

TEST(Windows1252, RefusalTextNamesCharacterAndLine) {
    MessageTable messages;
    messages.FillDefaults();
    try {
        ToWindows1252ForSave(QString::fromUtf8("ok\n→"), messages);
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
