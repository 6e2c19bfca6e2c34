/*
 * Runs the render command and checks the chart by single pixels and the printed read-outs by their
 * exact text. The input is the default document, 180 km long, plus a short route with one
 * checkpoint. At the designed scale km 0 stands at column 50 and a kilometre takes 3 columns,
 * which gives the sampled positions; fitting the chart to the stage changes that scale. The last
 * test covers refusals: exit code 1 for input that cannot be used, 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QFile>
#include <QImage>
#include <QString>

#include "cli_runner.h"
#include "model/default_document.h"

namespace qex::test {
namespace {

// The window's default document with a route of two stretches (3 and 1 map units).
const std::string kStage =
    std::string(kDefaultDocument) +
    "</profile>\r\n<top>\r\n<p x=\"0\" y=\"0\"/><p x=\"3\" y=\"0\"/><checkpoint/><p x=\"3\" y=\"1\"/>\r\n</top>\r\n";

// qRgb yields an opaque colour, so alpha is set here too and only red, green and blue decide.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

// Cursor column 350 is (350 - 50) / 3 = km 100, the distance printed.
TEST(RenderCli, DrawsTheChartAndPrintsTheReadouts) {
    ScratchDir dir;
    const CliResult r =
        RunCli({"render", dir.Write("stage.xml", kStage), "-o", dir.Path("chart.png"), "--cursor", "350"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "End-Höhe:400\nGesamte Distanz:180\nAktuelle Höhe:-100\nAktuelle Distanz:100\n");
    EXPECT_EQ(r.err, "");
    const QImage chart(QString::fromStdString(dir.Path("chart.png")));
    ASSERT_EQ(chart.size(), QSize(1063, 400));
    EXPECT_EQ(At(chart, 300, 350), qRgb(0, 128, 0));
    EXPECT_EQ(At(chart, 300, 200), qRgb(255, 255, 255));
    // Column 440 is km 130, where the profile carries a checkpoint. The route's own checkpoint
    // comes after 3 of 4 map units, so at 135 of 180 km, which is column 50 + 3 * 135 = 455, drawn
    // in the brighter green below.
    EXPECT_EQ(At(chart, 440, 200), qRgb(255, 0, 0));
    EXPECT_EQ(At(chart, 455, 100), qRgb(0, 255, 0));
    EXPECT_EQ(At(chart, 350, 10), qRgb(128, 0, 0));
}

// Fitted, km 0 stands at x = 96 and the 2000 m start at y = 26 (km -9 to 189 over x = 50 to
// 1053, -205 m to 2105 m over y = 370 up to 10).
TEST(RenderCli, FitChartToStage) {
    // 1003 columns for 198 km make about 5.07 a kilometre, so km 0 is at 50 + 9 * 5.07 = 96 and a
    // cursor there reads distance 0.
    ScratchDir dir;
    const CliResult r =
        RunCli({"render", dir.Write("stage.xml", kStage), "-o", dir.Path("fit.png"), "--fit", "--cursor", "96"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("Aktuelle Distanz:0\n")) << r.out;
    const QImage chart(QString::fromStdString(dir.Path("fit.png")));
    EXPECT_EQ(At(chart, 100, 60), qRgb(0, 128, 0)); // white at the designed scale
    // Column 100 is about km 0.9, where the profile stands near 1930 m, or row 37: row 15 is above
    // the line and row 60 below it.
    EXPECT_EQ(At(chart, 100, 15), qRgb(255, 255, 255));
}

TEST(RenderCli, SizeCheckpointsAndOverlay) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.Path("trace.png"))));

    const CliResult r = RunCli({"render", stage, "-o", dir.Path("small.png"), "--size", "640x300", "--no-checkpoints",
                                "--overlay", dir.Path("trace.png"), "--stretch-x", "2", "--y-offset", "50"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With no --cursor the distance is the one of column 0: (0 - 50) / 3 = -16.7, rounded to -17.
    // That lies before the start, and the height shown is the start altitude.
    EXPECT_EQ(r.out, "End-Höhe:400\nGesamte Distanz:180\nAktuelle Höhe:2000\nAktuelle Distanz:-17\n");
    const QImage chart(QString::fromStdString(dir.Path("small.png")));
    ASSERT_EQ(chart.size(), QSize(640, 300));
    EXPECT_EQ(At(chart, 440, 100), qRgb(255, 255, 255)); // no marker, no picture above its top (y 150)
    EXPECT_EQ(At(chart, 400, 160), qRgb(0, 0, 255));     // picture from (50, 150) to (450, 250)
    EXPECT_EQ(At(chart, 455, 160), qRgb(255, 255, 255)); // right of it, above the profile

    // A path is bytes: one that is no UTF-8 names its picture all the same.
    const std::string latin1 = dir.Path("trac\xE9.png");
    // Copied through the file system because QString::fromStdString decodes UTF-8 and would
    // replace the lone byte, naming another file.
    std::filesystem::copy_file(dir.Path("trace.png"), latin1);
    const CliResult bytes = RunCli({"render", stage, "-o", dir.Path("bytes.png"), "--size", "640x300",
                                    "--no-checkpoints", "--overlay", latin1, "--stretch-x", "2", "--y-offset", "50"});
    ASSERT_EQ(bytes.exitCode, 0) << bytes.err;
    // The options are the same as before, so the whole picture has to match, not just a few
    // samples.
    EXPECT_EQ(QImage(QString::fromStdString(dir.Path("bytes.png"))), chart);
}

TEST(RenderCli, ErrorsWriteNothing) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage);
    // The name says PNG but the content is text, so the extension alone must not make it a
    // picture.
    dir.Write("notes.png", "no picture");
    const std::string stageJpeg = std::string(QEX_TRACE_DATA) + "/default.style.jpg";
    QFile whole(QString::fromStdString(stageJpeg));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The header survives the cut, so a decoder could hand back a partly filled picture; the
    // command has to refuse it. size() is the length of the file and does not depend on how far it
    // has been read.
    dir.Write("cut.jpg", whole.readAll().left(whole.size() / 2).toStdString());
    struct Row {
        std::vector<std::string> options;
        std::string message;
    };
    // The second row has two faults, and the picture's is the one reported. A size with an
    // unreadable number ends with 1, whereas one without a height, or with a width of 0, is a
    // usage error further down.
    const std::vector<Row> rows = {
        {{"--overlay", dir.Path("notes.png")},
         "Cannot read the picture '" + dir.Path("notes.png") + "': not a BMP, PNG or JPEG picture\n"},
        {{"--overlay", dir.Path("notes.png"), "--cut-x", "x"},
         "Cannot read the picture '" + dir.Path("notes.png") + "': not a BMP, PNG or JPEG picture\n"},
        {{"--overlay", dir.Path("none.png")}, "Cannot read the picture '" + dir.Path("none.png") + "': no such file\n"},
        {{"--overlay", dir.Path("")}, "Cannot read the picture '" + dir.Path("") + "': a folder, not a picture\n"},
        {{"--overlay", "/dev/null"}, "Cannot read the picture '/dev/null': not a regular file\n"},
        {{"--overlay", dir.Path("cut.jpg")},
         "Cannot read the picture '" + dir.Path("cut.jpg") + "': Corrupt JPEG data: premature end of data segment\n"},
        {{"--cursor", "1.5"}, "'1.5' is not a valid integer value\n"},
        {{"--size", "640xabc"}, "'abc' is not a valid integer value\n"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"render", stage, "-o", dir.Path("out.png")};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, row.message);
        EXPECT_EQ(r.out, "");
        // A missing file loads as a null image, so this shows that no chart was written.
        EXPECT_TRUE(QImage(QString::fromStdString(dir.Path("out.png"))).isNull());
    }

    // A field that does not convert fails only while the overlay is drawn.
    QImage(20, 10, QImage::Format_RGB32).save(QString::fromStdString(dir.Path("p.bmp")));
    const CliResult comma =
        RunCli({"render", stage, "-o", dir.Path("out.png"), "--overlay", dir.Path("p.bmp"), "--stretch-y", "1,5"});
    EXPECT_EQ(comma.exitCode, 1);
    EXPECT_EQ(comma.err, "'1,5' is not a valid floating point value\n");
    // This run succeeds and writes out.png, so it has to stay behind the checks that demand there
    // is none.
    EXPECT_EQ(RunCli({"render", stage, "-o", dir.Path("out.png"), "--stretch-y", "1,5"}).exitCode, 0);

    const CliResult unwritable = RunCli({"render", stage, "-o", dir.Path("no/such/folder.png")});
    EXPECT_EQ(unwritable.exitCode, 1);
    // The read-outs must not appear when the chart could not be saved.
    EXPECT_EQ(unwritable.out, "");

    for (const auto& args :
         std::vector<std::vector<std::string>>{{"render", stage},
                                               {"render", "-o", dir.Path("a.png")},
                                               {"render", stage, "-o", dir.Path("a.png"), "extra"},
                                               {"render", stage, "-o", dir.Path("a.png"), "--size", "640"},
                                               {"render", stage, "-o", dir.Path("a.png"), "--size", "0x400"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_NE(r.err.find("usage: qex-profiler-cli render FILE -o OUT.png"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace qex::test
