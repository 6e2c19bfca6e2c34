/*
 * Checks the settings file through real files in temporary folders: values go out with
 * WriteSettings and come back with ReadSettings, and hand-written bytes show how odd or missing
 * values are read. The round trip also compares the raw bytes, so key order, quoting and the
 * keeping of foreign content are fixed. The last part covers which folder the file is taken from
 * and what a write does when its folder is missing or impossible.
 */
#include "io/settings.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "model/extended.h"
#include "temp_folder.h"

namespace qex {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Uses EXPECT, so one run reports each field that differs. A setting not listed here can be lost
// in the round trip without this comparison noticing.
void ExpectSame(const Settings& a, const Settings& b) {
    EXPECT_EQ(a.FileName, b.FileName);
    EXPECT_EQ(a.SelLanguage, b.SelLanguage);
    EXPECT_EQ(a.ShowCheckpoints, b.ShowCheckpoints);
    EXPECT_EQ(a.FormLeft, b.FormLeft);
    EXPECT_EQ(a.FormTop, b.FormTop);
    EXPECT_EQ(a.FormHeight, b.FormHeight);
    EXPECT_EQ(a.FormWidth, b.FormWidth);
    EXPECT_EQ(a.SlopeColours, b.SlopeColours);
    EXPECT_EQ(a.FitChart, b.FitChart);
    EXPECT_EQ(a.MapFlipY, b.MapFlipY);
    EXPECT_EQ(a.DemFolder, b.DemFolder);
}

TEST(Settings, NoFileGivesTheDefaults) {
    TempFolder dir;
    const Settings s = ReadSettings(dir / kSettingsFileName);
    EXPECT_EQ(s.FileName, HomeFolder());
    EXPECT_EQ(s.FileName.back(), '/');
    EXPECT_EQ(s.SelLanguage, 1);
    EXPECT_TRUE(s.ShowCheckpoints);
    EXPECT_EQ(s.FormLeft, 0);
    EXPECT_EQ(s.FormTop, 0);
    EXPECT_EQ(s.FormHeight, 791);
    EXPECT_EQ(s.FormWidth, 1073);
    EXPECT_FALSE(s.SlopeColours);
    EXPECT_FALSE(s.FitChart);
    EXPECT_EQ(s.DemFolder, "");
    // Reading must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / kSettingsFileName));
}

TEST(Settings, RoundTripInKeyOrder) {
    TempFolder dir;
    const std::string path = dir / kSettingsFileName;
    // There is no [main] yet, so the write has to append it after a blank line and leave the
    // comment and the other section as they are.
    WriteBytes(path, "; mine\n[other]\nx=1\n");
    Settings s;
    // The leading space makes the writer put quotes around the value; the inner space of DemFolder
    // below needs none.
    s.FileName = " /stages/Tour 1.xml";
    s.SelLanguage = 0;
    s.ShowCheckpoints = false;
    s.FormLeft = -8;
    s.FormTop = 30;
    s.FormHeight = 600;
    s.FormWidth = 1200;
    s.SlopeColours = true;
    s.FitChart = true;
    s.MapFlipY = true;
    s.DemFolder = "/maps/srtm 1";
    WriteSettings(path, s);
    ExpectSame(ReadSettings(path), s);
    EXPECT_EQ(ReadBytes(path), "; mine\n[other]\nx=1\n\n[main]\nFileName=\" /stages/Tour 1.xml\"\nSelLanguage=0\n"
                               "ShowCheckpoints=0\nFormLeft=-8\nFormTop=30\nFormHeight=600\nFormWidth=1200\n"
                               "SlopeColours=1\nFitChart=1\nMapFlipY=1\nDemFolder=/maps/srtm 1\n");

    // A key that is present but empty reads as empty; only a missing key falls back to the home
    // folder.
    s.FileName = "";
    WriteSettings(path, s);
    EXPECT_EQ(ReadSettings(path).FileName, "");
}

TEST(Settings, ValuesAsTheIniRulesReadThem) {
    TempFolder dir;
    const std::string path = dir / kSettingsFileName;
    // Hexadecimal is accepted, a nonzero number counts as true, and text where a number belongs
    // gives the default.
    WriteBytes(path, "[main]\nSelLanguage=0x2\nShowCheckpoints=5\nFormWidth=wide\n");
    Settings s = ReadSettings(path);
    EXPECT_EQ(s.SelLanguage, 2);
    EXPECT_TRUE(s.ShowCheckpoints);
    EXPECT_EQ(s.FormWidth, 1073);
    WriteBytes(path, "[main]\nSelLanguage=English\nShowCheckpoints=0\n");
    s = ReadSettings(path);
    EXPECT_EQ(s.SelLanguage, 1);
    EXPECT_FALSE(s.ShowCheckpoints);
}

TEST(Settings, FailedWriteNamesTheFile) {
    TempFolder dir;
    WriteBytes(dir / "file", "");
    // A regular file stands where the folder should be, so the write fails for root too.
    const std::string path = dir / "file/qex_profiler.ini";
    try {
        WriteSettings(path, DefaultSettings());
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Unable to write to " + path, 0), 0u) << e.what();
    }
}

// The copy beside the executable is used only while it exists and may be written.
TEST(Settings, FileLocation) {
    const struct {
        const char* name;
        bool portableFile;
        std::filesystem::perms mode;
        bool expectPortable;
    } cases[] = {
        {"no file beside the program", false, std::filesystem::perms::none, false},
        {"a writable file beside it", true, std::filesystem::perms(0666), true},
        {"a read-only file beside it", true, std::filesystem::perms(0444), false},
    };
    for (const auto& c : cases) {
        TempFolder program, config;
        // The temporary folder is open to its owner alone; without this the unprivileged user
        // could not reach the file inside.
        test::OpenToOthers(program);
        if (c.portableFile) {
            WriteBytes(program / kSettingsFileName, "[main]\n");
            std::filesystem::permissions(program / kSettingsFileName, c.mode);
        }
        // Root may write a 0444 file, so the read-only case only holds for an ordinary user.
        const std::string chosen =
            test::AsUnprivilegedUser([&] { return SettingsFilePath(program.path(), config.path()); });
        EXPECT_EQ(chosen, (c.expectPortable ? program : config) / kSettingsFileName) << c.name;
    }
}

// Two levels of folders are missing here, unlike a stage save, which refuses a missing folder.
TEST(Settings, WriteCreatesTheMissingFolder) {
    TempFolder dir;
    const std::string path = dir / "config/qex-profiler/qex_profiler.ini";
    Settings s = DefaultSettings();
    s.SelLanguage = 0;
    WriteSettings(path, s);
    EXPECT_EQ(ReadSettings(path).SelLanguage, 0);
}

TEST(Settings, ExecutableFolderHoldsThisTest) {
    const std::string folder = ExecutableFolder();
    ASSERT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "io_tests"));
}

} // namespace
} // namespace qex
