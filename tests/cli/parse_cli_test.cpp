/*
 * Feeds stage files to the parse command and checks the JSON it prints for the profile, the
 * checkpoints and the route. The stage text mixes three kinds of line break, so the line numbers
 * in the output show how breaks are counted. Further tests cover values that do not convert, a
 * file that is missing and wrong argument lists.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"

namespace qex::test {
namespace {

// The window's default document with LF breaks, a closing profile tag and a route.
const char* kStage = "        <start altitude=\"2000\" />\n"
                     "        <section length=\"20\" slope=\"-8\" />\n"
                     "        <section length=\"15\" slope=\"6\" />\n"
                     "        <section length=\"20\" slope=\"-7\" />\n"
                     "        <section length=\"60\" slope=\"0\" />\n"
                     "        <section length=\"15\" slope=\"7\" />\n"
                     "        <checkpoint />\n"
                     "        <section length=\"10\" slope=\"-8\" />\r\n"
                     "        <section length=\"20\" slope=\"8\" />\r"
                     "        <section length=\"15\" slope=\"-9\" />\n"
                     "        <section length=\"5\" slope=\"0\" />\n"
                     "</profile>\n<top>\n<p x=\"0\" y=\"0\"/><p x=\"3\" y=\"4\"/><checkpoint/><p x=\"3\" y=\"5\"/><p "
                     "x=\"6\" y=\"9\"/>\n</top>\n";

TEST(ParseCli, PrintsTheParsedProfileAsJson) {
    ScratchDir dir;
    const CliResult r = RunCli({"parse", dir.Write("stage.xml", kStage)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A checkpoint is given as the number of sections before it, here 5. The route is summed
    // between checkpoints: (0,0) to (3,4) is 5, then 1 + 5 = 6. A section changes the altitude by
    // length times slope times 10, so the first takes 2000 down to 400.
    EXPECT_EQ(
        r.out,
        "{\"start_altitude\":\"2000\",\n"
        " \"sections\":[{\"length\":\"20\",\"slope\":\"-8\",\"line\":1},{\"length\":\"15\",\"slope\":\"6\",\"line\":2},"
        "{\"length\":\"20\",\"slope\":\"-7\",\"line\":3},{\"length\":\"60\",\"slope\":\"0\",\"line\":4},"
        "{\"length\":\"15\",\"slope\":\"7\",\"line\":5},{\"length\":\"10\",\"slope\":\"-8\",\"line\":7},"
        "{\"length\":\"20\",\"slope\":\"8\",\"line\":8},{\"length\":\"15\",\"slope\":\"-9\",\"line\":9},"
        "{\"length\":\"5\",\"slope\":\"0\",\"line\":10}],\n"
        " \"checkpoints\":[5],\n"
        " \"route\":[\"5\",\"6\"],\n"
        " \"end_altitude\":\"400\",\n"
        " \"total_distance\":\"180\"}\n");
    EXPECT_EQ(r.err, "");
}

TEST(ParseCli, ListsASlotWhoseSlopeDidNotConvert) {
    ScratchDir dir;
    // The decimal comma is accepted and printed as a point. The slope "-" is no number, yet the
    // section stays in the list with slope 0, and without a start tag the altitude begins and ends
    // at 0.
    const CliResult r = RunCli({"parse", dir.Write("s.xml", "<section length=\"2,5\" slope=\"-\" />")});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("\"sections\":[{\"length\":\"2.5\",\"slope\":\"0\",\"line\":0}]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"end_altitude\":\"0\""), std::string::npos) << r.out;
}

TEST(ParseCli, ErrorsAndUsage) {
    ScratchDir dir;
    const CliResult missing = RunCli({"parse", dir.Path("none.xml")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "Cannot read " + dir.Path("none.xml") + ": No such file or directory\n");
    EXPECT_EQ(missing.out, "");
    // A missing file gives exit code 1, but a wrong number of arguments or an unknown command
    // gives 2.
    for (const auto& args : std::vector<std::vector<std::string>>{{"parse"}, {"parse", "a", "b"}, {"bogus"}, {}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("usage"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
} // namespace qex::test
