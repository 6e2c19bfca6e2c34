/*
 * Tests how interface texts are found: which language file is taken, how ReadLanguage picks a
 * section by index, and how Text falls back to the wording passed in. StoreMessages then carries
 * the numbered texts into a MessageTable. Small files written here cover the gaps and odd counts;
 * the last test holds the shipped language file against the built-in German messages.
 */
#include "io/language.h"

#include <gtest/gtest.h>

#include "io/ini_file.h"
#include "temp_folder.h"

namespace qex {
namespace {

using test::TempFolder;
using test::WriteBytes;

TEST(Language, FileBesideTheProgramComesBeforeTheInstalledOne) {
    TempFolder program, data;
    // With a file in neither folder the data path is still returned, so the result need not exist.
    EXPECT_EQ(LanguageFilePath(program.path(), data.path()), data / kLanguageFileName);
    WriteBytes(program / kLanguageFileName, "[general]\n");
    EXPECT_EQ(LanguageFilePath(program.path(), data.path()), program / kLanguageFileName);
}

TEST(Language, NoFileSpeaksGerman) {
    TempFolder dir;
    const Language l = ReadLanguage(dir / kLanguageFileName, 1);
    EXPECT_EQ(l.names, (std::vector<std::string>{"ERROR", "ERROR"}));
    EXPECT_EQ(l.selected, 1);
    EXPECT_EQ(l.Text(5, "Laden"), "Laden");
    // The fallback passes through the same trimming as a stored text: the trailing blank goes, the
    // leading one stays.
    EXPECT_EQ(l.Text(3, " Etappe verschieben (Vorsicht!) "), " Etappe verschieben (Vorsicht!)");
}

TEST(Language, Fallbacks) {
    TempFolder dir;
    const std::string file = dir / kLanguageFileName;
    WriteBytes(file, "[general]\nNumLanguages=3\nlang0=Deutsch\nlang2=Dritte\n"
                     "[lang1]\nstr5=Load\nstr20=End altitude: \nstr21=\"Total: \"\n"
                     "[lang5]\nstr5=Fünf\n");
    const struct {
        const char* name;
        std::int32_t index;
        // The place in the list of names, or -1 if the index lies outside it. The texts follow the
        // index itself, so 5 reads [lang5] although three languages are listed.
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
        EXPECT_EQ(l.Text(5, "Laden"), c.str5) << c.name;
        EXPECT_EQ(l.Text(6, "Speichern"), c.str6) << c.name;
    }
    const Language english = ReadLanguage(file, 1);
    // Unquoted in the file, so the blank after the colon is lost; str21 keeps its blank through
    // quotes.
    EXPECT_EQ(english.Text(20, "End-Höhe: "), "End altitude:");
    EXPECT_EQ(english.Text(21, "Gesamte Distanz: "), "Total: ");
}

TEST(Language, NoLanguagesListedStillReadsTheSection) {
    TempFolder dir;
    const std::string file = dir / kLanguageFileName;
    for (const char* count : {"0", "-3"}) {
        WriteBytes(file, std::string("[general]\nNumLanguages=") + count + "\n[lang1]\nstr5=Load\n");
        const Language l = ReadLanguage(file, 1);
        EXPECT_TRUE(l.names.empty()) << count;
        EXPECT_EQ(l.selected, -1) << count;
        EXPECT_EQ(l.Text(5, "Laden"), "Load") << count;
    }
    // The largest 32-bit integer, to show that the list is capped at kMaxLanguages.
    WriteBytes(file, "[general]\nNumLanguages=0x7FFFFFFF\n");
    EXPECT_EQ(ReadLanguage(file, 1).names.size(), static_cast<std::size_t>(kMaxLanguages));
}

TEST(Language, StoreMessagesFillsOnlyMessages) {
    TempFolder dir;
    const std::string file = dir / kLanguageFileName;
    WriteBytes(file, "[lang1]\nstr20=\"End altitude: \"\nstr5=Load\n");
    MessageTable messages;
    // Of the messages checked here the file holds str20 alone; the others must come out in their
    // German defaults.
    StoreMessages(ReadLanguage(file, 1), messages);
    EXPECT_EQ(messages[MsgEndAltitude], "End altitude: ");
    EXPECT_EQ(messages[MsgTotalDistance], "Gesamte Distanz:");
    EXPECT_EQ(messages[MsgTooManySections], "Mehr als 1000 Segmente! Abbruch");
    EXPECT_EQ(messages[static_cast<MessageKey>(27)], ""); // no key of that number
    EXPECT_NE(messages[MsgUnencodableCharacter], "");
}

// Every message key is in both shipped languages, and the German one says what the built-in
// defaults say; the captions' keys are checked with the window's caption table.
TEST(ShippedLanguages, EveryMessageTranslatedInBothLanguages) {
    const IniFile ini(QEX_LANGUAGE_FILE, IniFile::Text::Utf8);
    EXPECT_EQ(ReadLanguage(QEX_LANGUAGE_FILE, 1).names, (std::vector<std::string>{"Deutsch", "English"}));
    const Language german = ReadLanguage(QEX_LANGUAGE_FILE, 0);
    for (int number = kFirstMessage; number <= kLastMessage; ++number) {
        const std::string fallback = DefaultMessage(number);
        // Numbers in the range without a default are no messages and need no translation.
        if (fallback.empty()) continue;
        for (const char* section : {"lang0", "lang1"}) {
            const std::string name = "str" + std::to_string(number);
            // The control character serves as a marker for a missing key, which an empty fallback
            // could not tell from an empty text.
            EXPECT_NE(ini.ReadString(section, name, "\x01"), "\x01") << section << " lacks " << name;
        }
        const std::string text = german.Text(number, "\x01");
        if (text != fallback) {
            // An empty Language returns the fallback with trailing blanks cut. The German text may
            // thus differ from the default by those blanks, and by nothing else.
            EXPECT_EQ(text, Language().Text(number, fallback)) << "str" << number;
        }
    }
    MessageTable english;
    StoreMessages(ReadLanguage(QEX_LANGUAGE_FILE, 1), english);
    // The trailing blank must survive, which an unquoted value in the shipped file would lose.
    EXPECT_EQ(english[MsgEndAltitude], "End altitude: ");
}

} // namespace
} // namespace qex
