/*
 * Checks reading and writing of INI files through real files in temporary folders. The fixture
 * tests read one shared sample by section and key. The write tests compare the file byte for byte,
 * then read the value back through a new IniFile and through the one that wrote it, so disk and
 * object must agree. The others cover long values, encodings, missing files and writes that must
 * fail without changing anything.
 */
#include "io/ini_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "model/extended.h"
#include "temp_folder.h"

namespace qex {
namespace {

using test::AsUnprivilegedUser;
using test::OpenToOthers;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Each line stands for one reading rule. [main] comes twice, and "late" in the second must stay
// unseen, since the first section of a name is the one consulted.
const char* const kSample = "; settings\r\n"
                            "[main]\r\n"
                            "plain=  hello world  \r\n"
                            "dq=\" padded \"\r\n"
                            "sq=' single '\r\n"
                            "mixed=\"abc'\r\n"
                            "empty=\r\n"
                            "emptyq=\"\"\r\n"
                            "hex=0x1F\r\n"
                            "hexcap=0X1f\r\n"
                            "dollar=$10\r\n"
                            "neg= -12 \r\n"
                            "zero=0\r\n"
                            "bad=12a\r\n"
                            "big=2147483648\r\n"
                            "justx=0x\r\n"
                            "\tSpaced Key = v \r\n"
                            ";commented=no\r\n"
                            "[Other]\r\n"
                            "k=other\r\n"
                            "[main]\r\n"
                            "late=second main section\r\n";

class IniRead : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so dir exists before this runs and each test reads
    // a fresh sample.
    void SetUp() override { WriteBytes(dir / "s.ini", kSample); }
    TempFolder dir;
};

TEST_F(IniRead, Strings) {
    const IniFile ini(dir / "s.ini");
    const struct {
        const char* section;
        const char* key;
        // The fallback loses its trailing blanks but keeps leading ones: " lead " gives " lead".
        // It is not used for a key with an empty value, which counts as present.
        const char* fallback;
        std::string expected;
    } cases[] = {
        {"main", "plain", "", "hello world"},
        {"main", "dq", "", " padded "},
        {"main", "sq", "", " single "},
        {"main", "mixed", "", "\"abc'"},
        {"main", "empty", "def", ""},
        {"main", "emptyq", "def", ""},
        {"MAIN", "PLAIN", "", "hello world"},
        {"main", "spaced key", "", "v"},
        {"main", "missing", "def  ", "def"},
        {"main", "missing", " lead ", " lead"},
        {"nosection", "plain", "d", "d"},
        {"main", "k", "not here", "not here"},
        {"main", ";commented", "no key", "no key"},
        {"main", "late", "first section only", "first section only"},
        {"Other", "k", "", "other"},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, c.fallback), c.expected) << c.key;
}

TEST_F(IniRead, IntegersAndBooleans) {
    const IniFile ini(dir / "s.ini");
    const struct {
        const char* key;
        // The fallback 7 is no parsed value here, so it marks a rejected text. "12a" is rejected
        // whole rather than read as 12, and 2147483648 is one above the 32-bit maximum; "$10" is
        // hexadecimal, thus 16.
        std::int32_t expected;
    } cases[] = {
        {"hex", 31}, {"hexcap", 31}, {"dollar", 16}, {"neg", -12}, {"zero", 0},  {"bad", 7},
        {"big", 7},  {"empty", 7},   {"missing", 7}, {"plain", 7}, {"justx", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("main", c.key, 7), c.expected) << c.key;
    // Any non-zero integer is true, so -12 is. Here and for "zero" the fallback is the opposite of
    // the expected answer and cannot pass for it.
    EXPECT_TRUE(ini.ReadBool("main", "neg", false));
    EXPECT_FALSE(ini.ReadBool("main", "zero", true));
    EXPECT_TRUE(ini.ReadBool("main", "missing", true));
    EXPECT_FALSE(ini.ReadBool("main", "bad", false));
}

TEST(IniFile, ValuesAreCutAt2047Characters) {
    TempFolder dir;
    std::string umlauts;
    for (int i = 0; i < 3000; ++i) umlauts += "ä";
    WriteBytes(dir / "a.ini", "[s]\nascii=" + std::string(3000, 'x') + "\nutf8=" + umlauts + "\nquoted=\"" +
                                  std::string(2046, 'q') + " \"\n");
    const IniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.ReadString("s", "ascii", ""), std::string(2047, 'x'));
    // The limit counts characters, not bytes: "ä" takes two bytes in UTF-8, so 2047 of them are
    // 4094 bytes.
    EXPECT_EQ(ini.ReadString("s", "utf8", ""), umlauts.substr(0, std::size_t{2047} * 2));
    // With its quotes the value has 2049 characters, inside them 2047. It comes back whole, so the
    // limit applies after the quotes are removed.
    EXPECT_EQ(ini.ReadString("s", "quoted", ""), std::string(2046, 'q') + " ");
}

TEST(IniFile, Windows1252FileReadsAsUtf8WhenAskedTo) {
    TempFolder dir;
    WriteBytes(dir / "l.ini", "[lang0]\nstr16=H\xF6he\n");
    EXPECT_EQ(IniFile(dir / "l.ini", IniFile::Text::Utf8).ReadString("lang0", "str16", ""), "Höhe");
    // Without Text::Utf8 the bytes are handed on as they stand.
    EXPECT_EQ(IniFile(dir / "l.ini").ReadString("lang0", "str16", ""), "H\xF6he");
    // The byte order mark must not hide the section header behind it, and text already in UTF-8
    // must not be converted a second time.
    WriteBytes(dir / "u.ini", "\xEF\xBB\xBF[lang0]\nstr16=Höhe\n");
    EXPECT_EQ(IniFile(dir / "u.ini", IniFile::Text::Utf8).ReadString("lang0", "str16", ""), "Höhe");
}

TEST(IniFile, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
    TempFolder dir;
    const IniFile ini(dir / "none.ini");
    EXPECT_EQ(ini.ReadString("main", "FileName", "C:\\ "), "C:\\");
    EXPECT_EQ(ini.ReadInteger("main", "x", 5), 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.ini"));
}

TEST(IniFile, WritesReplaceInPlaceAndKeepEverythingElse) {
    const struct {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        // An existing key keeps its spelling and the blank before "=". A new key goes after the
        // section's last filled line, before the blank line that follows. Values with outer blanks
        // or quotes get quotes, because reading would strip them. In the row with mixed breaks the
        // added ones are "\n", like the file's first, not like the nearest.
        std::string after;
    } cases[] = {
        {"replace", "; c\n[main]\nFileName = old\nOther=keep\n\n[second]\nx=1\n", "main", "filename", "new",
         "; c\n[main]\nFileName =new\nOther=keep\n\n[second]\nx=1\n"},
        {"append key", "; c\n[main]\nFileName=old\nOther=keep\n\n[second]\nx=1\n", "main", "Added", "5",
         "; c\n[main]\nFileName=old\nOther=keep\nAdded=5\n\n[second]\nx=1\n"},
        {"new section", "[main]\r\nk=1", "third", "k", "v", "[main]\r\nk=1\r\n\r\n[third]\r\nk=v\r\n"},
        {"missing file", "", "main", "k", "v", "[main]\nk=v\n"},
        {"blanks kept by quotes", "[main]\n", "main", "k", " a b ", "[main]\nk=\" a b \"\n"},
        {"quotes kept by quotes", "[main]\n", "main", "k", "'q'", "[main]\nk=\"'q'\"\n"},
        {"empty value", "[main]\nk=1\n", "main", "k", "", "[main]\nk=\n"},
        {"last line without break", "[main]\nk=1", "main", "j", "2", "[main]\nk=1\nj=2\n"},
        {"breaks of each line kept", "[a]\nk=1\r\n[b]\r\nx=1", "b", "j", "2", "[a]\nk=1\r\n[b]\r\nx=1\nj=2\n"},
        {"first of repeated sections", "[main]\nk=1\n[x]\n[MAIN]\nj=0\n", "Main", "j", "2",
         "[main]\nk=1\nj=2\n[x]\n[MAIN]\nj=0\n"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        // An empty "before" means no file at all, so the write has to create it.
        if (!c.before.empty()) WriteBytes(dir / "w.ini", c.before);
        IniFile ini(dir / "w.ini");
        ini.WriteString(c.section, c.key, c.value);
        EXPECT_EQ(ReadBytes(dir / "w.ini"), c.after) << c.name;
        // "?" is no row's value, so a key that was not stored shows up.
        EXPECT_EQ(IniFile(dir / "w.ini").ReadString(c.section, c.key, "?"), c.value) << c.name;
        EXPECT_EQ(ini.ReadString(c.section, c.key, "?"), c.value) << c.name;
    }
}

TEST(IniFile, IntegersAndBooleansAreWrittenAsDecimals) {
    TempFolder dir;
    IniFile ini(dir / "n.ini");
    ini.WriteInteger("main", "a", -42);
    ini.WriteBool("main", "b", true);
    ini.WriteBool("main", "c", false);
    EXPECT_EQ(ReadBytes(dir / "n.ini"), "[main]\na=-42\nb=1\nc=0\n");
}

TEST(IniFile, FailedWriteNamesThePathAndChangesNothing) {
    TempFolder dir;
    const std::string missingFolder = dir / "gone/s.ini";
    IniFile ini(missingFolder);
    try {
        ini.WriteString("main", "k", "v");
        // FAIL returns from the test and throws nothing the catch below would take.
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missingFolder + ": No such file or directory");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));

    WriteBytes(dir / "s.ini", "[main]\nk=1\n");
    IniFile kept(dir / "s.ini");
    // A line break would split the value over two lines of the file. The refusal must come before
    // the file or the object's own copy changes, as the next two checks show.
    EXPECT_THROW(kept.WriteString("main", "k", "two\nlines"), Error);
    EXPECT_EQ(ReadBytes(dir / "s.ini"), "[main]\nk=1\n");
    EXPECT_EQ(kept.ReadString("main", "k", ""), "1");
}

TEST(IniFile, UnreadableFileIsNeverOverwritten) {
    TempFolder dir;
    OpenToOthers(dir);
    const std::string path = dir / "s.ini";
    WriteBytes(path, "[main]\nk=1\n");
    // Write permission for all, read permission for none: a write would succeed, but from an
    // unread file it would lose the existing keys.
    std::filesystem::permissions(path, std::filesystem::perms(0222));
    // Root passes over permission bits, so the attempt has to run as another user.
    const std::string outcome = AsUnprivilegedUser([&] {
        IniFile ini(path);
        std::string seen = ini.ReadString("main", "k", "d");
        try {
            ini.WriteString("main", "j", "2");
            seen += " written";
        } catch (const Error&) {
            seen += " refused";
        }
        return seen;
    });
    EXPECT_EQ(outcome, "d refused");
    // Replaces the permissions, giving the owner the read access that ReadBytes needs.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadBytes(path), "[main]\nk=1\n");
}

} // namespace
} // namespace qex
