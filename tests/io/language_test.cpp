/*
 * Checks how the language file is found and turned into texts. ReadLanguage yields the listed
 * names, the selected position and one text per key, taken from the section langN or else from a
 * built-in German default, and StoreMessages carries the messages over into a MessageTable. Most
 * cases are small files in temporary folders, from which TextOf picks single texts by number. The
 * last test holds the file named by QEX_LANGUAGE_FILE against the same key list and defaults.
 */
#include "io/language.h"

#include <gtest/gtest.h>

#include "io/ini_file.h"
#include "temp_folder.h"

namespace qex {
namespace {

using test::TempFolder;
using test::WriteBytes;

// The texts follow the order of LanguageKeys(), not their numbers, so the key has to be searched
// for. An unknown number marks the test as failed but returns an empty text, and the caller goes
// on.
std::string TextOf(const Language& language, int number) {
    for (const LanguageText& t : language.texts) {
        if (t.key->number == number) return t.text;
    }
    ADD_FAILURE() << "no key str" << number;
    return {};
}

TEST(LanguageKeys, CaptionsThenMessagesInReadingOrder) {
    std::vector<int> first;
    for (std::size_t i = 0; i < 35; ++i) first.push_back(LanguageKeys()[i].number);
    // The order is that of reading, so 33 stands before 32, and 19 and 27 to 29 do not occur.
    // Indexes 0 to 17 hold 1 to 18, indexes 18 to 24 hold 20 to 26, then come 30 and 31, which
    // puts 33 at index 27.
    const std::vector<int> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                       20, 21, 22, 23, 24, 25, 26, 30, 31, 33, 32, 34, 35, 36, 37, 38, 39};
    EXPECT_EQ(first, expected);
    EXPECT_STREQ(LanguageKeys()[27].target, "Label16"); // str33 labels the X stretch
    // A number with an empty default is unused and skipped. One that has a default but no key
    // could not be translated by a language file.
    for (int number = 41; number <= kLastMessage; ++number) {
        if (*DefaultMessage(number) == '\0') continue;
        bool found = false;
        for (const LanguageKey& k : LanguageKeys()) found = found || k.number == number;
        EXPECT_TRUE(found) << "str" << number;
    }
}

TEST(Language, FileBesideTheProgramComesBeforeTheInstalledOne) {
    TempFolder program, data;
    // Neither folder holds a file yet: the data folder is the answer without its file having to
    // exist.
    EXPECT_EQ(LanguageFilePath(program.path(), data.path()), data / kLanguageFileName);
    WriteBytes(program / kLanguageFileName, "[general]\n");
    EXPECT_EQ(LanguageFilePath(program.path(), data.path()), program / kLanguageFileName);
}

TEST(Language, NoFileSpeaksGerman) {
    TempFolder dir;
    const Language l = ReadLanguage(dir / kLanguageFileName, 1);
    // Without a file the count falls back to two, and each name that is not found reads ERROR.
    EXPECT_EQ(l.names, (std::vector<std::string>{"ERROR", "ERROR"}));
    EXPECT_EQ(l.selected, 1);
    ASSERT_EQ(l.texts.size(), LanguageKeys().size());
    EXPECT_EQ(TextOf(l, 5), "Laden");
    // The leading blank belongs to the built-in text and must survive.
    EXPECT_EQ(TextOf(l, 3), " Etappe verschieben (Vorsicht!)");
    EXPECT_EQ(TextOf(l, 20), "End-Höhe:");
    EXPECT_EQ(TextOf(l, 26), "Diese Stelle ist bereits besetzt!");
}

TEST(Language, Fallbacks) {
    TempFolder dir;
    const std::string file = dir / kLanguageFileName;
    // lang1 has a section but no name in [general], and lang0 has a name but no section, so names
    // and texts fall back separately. Of the two texts ending in a blank, only the quoted str21
    // keeps it.
    WriteBytes(file, "[general]\nNumLanguages=3\nlang0=Deutsch\nlang2=Dritte\n"
                     "[lang1]\nstr5=Load\nstr20=End altitude: \nstr21=\"Total: \"\n"
                     "[lang5]\nstr5=Fünf\n");
    // The index picks the section directly, while selected is a position in the list of names.
    // With three names, index 5 still reads [lang5] but selects nothing, hence -1; index -1 finds
    // no section and gives the defaults.
    const struct {
        const char* name;
        std::int32_t index;
        int selected;
        std::string str5;
        std::string str6;
    } cases[] = {
        {"key present, others default", 1, 1, "Load", "Speichern"},
        {"missing section", 0, 0, "Laden", "Speichern"},
        {"index beyond the list still picks its section", 5, -1, "Fünf", "Speichern"},
        {"negative index", -1, -1, "Laden", "Speichern"},
    };
    for (const auto& c : cases) {
        const Language l = ReadLanguage(file, c.index);
        EXPECT_EQ(l.names, (std::vector<std::string>{"Deutsch", "ERROR", "Dritte"})) << c.name;
        EXPECT_EQ(l.selected, c.selected) << c.name;
        EXPECT_EQ(TextOf(l, 5), c.str5) << c.name;
        EXPECT_EQ(TextOf(l, 6), c.str6) << c.name;
    }
    const Language english = ReadLanguage(file, 1);
    EXPECT_EQ(TextOf(english, 20), "End altitude:");
    EXPECT_EQ(TextOf(english, 21), "Total: ");
}

TEST(Language, NoLanguagesListedStillReadsTheSection) {
    TempFolder dir;
    const std::string file = dir / kLanguageFileName;
    // A count of zero or below gives an empty list, yet the texts of [lang1] are still read.
    for (const char* count : {"0", "-3"}) {
        WriteBytes(file, std::string("[general]\nNumLanguages=") + count + "\n[lang1]\nstr5=Load\n");
        const Language l = ReadLanguage(file, 1);
        EXPECT_TRUE(l.names.empty()) << count;
        EXPECT_EQ(l.selected, -1) << count;
        EXPECT_EQ(TextOf(l, 5), "Load") << count;
    }
    // This is the largest signed 32-bit number. The list is capped at kMaxLanguages, so a wrong
    // count in the file cannot make it grow without bound.
    WriteBytes(file, "[general]\nNumLanguages=0x7FFFFFFF\n");
    EXPECT_EQ(ReadLanguage(file, 1).names.size(), static_cast<std::size_t>(kMaxLanguages));
}

TEST(Language, StoreMessagesFillsOnlyMessages) {
    TempFolder dir;
    const std::string file = dir / kLanguageFileName;
    WriteBytes(file, "[lang1]\nstr20=\"End altitude: \"\nstr5=Load\n");
    MessageTable messages;
    StoreMessages(ReadLanguage(file, 1), messages);
    EXPECT_EQ(messages[MsgEndAltitude], "End altitude: ");
    // The file has no text for this message or the next, so both arrive as German defaults.
    EXPECT_EQ(messages[MsgTotalDistance], "Gesamte Distanz:");
    EXPECT_EQ(messages[MsgTooManySections], "Mehr als 1000 Segmente! Abbruch");
    // The cast is needed to ask for a slot by its bare number; StoreMessages leaves such a slot
    // empty.
    EXPECT_EQ(messages[static_cast<MessageKey>(27)], ""); // no key of that number
    EXPECT_NE(messages[MsgUnencodableCharacter], "");
}

TEST(ShippedLanguages, EveryKeyTranslatedInBothLanguages) {
    // The keys are looked up in the file itself, because ReadLanguage would cover a gap with the
    // default.
    const IniFile ini(QEX_LANGUAGE_FILE, IniFile::Text::Utf8);
    const Language english = ReadLanguage(QEX_LANGUAGE_FILE, 1);
    EXPECT_EQ(english.names, (std::vector<std::string>{"Deutsch", "English"}));
    for (const char* section : {"lang0", "lang1"}) {
        for (const LanguageKey& key : LanguageKeys()) {
            const std::string name = "str" + std::to_string(key.number);
            // The fallback is a control character that no translation uses, so getting it back
            // means the key is missing. A key with an empty value still counts as present.
            EXPECT_NE(ini.ReadString(section, name, "\x01"), "\x01") << section << " lacks " << name;
        }
    }
    EXPECT_EQ(TextOf(english, 5), "Load");
    EXPECT_EQ(TextOf(english, 20), "End altitude: ");
    // The German section says what the built-in defaults say.
    const Language german = ReadLanguage(QEX_LANGUAGE_FILE, 0);
    for (const LanguageText& t : german.texts) {
        // Unquoted values lose their trailing blanks when read. A text that differs from the
        // default at first is therefore compared again with the blanks taken off the default.
        std::string fallback = t.key->fallback;
        if (t.text != fallback) {
            while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
            EXPECT_EQ(t.text, fallback) << "str" << t.key->number;
        }
    }
}

} // namespace
} // namespace qex
