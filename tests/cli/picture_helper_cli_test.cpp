// render and trace run in the helper program that links Qt's GUI library; every other command
// runs without loading Qt. The helper is found beside the program or where it is installed.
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

// The libraries the program loads, as the dynamic loader reports them on standard error.
std::string LoadedLibraries(const std::vector<std::string>& args) {
    // LD_DEBUG=files makes the dynamic loader report the files it handles. The variable is
    // exported, so a program started by this one inherits it and its libraries show up in the same
    // error text.
    const CliResult r = RunCli(args, "export LD_DEBUG=files; ");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Without this check an empty report would pass as proof that no Qt library was loaded.
    EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "the loader reported nothing";
    return r.err;
}

TEST(PictureHelperCli, OnlyRenderAndTraceLoadQt) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage);
    // The two help requests for render are in the list because they have to be answered without
    // starting the helper.
    const std::vector<std::vector<std::string>> withoutQt = {
        {"parse", stage},           {"stats", stage},
        {"shift", stage, "1", "2"}, {"new-point", stage, "--distance", "40", "--height", "1300"},
        {"help", "render"},         {"render", "--help"},
    };
    for (const auto& args : withoutQt) EXPECT_EQ(LoadedLibraries(args).find("libQt6"), std::string::npos) << args[0];
    EXPECT_NE(LoadedLibraries({"render", stage, "-o", dir.Path("chart.png")}).find("libQt6Gui"), std::string::npos);
}

// A copy of the program in bin/ and of its helper where an installation keeps it.
class InstalledLayout : public ::testing::Test {
protected:
    // The folder has to exist first, since copy_file creates no parent folders. The helper is left
    // out here, so a test without AddHelper sees an installation that lacks it.
    void SetUp() override {
        fs::create_directories(dir_.Path("bin"));
        fs::copy_file(QEX_CLI_PATH, program_);
    }
    void AddHelper() {
        // The helper's place is given relative to the folder of the program, so the copy keeps the
        // same distance between the two as an installation does.
        const fs::path helper =
            fs::path(dir_.Path("bin")) / QEX_PICTURE_HELPER_FROM_PROGRAM / "qex-profiler-cli-picture";
        fs::create_directories(helper.parent_path());
        fs::copy_file(QEX_PICTURE_HELPER_PATH, helper);
    }

    // dir_ must stay declared before program_: members are initialized in this order, and the path
    // of program_ is taken from dir_.
    ScratchDir dir_;
    std::string program_ = dir_.Path("bin/qex-profiler-cli");
};

TEST_F(InstalledLayout, RenderFindsTheHelperAndTheLanguageFileBesideTheProgram) {
    AddHelper();
    // The label "Ende: " is found only if the program reads this file from its own folder;
    // --language 0 selects the section lang0.
    dir_.Write("bin/Languages.ini", "[general]\nNumLanguages=1\nlang0=Test\n[lang0]\nstr20=\"Ende: \"\n");
    const std::string stage = dir_.Write("stage.xml", kStage);
    const CliResult r = RunProgram(program_, {"render", stage, "-o", dir_.Path("chart.png"), "--language", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The altitude is 2000 - 20 * 80 + 15 * 60 = 1300 m.
    EXPECT_EQ(r.out.rfind("Ende: 1300\n", 0), 0u) << r.out;
    EXPECT_TRUE(fs::is_regular_file(dir_.Path("chart.png")));
}

TEST_F(InstalledLayout, WithoutTheHelperOnlyRenderAndTraceFail) {
    const std::string stage = dir_.Write("stage.xml", kStage);
    // The copied program has to parse just as the built one does, although its helper is absent.
    EXPECT_EQ(RunProgram(program_, {"parse", stage}).out, RunCli({"parse", stage}).out);
    // canonical resolves symbolic links in the scratch path, as the message names the real folder.
    // The relative part follows as it stands, and the file name is joined without a slash, so that
    // part has to end with one.
    const std::string missing =
        fs::canonical(dir_.Path("bin")).string() + "/" + QEX_PICTURE_HELPER_FROM_PROGRAM + "qex-profiler-cli-picture";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"render", stage, "-o", dir_.Path("c.png")},
                                                 std::vector<std::string>{"trace", stage, dir_.Path("picture.png")}}) {
        const CliResult r = RunProgram(program_, args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Cannot run " + missing + ": No such file or directory\n");
    }
    EXPECT_FALSE(fs::exists(dir_.Path("c.png")));
}

} // namespace
} // namespace qex::test
