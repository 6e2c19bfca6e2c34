/*
 * Runs the trace command, which turns the profile line in a picture into section lines of a stage
 * document, on sample pictures and checks what changes and what must not. The Trace helper joins
 * the stage, the picture and the placement options stored beside that picture. Because tracing is
 * approximate, several tests bound the number of sections instead of fixing the text. Others
 * compare two runs that must agree, such as placement by fields against placement by reference
 * points. Refused input must leave both the stage file and standard output untouched.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include <QImage>
#include <QString>

#include "cli_runner.h"

namespace qex::test {
namespace {

std::string Data(const std::string& name) { return std::string(QEX_TRACE_DATA) + "/" + name; }

// Reads in binary and without skipping white space, so carriage returns survive for the byte
// comparisons. A file that cannot be opened gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits at white space and knows no quoting, so an option value in an .args file cannot contain a
// blank.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The stage is a full path, while the picture is a name in the data folder. The name up to its
// last dot leads to the options, so alpine.style.jpg takes alpine.style.args. The additional
// options go last, behind the stored ones. The picture stays at index 2, which a test below relies
// on to swap it.
std::vector<std::string> Trace(const std::string& stage, const std::string& picture, std::vector<std::string> more) {
    std::vector<std::string> args = {"trace", stage, Data(picture)};
    for (const std::string& w : Words(Bytes(Data(picture.substr(0, picture.rfind('.')) + ".args")))) args.push_back(w);
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Moves on by one character after a hit, so overlapping matches would count too; the patterns used
// here cannot overlap.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Everything outside the profile block stays byte for byte; the block gets the traced lines.
TEST(TraceCli, ReplacesStartAltitudeAndSections) {
    const std::string stage = Bytes(Data("alpine.xml"));
    for (const char* picture : {"alpine.render.png", "alpine.style.jpg"}) {
        SCOPED_TRACE(picture);
        const CliResult r = RunCli(Trace(Data("alpine.xml"), picture, {"--replace"}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The text ahead of the start line and from the closing profile tag on is the part to
        // keep. The closing tag is searched again in the output, since the traced block may differ
        // in length.
        const std::size_t head = stage.find("        <start"), tail = stage.find("    </profile>");
        EXPECT_EQ(r.out.substr(0, head), stage.substr(0, head));
        EXPECT_EQ(r.out.substr(r.out.find("    </profile>")), stage.substr(tail));
        // Replacing the sections must not lose the checkpoints that stand between them.
        EXPECT_EQ(Count(r.out, "<checkpoint />"), 2u);
        const std::size_t sections = Count(r.out, "<section length=\"");
        EXPECT_GE(sections, 15u);
        EXPECT_LE(sections, 42u); // at most twice the 21 of the stage
        // Equal counts mean that no line ends in a bare line feed, so the new lines use the same
        // line ends as the old ones.
        EXPECT_EQ(Count(r.out, "\r\n"), Count(r.out, "\n"));
    }
}

// Three sections typed by hand; the rest comes from the picture, after them.
TEST(TraceCli, AppendsAfterTheLastSection) {
    ScratchDir dir;
    // The typed sections cover 20 + 15 + 20 = 55 km, so the traced ones have to begin there.
    const std::string typed =
        "<stage>\r\n<profile>\r\n<start altitude=\"2000\" />\r\n<section length=\"20\" slope=\"-8\" />\r\n"
        "<section length=\"15\" slope=\"6\" />\r\n<section length=\"20\" slope=\"-7\" />\r\n"
        "</profile>\r\n</stage>\r\n";
    const std::string stage = dir.Write("stage.xml", typed);
    const CliResult r = RunCli(Trace(stage, "default.style.jpg", {"--in-place"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string traced = dir.Read("stage.xml");
    const std::size_t end = typed.find("</profile>");
    EXPECT_EQ(traced.substr(0, end), typed.substr(0, end));
    EXPECT_EQ(traced.substr(traced.find("</profile>")), typed.substr(end));
    // The count is unsigned: if a typed section were lost, the difference would wrap to a huge
    // number and fail the upper bound below.
    const std::size_t added = Count(traced, "<section") - 3;
    EXPECT_GE(added, 4u);
    EXPECT_LE(added, 12u);                                                        // six sections of the stage are left
    EXPECT_NE(traced.find("\" slope=\"0\" />\r\n"), std::string::npos) << traced; // the long flat stretch

    // With a picked colour (the picture's fill) and into another file.
    const CliResult picked =
        RunCli(Trace(Data("default.xml"), "default.style.jpg",
                     {"--colour", "#E0A050", "--replace", "--tolerance", "5", "-o", dir.Path("out.xml")}));
    ASSERT_EQ(picked.exitCode, 0) << picked.err;
    // Nine is the number of sections in the default stage, the three typed above and the six left;
    // the fine tolerance of 5 m should not merge them into fewer.
    EXPECT_GE(Count(dir.Read("out.xml"), "<section"), 9u);
}

// A path is bytes: one that is no UTF-8 names its picture all the same.
TEST(TraceCli, PicturePathOfAnyBytes) {
    ScratchDir dir;
    const std::string latin1 = dir.Write("d\xE9.png", Bytes(Data("default.render.png")));
    std::vector<std::string> args = Trace(Data("default.xml"), "default.render.png", {"--replace"});
    const CliResult plain = RunCli(args);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Only the path changes. The placement options were already taken from the original name, as
    // none are stored for the copy.
    args[2] = latin1;
    const CliResult bytes = RunCli(args);
    ASSERT_EQ(bytes.exitCode, 0) << bytes.err;
    EXPECT_EQ(bytes.out, plain.out);
}

// alpine.style.jpg is 1800 x 723 pixels, 8 columns per km from column 60 and 4 m per row, 200 m
// at row 523: two known points per axis, anywhere in the picture, place it as its fields do, for
// trace and for render alike.
TEST(TraceCli, ReferencePointsPlaceThePictureAsItsFieldsDo) {
    const std::string stage = Data("alpine.xml"), picture = Data("alpine.style.jpg");
    const CliResult fields = RunCli(Trace(stage, "alpine.style.jpg", {"--replace"}));
    ASSERT_EQ(fields.exitCode, 0) << fields.err;
    // Worked out from the scale above: column 1660 is (1660 - 60) / 8 = km 200, and row 173 is 200
    // + (523 - 173) * 4 = 1600 m. The second set uses points between pixels and names the larger
    // column first, so neither whole pixels nor their order may matter. Its values are exact in
    // binary, which allows the results to be compared for equality.
    const std::vector<std::vector<std::string>> references = {
        {"--x-ref", "60:0", "--x-ref", "1660:200", "--y-ref", "523:200", "--y-ref", "173:1600"},
        {"--x-ref", "1000.5:117.5625", "--x-ref", "200:17.5", "--y-ref", "400:692", "--y-ref", "100.25:1891"},
    };
    ScratchDir dir;
    // Uses EXPECT because ASSERT leaves with a bare return, which does not compile in a lambda
    // that returns an image.
    const auto render = [&](const std::string& out, std::vector<std::string> placement) {
        std::vector<std::string> args = {"render", stage, "-o", dir.Path(out), "--overlay", picture};
        args.insert(args.end(), placement.begin(), placement.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return QImage(QString::fromStdString(dir.Path(out)));
    };
    // The stored options are handed to render unchanged, so both commands must understand the same
    // placement fields.
    const QImage byFields = render("fields.png", Words(Bytes(Data("alpine.style.args"))));
    for (const std::vector<std::string>& placement : references) {
        std::vector<std::string> args = {"trace", stage, picture, "--replace"};
        args.insert(args.end(), placement.begin(), placement.end());
        const CliResult traced = RunCli(args);
        ASSERT_EQ(traced.exitCode, 0) << traced.err;
        EXPECT_EQ(traced.out, fields.out) << placement[1];
        EXPECT_EQ(render("references.png", placement), byFields) << placement[1];
    }
}

// The references read off the picture's own axis labels are said on standard error and place
// the picture as its known placement does; a picture whose labels give no scale names the axis
// and changes nothing.
TEST(TraceCli, AutoCalibrateReadsThePicturesOwnScale) {
    const std::string stage = Data("default.xml");
    const CliResult fields = RunCli(Trace(stage, "default.style.jpg", {"--replace"}));
    ASSERT_EQ(fields.exitCode, 0) << fields.err;
    // The stored placement is left out here, so the scale can come only from the labels.
    const CliResult read =
        RunCli({"trace", stage, Data("default.style.jpg"), "--replace", "--auto-calibrate", "--language", "1"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.err.rfind("references read off the picture: --x-ref ", 0), 0u) << read.err;
    // Only the number of sections is compared, which leaves room for slightly different lengths
    // and slopes when the scale is read off labels.
    EXPECT_EQ(Count(read.out, "<section length=\""), Count(fields.out, "<section length=\""));

    // Its scale labels stand on patches over the fill, one where the line starts: the line is
    // bridged under it, not traced down its side as a dip (the stage's own nine sections).
    const CliResult inside = RunCli({"trace", Data("finish.xml"), Data("finish.axes-inside.jpg"), "--replace",
                                     "--auto-calibrate", "--language", "1"});
    ASSERT_EQ(inside.exitCode, 0) << inside.err;
    EXPECT_EQ(Count(inside.out, "<section length=\""), 9) << inside.out;

    const CliResult refused =
        RunCli({"trace", stage, Data("rolling.style.jpg"), "--replace", "--auto-calibrate", "--language", "1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "Distance axis: fewer than three readable labels\n");
    EXPECT_EQ(refused.out, "");
}

TEST(TraceCli, BadInputChangesNothing) {
    ScratchDir dir;
    // Kept in memory as the reference for the check after each run. The rows can share one stage
    // file because a refused run may not change it.
    const std::string typed = Bytes(Data("default.xml"));
    const std::string stage = dir.Write("stage.xml", typed);
    QImage plain(300, 200, QImage::Format_RGB32);
    // One colour throughout, so there is no edge that could pass for a profile.
    plain.fill(qRgb(230, 230, 210));
    ASSERT_TRUE(plain.save(QString::fromStdString(dir.Path("plain.png"))));
    struct Row {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    const std::string jpeg = Bytes(Data("default.style.jpg"));
    const std::string cut = dir.Write("cut.jpg", jpeg.substr(0, jpeg.size() * 3 / 4));
    // Without --replace the traced line has to reach beyond the profile's end. This picture shows
    // the very stage being extended, so nothing is left to add. Two references in one column give
    // no distance scale, and row 401 is refused because the picture has only 400 rows.
    const std::vector<Row> rows = {
        {{"trace", stage, cut, "--in-place"},
         1,
         "Cannot read the picture '" + cut + "': Corrupt JPEG data: premature end of data segment\n"},
        {{"trace", stage, dir.Path("none.png"), "--in-place"},
         1,
         "Cannot read the picture '" + dir.Path("none.png") + "': no such file\n"},
        {{"trace", stage, dir.Path("plain.png"), "--in-place"}, 1, "Im Overlay-Bild ist kein Profil zu finden\n"},
        {Trace(stage, "default.render.png", {"--y-offset", "900", "--in-place"}), 1,
         "Das Overlay-Bild liegt außerhalb des Diagramms\n"},
        {Trace(stage, "default.render.png", {"--in-place"}), 1,
         "Die nachgezeichnete Linie reicht nicht über das Ende des Profils hinaus\n"},
        {Trace(stage, "default.render.png", {"--tolerance", "-5", "--replace", "--in-place"}), 1,
         "Die Toleranz muss eine Zahl von Metern sein, 0 oder mehr\n"},
        {Trace(stage, "default.render.png", {"--colour", "#FFFFFF", "--replace", "--in-place"}), 1,
         "Die Farbe des Profils hebt sich nicht vom Hintergrund des Overlay-Bilds ab\n"},
        {Trace(stage, "default.render.png", {"--stretch-x", "abc", "--replace", "--in-place"}), 1,
         "'abc' is not a valid floating point value\n"},
        {{"trace", stage, Data("default.render.png"), "--x-ref", "50:0", "--x-ref", "50:100", "--y-ref", "320:0",
          "--y-ref", "120:2000", "--language", "1", "--in-place"},
         1,
         "The two distance references lie in one picture column\n"},
        {{"trace", stage, Data("default.render.png"), "--x-ref", "50:0", "--x-ref", "350:100", "--y-ref", "320:0",
          "--y-ref", "401:2000", "--language", "1", "--in-place"},
         1,
         "Reference --y-ref 401:2000 lies outside the picture (1063 x 400 pixels)\n"},
        {{"trace", stage, Data("default.render.png"), "--x-ref", "50:0", "--x-ref", "350:100", "--y-ref", "320:0",
          "--y-ref", "120 2000", "--in-place"},
         1,
         "--y-ref: '120 2000' is not PY:M\n"},
    };
    for (const Row& row : rows) {
        const CliResult r = RunCli(row.args);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.err;
        EXPECT_EQ(r.err, row.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(dir.Read("stage.xml"), typed);
    }
    // These are caught as command-line errors, so they end with 2 and the usage text. A tolerance
    // of -5 is a number and fails above with 1, while "ten" is none and fails here. References
    // exclude the stored fields, and they need both axes: two for distance alone are not enough.
    for (const std::vector<std::string>& args :
         {Trace(stage, "default.render.png", {"--colour", "#12"}),
          Trace(stage, "default.render.png", {"--tolerance", "ten"}),
          Trace(stage, "default.render.png", {"--chart-height", "0"}), std::vector<std::string>{"trace", stage},
          // references in place of the fields, two of each
          Trace(stage, "default.render.png",
                {"--x-ref", "50:0", "--x-ref", "350:100", "--y-ref", "320:0", "--y-ref", "120:2000"}),
          std::vector<std::string>{"trace", stage, Data("default.render.png"), "--x-ref", "50:0", "--x-ref",
                                   "350:100"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("usage: qex-profiler-cli trace FILE.xml PICTURE"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace qex::test
