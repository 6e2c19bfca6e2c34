// What the CLI writes must arrive: a standard output that is full or closed, an output name that
// is empty, or an input picture that is missing ends a command with a message, never with 0.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "cli_runner.h"
#include "model/default_document.h"

namespace qex::test {
namespace {

const std::string kStage = std::string(kDefaultDocument) + "</profile>\r\n<top>\r\n<p x=\"0\" y=\"0\"/>\r\n</top>\r\n";

const char* kTrack = "<gpx><trk><trkseg><trkpt lat=\"46.000\" lon=\"7.0\"><ele>100</ele></trkpt>"
                     "<trkpt lat=\"46.009\" lon=\"7.0\"><ele>150</ele></trkpt></trkseg></trk></gpx>\n";

std::string TraceData(const std::string& name) { return std::string(QEX_TRACE_DATA) + "/" + name; }

TEST(OutputCli, StandardOutputFullOrClosedEndsWithExitStatus1) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage), track = dir.Write("t.gpx", kTrack);
    const std::vector<std::vector<std::string>> commands = {
        {"parse", stage},
        {"stats", stage},
        {"render", stage, "-o", dir.Path("chart.png")},
        {"import-gpx", stage, track},
        {"import-gpx", "-new", track},
        {"shift", stage, "1", "1"},
        {"new-point", stage, "--height", "500", "--slope", "3"},
        {"trace", TraceData("default.xml"), TraceData("default.render.png"), "--replace", "--cut-x", "50"},
        {"--version"},
        {"--help"},
        {"help", "parse"},
    };
    const struct {
        const char* redirection;
        std::string message;
    } outputs[] = {
        {">/dev/full", "Cannot write standard output: No space left on device\n"},
        {">&-", "Cannot write standard output: Bad file descriptor\n"},
    };
    for (const auto& output : outputs) {
        for (const auto& args : commands) {
            const CliResult r = RunCliOutputTo(args, output.redirection);
            EXPECT_EQ(r.exitCode, 1) << args[0] << " " << output.redirection;
            EXPECT_EQ(r.err, output.message) << args[0] << " " << output.redirection;
        }
    }
    EXPECT_EQ(dir.Read("stage.xml"), kStage);
    // With standard output closed the chart still went to its own file, not the read-outs too.
    EXPECT_EQ(QImage(QString::fromStdString(dir.Path("chart.png"))).size(), QSize(1063, 400));
}

TEST(OutputCli, AnEmptyOutputNameIsAUsageError) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage);
    for (const auto& args : std::vector<std::vector<std::string>>{{"shift", stage, "1", "1", "-o", ""},
                                                                  {"render", stage, "-o", ""},
                                                                  {"import-gpx", "-new", stage, "-o", ""}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("usage: qex-profiler-cli " + args[0])) << r.err;
    }
}

} // namespace
} // namespace qex::test
