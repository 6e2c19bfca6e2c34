// render and trace run in the helper program that links Qt's GUI library, import-gpx in the one
// that links the XML reader and the geodesics; every other command runs without loading either.
// A helper is found beside the program or where it is installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_runner.h"

namespace qex::test {
namespace {

namespace fs = std::filesystem;

const char* kStage = "        <start altitude=\"2000\" />\r\n"
                     "        <section length=\"20\" slope=\"-8\" />\r\n"
                     "        <section length=\"15\" slope=\"6\" />\r\n"
                     "</profile>\r\n<top>\r\n<p x=\"0\" y=\"0\"/><p x=\"3\" y=\"4\"/>\r\n</top>\r\n";

const char* kTrack = "<gpx><trk><trkseg><trkpt lat=\"46\" lon=\"7\"><ele>100</ele></trkpt>"
                     "<trkpt lat=\"46.01\" lon=\"7\"><ele>150</ele></trkpt></trkseg></trk></gpx>\n";

// The libraries the program loads, as the dynamic loader reports them on standard error.
std::string LoadedLibraries(const std::vector<std::string>& args) {
    // LD_DEBUG=files makes the loader write each file it handles to standard error. Being
    // exported, it also reaches a helper that the program starts, so the helper's libraries show
    // up in the same text.
    const CliResult r = RunCli(args, "export LD_DEBUG=files; ");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Guards the searches for absent libraries: with a silent loader they would all succeed
    // without having shown anything.
    EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "the loader reported nothing";
    return r.err;
}

TEST(HelperProgramCli, OnlyTheCommandsOfAHelperLoadItsLibraries) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage), track = dir.Write("t.gpx", kTrack);
    // Asking for help on render or import-gpx belongs here too: the usage text must come without
    // starting the helper.
    const std::vector<std::vector<std::string>> withoutHelpers = {
        {"parse", stage},           {"stats", stage},
        {"shift", stage, "1", "2"}, {"new-point", stage, "--distance", "40", "--height", "1300"},
        {"help", "render"},         {"render", "--help"},
        {"import-gpx", "--help"},
    };
    for (const auto& args : withoutHelpers) {
        const std::string loaded = LoadedLibraries(args);
        for (const char* library : {"libQt6", "libpugixml", "libGeographicLib"})
            EXPECT_EQ(loaded.find(library), std::string::npos) << args[0] << " " << library;
    }
    const std::string render = LoadedLibraries({"render", stage, "-o", dir.Path("chart.png")});
    EXPECT_NE(render.find("libQt6Gui"), std::string::npos);
    const std::string import = LoadedLibraries({"import-gpx", stage, track});
    for (const char* library : {"libpugixml", "libGeographicLib"})
        EXPECT_NE(import.find(library), std::string::npos) << library;
    // The two helpers are separate, so an import must not bring in Qt either.
    EXPECT_EQ(import.find("libQt6"), std::string::npos);
}

// A copy of the program in bin/ and of its helpers where an installation keeps them.
class InstalledLayout : public ::testing::Test {
protected:
    // Copies the program alone. A test that needs the helpers calls AddHelpers itself, and one
    // that does not sees an installation lacking them.
    void SetUp() override {
        fs::create_directories(dir_.Path("bin"));
        fs::copy_file(QEX_CLI_PATH, program_);
    }
    void AddHelpers() {
        const fs::path folder = fs::path(dir_.Path("bin")) / QEX_HELPERS_FROM_PROGRAM;
        fs::create_directories(folder);
        fs::copy_file(QEX_PICTURE_HELPER_PATH, folder / "qex-profiler-cli-picture");
        fs::copy_file(QEX_GPS_HELPER_PATH, folder / "qex-profiler-cli-gps");
    }

    // dir_ must stay declared before program_, whose initializer calls dir_.Path(); members are
    // initialized in the order of their declaration.
    ScratchDir dir_;
    std::string program_ = dir_.Path("bin/qex-profiler-cli");
};

TEST_F(InstalledLayout, TheHelpersAndTheLanguageFileAreFoundBesideTheProgram) {
    AddHelpers();
    // One language, number 0, with a single text of its own: "Ende: " in place of the built-in
    // label. Seeing it in the output proves that this file beside the copied program was read.
    dir_.Write("bin/Languages.ini", "[general]\nNumLanguages=1\nlang0=Test\n[lang0]\nstr20=\"Ende: \"\n");
    const std::string stage = dir_.Write("stage.xml", kStage);
    const CliResult r = RunProgram(program_, {"render", stage, "-o", dir_.Path("chart.png"), "--language", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The end height follows from kStage: 2000 m, less 8 % of 20 km (1600 m), plus 6 % of 15 km
    // (900 m), gives 1300.
    EXPECT_EQ(r.out.rfind("Ende: 1300\n", 0), 0u) << r.out;
    EXPECT_TRUE(fs::is_regular_file(dir_.Path("chart.png")));
    const CliResult import =
        RunProgram(program_, {"import-gpx", "-new", dir_.Write("t.gpx", kTrack), "--language", "0"});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(import.out.rfind("<stage>\r\n", 0), 0u) << import.out;
}

TEST_F(InstalledLayout, WithoutTheHelpersOnlyTheirCommandsFail) {
    const std::string stage = dir_.Write("stage.xml", kStage);
    EXPECT_EQ(RunProgram(program_, {"parse", stage}).out, RunCli({"parse", stage}).out);
    // The expected message holds the program's folder with links resolved, hence canonical(). The
    // rest is appended as text, so QEX_HELPERS_FROM_PROGRAM has to end with a slash for the
    // helper's name to follow.
    const std::string folder = fs::canonical(dir_.Path("bin")).string() + "/" + QEX_HELPERS_FROM_PROGRAM;
    const struct {
        std::vector<std::string> args;
        const char* helper;
    } cases[] = {
        {{"render", stage, "-o", dir_.Path("c.png")}, "qex-profiler-cli-picture"},
        {{"trace", stage, dir_.Path("picture.png")}, "qex-profiler-cli-picture"},
        {{"import-gpx", stage, dir_.Write("t.gpx", kTrack), "--in-place"}, "qex-profiler-cli-gps"},
    };
    // The message names the full path that was tried, and nothing may reach standard output.
    for (const auto& c : cases) {
        const CliResult r = RunProgram(program_, c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Cannot run " + folder + c.helper + ": No such file or directory\n");
    }
    EXPECT_FALSE(fs::exists(dir_.Path("c.png")));
    // The import was asked to save in place; failing to start its helper must leave the stage as
    // it was.
    EXPECT_EQ(dir_.Read("stage.xml"), kStage);
}

} // namespace
} // namespace qex::test
