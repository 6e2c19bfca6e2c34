/*
 * Runs the command line program with requests for help and for its version and compares the exit
 * code and both output streams with the text expected. RunCli takes the argument list and returns
 * these three results as a CliResult. A good request exits with 0 and answers on standard output;
 * a wrong one exits with 2, prints nothing there and starts standard error with a usage line. The
 * command names in kCommands drive both the test of the command list and that of the single help
 * texts.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace qex::test {
namespace {

const char* kCommands[] = {"parse", "render",    "insert-point", "new-point", "shift",
                           "scale", "randomize", "import-gpx",   "trace"};

// With position 0, rfind can match only at the very start, so the rest of a long text is not
// searched.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(HelpCli, VersionNamesTheProgramAndItsVersion) {
    const CliResult r = RunCli({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "qex-profiler-cli 0.91\n");
    EXPECT_EQ(r.err, "");
}

TEST(HelpCli, HelpListsEveryCommandWithItsDescription) {
    for (const char* flag : {"--help", "-h", "help"}) {
        const CliResult r = RunCli({flag});
        EXPECT_EQ(r.exitCode, 0) << flag;
        EXPECT_EQ(r.err, "") << flag;
        EXPECT_TRUE(StartsWith(r.out, "Usage: qex-profiler-cli ")) << flag;
        for (const char* command : kCommands) {
            // "  name ARGS" then the description, indented deeper
            const size_t at = r.out.find(std::string("\n  ") + command + " ");
            // The blank after the name keeps a longer name with the same beginning from matching.
            // Without this stop, the next line would calculate with npos.
            ASSERT_NE(at, std::string::npos) << command;
            // The search starts at at + 1 to skip the line break in front of the command, so it
            // finds the one ending that line. The 9 characters compared are this break and eight
            // blanks of indentation.
            EXPECT_EQ(r.out.compare(r.out.find('\n', at + 1), 9, "\n        "), 0) << command;
        }
    }
}

// help COMMAND and COMMAND --help print the same text: its usage line and what it does.
TEST(HelpCli, CommandHelpStartsWithItsUsageLine) {
    for (const char* command : kCommands) {
        const CliResult viaHelp = RunCli({"help", command});
        EXPECT_EQ(viaHelp.exitCode, 0) << command;
        EXPECT_TRUE(StartsWith(viaHelp.out, std::string("usage: qex-profiler-cli ") + command + " ")) << viaHelp.out;
        EXPECT_NE(viaHelp.out.find("\n\n        "), std::string::npos) << command;
        for (const char* flag : {"--help", "-h"}) {
            const CliResult viaFlag = RunCli({command, flag});
            EXPECT_EQ(viaFlag.exitCode, 0) << command << flag;
            EXPECT_EQ(viaFlag.out, viaHelp.out) << command << flag;
        }
    }
    const CliResult shift = RunCli({"help", "shift"});
    EXPECT_EQ(shift.out, "usage: qex-profiler-cli shift FILE VX VY\n\n"
                         "        Move the stage's map coordinates by the vector (VX, VY).\n");
}

TEST(HelpCli, WrongHelpRequestsAreUsageErrors) {
    // An argument too many is as wrong as an unknown name, and --help does not rescue an unknown
    // command. The last entry is an empty list: the program started without arguments.
    const std::vector<std::vector<std::string>> cases = {
        {"help", "nosuch"}, {"help", "shift", "scale"}, {"--version", "x"}, {"--help", "x"}, {"nosuch", "--help"}, {},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
        EXPECT_TRUE(StartsWith(r.err, "usage:")) << ::testing::PrintToString(args);
    }
}

} // namespace
} // namespace qex::test
