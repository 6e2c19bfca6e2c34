/*
 * Runs the editing commands of the CLI on one short stage and compares exit status, output and
 * error byte for byte. Most cases are rows of Run handed to Check, which gives each row a new
 * folder and a new copy of the stage. Exit 0 expects the edited document on standard output, exit
 * 1 a message on standard error, exit 2 the usage text of the command. The expected documents are
 * cut from kStage after Crlf, because the commands print CR LF.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "cli_runner.h"

namespace qex::test {
namespace {

// A short stage with LF breaks (the CLI reads them as CR LF): 180 km ending at 400 m.
const char* kStage = "        <start altitude=\"2000\" />\n"
                     "        <section length=\"20\" slope=\"-8\" />\n"
                     "        <section length=\"160\" slope=\"0\" />\n"
                     "    </profile>\n"
                     "<top>\n"
                     " <p x=\"110,5\"  y=\"190\" />\n"
                     "</top>\n";

// After the insertion the LF stands at at + 1, so the search goes on at at + 2; from at + 1 it
// would find the same LF forever.
std::string Crlf(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, 1, '\r');
    return text;
}

// Inserts before the line with the zero-based number line: 3 skips the start and both sections and
// lands before </profile>. The text must have at least that many breaks.
std::string StageWith(std::size_t line, const std::string& inserted) {
    std::string doc = Crlf(kStage);
    std::size_t at = 0;
    for (std::size_t i = 0; i < line; ++i) at = doc.find("\r\n", at) + 2;
    return doc.insert(at, inserted);
}

struct Run {
    std::vector<std::string> args; // "FILE" stands for the stage file
    int exitCode;
    std::string out; // expected stdout, or for exit 1 the expected stderr
};

// The placeholder is replaced in a copy, so run.args still names the command for the trace and for
// the expected usage line.
void Check(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        ScratchDir dir;
        const std::string file = dir.Write("stage.xml", kStage);
        std::vector<std::string> args = run.args;
        for (auto& a : args)
            if (a == "FILE") a = file;
        const CliResult r = RunCli(args);
        std::string shown;
        for (const auto& a : run.args) shown += a + " ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(r.exitCode, run.exitCode) << r.err;
        if (run.exitCode == 0) {
            EXPECT_EQ(r.out, run.out);
            EXPECT_EQ(r.err, "");
        } else if (run.exitCode == 1) {
            EXPECT_EQ(r.err, run.out + "\n");
            EXPECT_EQ(r.out, "");
        } else {
            // rfind from position 0 tests the beginning alone, so the rest of the usage text may
            // change freely.
            EXPECT_EQ(r.err.rfind("usage: qex-profiler-cli " + run.args[0], 0), 0u) << r.err;
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(dir.Read("stage.xml"), kStage); // without --in-place the file stays as it was
    }
}

// The new section runs on from the end at 180 km and 400 m: 20 km at 3.85 % climb 770 m, to 1170
// m. Row 303 on a chart 500 high means the same altitude as row 203 on the default one, both 197
// pixels above the lower edge of a 400 pixel chart.
TEST(EditCli, InsertPoint) {
    const std::string line = "    <section length=\"20\" slope=\"3.85\" />\r\n";
    Check({
        {{"insert-point", "FILE", "652", "203"}, 0, StageWith(3, line)},
        {{"insert-point", "FILE", "652", "303", "--chart-height", "500"}, 0, StageWith(3, line)},
        {{"insert-point", "FILE", "200", "203"}, 0, Crlf(kStage)}, // above a section: unchanged
        {{"insert-point", "FILE", "591", "203"}, 1, "Diese Stelle ist bereits besetzt!"},
        {{"insert-point", "FILE", "1.5", "203"}, 1, "'1.5' is not a valid integer value"},
        {{"insert-point", "FILE", "652"}, 2, ""},
        {{"insert-point", "FILE", "652", "203", "--bogus"}, 2, ""},
    });
}

// Distance 200 and height 600 lie 20 km and 200 m beyond the end, hence slope 1. Height 300 at
// slope 2 would need -5 km and is refused. Height goes with either distance or slope; other
// combinations give the usage text. The replaced 14 characters include the indent of </profile>,
// which the edit drops.
TEST(EditCli, NewPoint) {
    std::string closed = Crlf(kStage);
    closed.replace(closed.find("    </profile>"), 14, "        <section length=\"20\" slope=\"1\" />\r\n</profile>");
    Check({
        {{"new-point", "FILE", "--distance", "200", "--height", "600"}, 0, closed},
        {{"new-point", "FILE", "--height", "abc", "--slope", "2"}, 1, "'abc' is not a valid floating point value"},
        {{"new-point", "FILE", "--height", "600", "--slope", "0.0"}, 1, "Floating point division by zero"},
        {{"new-point", "FILE", "--distance", "0", "--height", "600"},
         1,
         "Die neue Sektion muss hinter dem Ende des Profils liegen"},
        {{"new-point", "FILE", "--height", "300", "--slope", "2"},
         1,
         "Die neue Sektion muss hinter dem Ende des Profils liegen"},
        {{"new-point", "FILE", "--height", "600"}, 2, ""},
        {{"new-point", "FILE", "--distance", "200", "--height", "600", "--slope", "2"}, 2, ""},
        {{"new-point", "FILE", "--distance", "200", "--slope", "2"}, 2, ""},
    });
}

// Shifting subtracts: 110.5 - 2.5 = 108 and 190 - 3 = 187, while a negative offset adds. A decimal
// comma is read in the stage and in the arguments, but a point is written, and the two blanks
// between x and y become one. Scaling fails here because kStage has no </isolated_buildings>.
TEST(EditCli, ShiftAndScale) {
    const std::string doc = Crlf(kStage);
    auto with = [&](const char* pair) {
        std::string d = doc;
        return d.replace(d.find(" x=\"110,5\"  y=\"190\""), 19, pair);
    };
    Check({
        {{"shift", "FILE", "2.5", "3"}, 0, with(" x=\"108\" y=\"187\"")},
        {{"shift", "FILE", "-2.5", "-.5"}, 0, with(" x=\"113\" y=\"190.5\"")},
        {{"shift", "FILE", "2,5", "3"}, 0, with(" x=\"108\" y=\"187\"")},
        {{"shift", "FILE", "2;5", "3"}, 1, "'2;5' is not a valid floating point value"},
        {{"scale", "FILE", "2"}, 1, "Im Dokument fehlt </isolated_buildings> nach <top>"},
        {{"shift", "FILE", "1"}, 2, ""},
        {{"scale", "FILE"}, 2, ""},
    });
}

TEST(EditCli, Randomize) {
    const std::string doc = Crlf(kStage);
    // The selection is offset:length; 42 characters cover the first section with its indent but
    // not its line break.
    const std::string select = std::to_string(doc.find("        <section length=\"20\"")) + ":42";
    // The 20 km split into two pieces of 10. The expected slopes fit -8 + (draw - 50) / 100 *
    // amplitude: draw 1 gives -12.9 and draw 100 gives -3. The edit also leaves an empty line
    // before the pieces and a further break at the end of the document.
    const std::string want = StageWith(0, "").substr(0, doc.find("        <section length=\"20\"")) + "\r\n" +
                             "         <section length=\"10\" slope=\"-12.9\" />\r\n"
                             "         <section length=\"10\" slope=\"-3\" />\r\n" +
                             doc.substr(doc.find("        <section length=\"160\"")) + "\r\n";
    Check({
        {{"randomize", "FILE", "--select", select, "--pieces", "2", "--amplitude", "10", "--draws", "1,100"}, 0, want},
        {{"randomize", "FILE", "--select", select, "--pieces", "0", "--amplitude", "10", "--seed", "1"},
         1,
         "Die Anzahl der Sektionen muss zwischen 1 und 1000 liegen"},
        {{"randomize", "FILE", "--select", select, "--pieces", "2", "--amplitude", "10", "--draws", "1,101"},
         1,
         "Draw 101 is outside 1 to 100"},
        {{"randomize", "FILE", "--select", select, "--pieces", "2", "--amplitude", "10", "--draws", "1"},
         1,
         "Not enough draws: 1 given, more pieces to draw for"},
        {{"randomize", "FILE", "--select", "5", "--pieces", "2", "--amplitude", "10"}, 2, ""},
        {{"randomize", "FILE", "--select", select, "--pieces", "2", "--amplitude", "10", "--seed", "1", "--draws",
          "1,2"},
         2,
         ""},
        {{"randomize", "FILE", "--select", select, "--pieces", "2", "--amplitude", "10", "--draws", "1,,2"}, 2, ""},
    });

    // A seed has to make the result repeatable, so two runs are compared with each other instead
    // of with fixed slopes.
    ScratchDir dir;
    const std::string file = dir.Write("stage.xml", kStage);
    const std::vector<std::string> args = {"randomize", file,     "--select",   select,        "--pieces",
                                           "5",         "--seed", "1234567890", "--amplitude", "10"};
    const CliResult a = RunCli(args), b = RunCli(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, doc);
}

TEST(EditCli, OutputFileAndInPlace) {
    ScratchDir dir;
    const std::string file = dir.Write("stage.xml", kStage);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);

    const CliResult toFile = RunCli({"shift", file, "1", "1", "-o", dir.Path("out.xml")});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_NE(dir.Read("out.xml").find(" x=\"109.5\" y=\"189\""), std::string::npos);
    EXPECT_EQ(dir.Read("stage.xml"), kStage);

    // a failed operation leaves the file alone
    EXPECT_EQ(RunCli({"scale", file, "2", "--in-place"}).exitCode, 1);
    EXPECT_EQ(dir.Read("stage.xml"), kStage);

    // Both runs start from the same text, so the file replaced in place must equal out.xml and
    // still have mode 0640.
    const CliResult inPlace = RunCli({"shift", "--in-place", file, "1", "1"});
    ASSERT_EQ(inPlace.exitCode, 0) << inPlace.err;
    EXPECT_EQ(inPlace.out, "");
    EXPECT_EQ(dir.Read("stage.xml"), dir.Read("out.xml"));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    EXPECT_EQ(RunCli({"shift", file, "1", "1", "-o", dir.Path("x.xml"), "--in-place"}).exitCode, 2);
}

} // namespace
} // namespace qex::test
