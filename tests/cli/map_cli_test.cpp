/*
 * Runs the align-checkpoints and render-map commands on small generated stage documents and
 * compares exit codes, output streams and written files with expected values. Stage builds a 100
 * km profile with checkpoint tags at chosen sections and appends a route block. The same function
 * builds the expected result of an alignment, so that check is byte for byte. Places on the
 * profile and on the route correspond by their share of the total length, which is where the
 * expected sections and cursor pixels come from. Files live in a ScratchDir, so arguments that
 * hold a path are put together after it exists.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include "cli_runner.h"

namespace qex::test {
namespace {

// Ten 10 km sections with a checkpoint tag in front of each index in tagsBefore, then route.
std::string Stage(const std::vector<int>& tagsBefore, const std::string& route) {
    std::string s = "<profile>\r\n  <start altitude=\"100\" />\r\n";
    for (int i = 0; i < 10; ++i) {
        // The order of tagsBefore does not matter. An index given twice writes two tags, and one
        // outside 0 to 9 writes none, so no tag can follow the last section.
        for (int t : tagsBefore)
            if (t == i) s += "  <checkpoint />\r\n";
        s += "  <section length=\"10\" slope=\"1\" />\r\n";
    }
    return s + "</profile>\r\n" + route;
}

// An L of 150 map units: 100 along x, then 50 up y, with a marker at 30 and one at 70.
const char* const kRoute = "<top>\r\n<p x=\"0\" y=\"0\" />\r\n<p x=\"30\" y=\"0\" />\r\n<checkpoint />\r\n"
                           "<p x=\"70\" y=\"0\" />\r\n<checkpoint />\r\n<p x=\"100\" y=\"0\" />\r\n"
                           "<p x=\"100\" y=\"50\" />\r\n</top>\r\n<isolated_buildings>\r\n<b x=\"50\" y=\"40\" />\r\n"
                           "</isolated_buildings>\r\n";

// Any failure of stat counts as absent, not just a missing name. The buffer needs the word struct
// because the function stat hides the type of the same name.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The second marker, at 46.7 km, is nearer to the section boundary at 50 km than to the one at 40,
// so its tag goes in front of index 5. Tags and markers pair up in order: {1, 3, 8} becomes {2, 5,
// 8}, the third tag having no marker to move to. A difference in number is told on standard error,
// yet the exit code stays 0.
TEST(AlignCheckpointsCli, WritesTheAlignedStageAndTellsOfADifference) {
    struct Case {
        std::vector<std::string> options;
        std::vector<int> tags, want;
        std::string err;
    };
    const Case cases[] = {
        // markers 30 and 70 map units along a route of 150: 20 km and 46.7 km, sections 2 and 5
        {{"-o", "OUT"}, {1, 2}, {2, 5}, ""},
        {{"--in-place"}, {1, 2}, {2, 5}, ""},
        {{"-o", "OUT"},
         {1},
         {2},
         "Checkpoint-Tags im Profil: 1, Checkpoints auf der Strecke: 2; 1 Checkpoints ohne Tag\n"},
        {{"-o", "OUT", "--add-missing"},
         {1},
         {2, 5},
         "Checkpoint-Tags im Profil: 1, Checkpoints auf der Strecke: 2; 1 Tags hinzugefügt\n"},
        {{"-o", "OUT", "--language", "1"},
         {1, 3, 8},
         {2, 5, 8},
         "Checkpoint tags in the profile: 3, checkpoints on the route: 2; the other tags stay where they are\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[0] + (c.options.size() > 2 ? " " + c.options[2] : ""));
        ScratchDir dir;
        const std::string file = dir.Write("stage.xml", Stage(c.tags, kRoute));
        std::vector<std::string> args{"align-checkpoints", file};
        // OUT stands in the table for a path that is known only once this case's ScratchDir
        // exists.
        for (const std::string& o : c.options) args.push_back(o == "OUT" ? dir.Path("out.xml") : o);
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        const bool inPlace = c.options[0] == "--in-place";
        // Comparing with a freshly built document also pins what must stay as it was: line ends,
        // sections and the route block.
        EXPECT_EQ(dir.Read(inPlace ? "stage.xml" : "out.xml"), Stage(c.want, kRoute));
    }
}

TEST(AlignCheckpointsCli, BadInputExitsWithItsMessageAndWritesNothing) {
    struct Case {
        std::string route;
        std::string err;
    };
    // The third route has two points but no length, so a marker has no share of it to be placed
    // by.
    const Case cases[] = {
        {"", "Das Dokument enthält keinen Block <top>"},
        {"<top><p x=\"1\" y=\"1\" /><checkpoint /></top>", "Die Strecke im Block <top> hat weniger als zwei Punkte"},
        {"<top><p x=\"1\" y=\"1\" /><checkpoint /><p x=\"1\" y=\"1\" /></top>",
         "Alle Punkte der Strecke liegen an derselben Stelle"},
        {"<top><p x=\"1\" y=\"1\" /><checkpoint /><p x=\"-nan\" y=\"1\" /></top>",
         "Strecke nur bis Zeile 15 gelesen: '-nan' ist keine Zahl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        ScratchDir dir;
        const std::string stage = Stage({1}, c.route);
        const std::string file = dir.Write("stage.xml", stage);
        // The runs share one input file, which works because a refused run must leave stage.xml as
        // it was, --in-place included.
        for (const std::vector<std::string>& output :
             {std::vector<std::string>{"-o", dir.Path("out.xml")}, std::vector<std::string>{"--in-place"}}) {
            std::vector<std::string> args{"align-checkpoints", file, "--add-missing"};
            args.insert(args.end(), output.begin(), output.end());
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, c.err + "\n");
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(Exists(dir.Path("out.xml")));
            EXPECT_EQ(dir.Read("stage.xml"), stage);
        }
        // a place for the result is required
        EXPECT_EQ(RunCli({"align-checkpoints", file}).exitCode, 2);
    }
}

// Forces alpha to 0xff, as qRgb does, so that a comparison tests the colour alone whatever alpha
// the picture file carries.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }

// The size leaves 200 x 100 pixels inside the margins for a route of 100 x 50 units. A map point
// (x, y) therefore lands at (12 + 2x, 112 - 2y): the building at (50, 40) at (112, 32), the finish
// at (212, 12).
TEST(RenderMapCli, DrawsTheRouteFittedWithYUpwardOrFlipped) {
    ScratchDir dir;
    const std::string file = dir.Write("stage.xml", Stage({1}, kRoute));
    // 224 x 124 with a margin of 12: two pixels a map unit; (0, 0) lands at (12, 112)
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        std::vector<std::string> args{"render-map", file,      "-o",          dir.Path("m.png"),
                                      "--size",     "224x124", "--cursor-km", "50"};
        if (flip) args.push_back("--flip-y");
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
        const QImage image(QString::fromStdString(dir.Path("m.png")));
        // A picture that failed to load is null and has size 0 x 0, so this stops the test before
        // any pixel is read.
        ASSERT_EQ(image.size(), QSize(224, 124));
        const auto y = [&](int up) { return flip ? 124 - up : up; }; // pixel rows of y = 0 and y = 50 swap
        EXPECT_EQ(At(image, 12, y(112)), qRgb(0, 128, 0));           // start
        EXPECT_EQ(At(image, 212, y(12)), qRgb(0, 0, 0));             // finish
        EXPECT_EQ(At(image, 72, y(112)), qRgb(255, 0, 0));           // the first marker, at x = 30
        EXPECT_EQ(At(image, 50, y(112)), qRgb(0, 0, 160));           // the route
        EXPECT_EQ(At(image, 112, y(32)), qRgb(150, 150, 150));       // the building at (50, 40)
        EXPECT_EQ(At(image, 112, y(62)), qRgb(255, 255, 255));
        // 50 of 100 km: 75 map units along, at (75, 0); the ring's top runs 7 px above it
        const QRgb ring = At(image, 162, flip ? 19 : 105);
        // Bounds instead of an exact colour accept a ring pixel blended with its neighbours. They
        // still reject the white ground, whose blue is 255, and the route, whose red is 0.
        EXPECT_GT(qRed(ring), 90);
        EXPECT_LT(qBlue(ring), 90);
        EXPECT_EQ(At(image, 162, y(112)), qRgb(128, 0, 0));
    }
}

TEST(RenderMapCli, SvgHoldsTheRouteAsOnePolylineOfItsPoints) {
    ScratchDir dir;
    const std::string file = dir.Write("stage.xml", Stage({1}, kRoute));
    const CliResult r = RunCli({"render-map", file, "-o", dir.Path("m.svg"), "--size", "224x124"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QXmlStreamReader xml(QByteArray::fromStdString(dir.Read("m.svg")));
    QStringList polylines;
    // readNextStartElement also returns false at an end tag, so atEnd decides when the document is
    // over. It turns true on malformed XML as well, which keeps the loop finite.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("polyline"))
            polylines << xml.attributes().value(QLatin1String("points")).toString().simplified();
        if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
            EXPECT_EQ(xml.attributes().value(QLatin1String("width")), QLatin1String("224px"));
        }
        if (!xml.isStartElement()) xml.readNext();
    }
    // Has to stop the test on failure, since the next check indexes the list.
    ASSERT_EQ(polylines.size(), 1);
    // The five points by the same scale as in the PNG test, for example (70, 0) at 12 + 140 = 152.
    // The markers between them must not split the line.
    EXPECT_EQ(polylines[0], QStringLiteral("12,112 72,112 152,112 212,112 212,12"));
}

TEST(RenderMapCli, BadInputExitsWithItsMessageAndWritesNothing) {
    struct Case {
        std::string route;
        std::vector<std::string> extra;
        std::string err; // after "FILE: "
    };
    // In the third route the y of "1,0" counts as 1, which puts both points in one place. It is
    // not refused as a non-number the way inf is.
    const Case cases[] = {
        {"", {}, "Das Dokument enthält keinen Block <top>"},
        {"<top><p x=\"1\" y=\"1\" /></top>", {}, "Die Strecke im Block <top> hat weniger als zwei Punkte"},
        {"<top><p x=\"1\" y=\"1\" /><p x=\"1\" y=\"1,0\" /></top>",
         {},
         "Alle Punkte der Strecke liegen an derselben Stelle"},
        {"<top><p x=\"1\" y=\"1\" /><p x=\"inf\" y=\"1\" /></top>",
         {},
         "Strecke nur bis Zeile 15 gelesen: 'inf' ist keine Zahl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        ScratchDir dir;
        const std::string file = dir.Write("stage.xml", Stage({1}, c.route));
        const CliResult r = RunCli({"render-map", file, "-o", dir.Path("m.png")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, file + ": " + c.err + "\n");
        EXPECT_FALSE(Exists(dir.Path("m.png")));
    }
    ScratchDir dir;
    const std::string file = dir.Write("stage.xml", Stage({1}, kRoute));
    // With a sound route the fault lies in an option, so the message comes without the file name
    // in front.
    const CliResult r = RunCli({"render-map", file, "-o", dir.Path("m.png"), "--cursor-km", "x1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "'x1' is not a valid floating point value\n");
    EXPECT_FALSE(Exists(dir.Path("m.png")));
}

} // namespace
} // namespace qex::test
