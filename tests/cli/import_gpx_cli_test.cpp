/*
 * Runs import-gpx on small tracks made up by the tests and compares the profile, the messages and
 * the exit status with exact texts. A track passes through reading, the choice of tracks,
 * elevations from the file or from height tiles, and the writing to standard output, to a file or
 * over the stage. kTrack and kTcxTrack hold the same three points, so both must give kImported.
 * Failures are told apart by status: 2 comes with the usage text, 1 with a message about the file
 * or value. The last tests cover line numbers in a re-encoded file and a bound on memory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cli_runner.h"

namespace qex::test {
namespace {

// Two kilometres due north from 46 N: up 50 m, then level; a waypoint just beyond the end.
const char* kTrack = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                     "<wpt lat=\"46.0185\" lon=\"7.0\"/>\n<trk><trkseg>\n"
                     "<trkpt lat=\"46.000\" lon=\"7.0\"><ele>100</ele></trkpt>\n"
                     "<trkpt lat=\"46.009\" lon=\"7.0\"><ele>150</ele></trkpt>\n"
                     "<trkpt lat=\"46.018\" lon=\"7.0\"><ele>150</ele></trkpt>\n</trkseg></trk>\n</gpx>\n";

// Has bare LF breaks, while the imported text has CR LF throughout. The start and the section are
// replaced by the track's; the checkpoint at the end of the profile stays at its end.
const char* kStage =
    "<stage>\n    <profile>\n        <start altitude=\"2000\" />\n"
    "        <section length=\"20\" slope=\"-8\" />\n        <checkpoint />\n    </profile>\n</stage>\n";

// 0.009 degrees of latitude are about 1000.4 m here, and a climb of 50 m over that is a slope of
// 5. Rounded to metres the points lie at 1.000 and 2.001 km, which leaves 1.001 for the second
// section.
const std::string kImported = "<stage>\r\n    <profile>\r\n        <start altitude=\"100\" />\r\n"
                              "        <section length=\"1\" slope=\"5\" />\r\n"
                              "        <section length=\"1.001\" slope=\"0\" />\r\n"
                              "        <checkpoint />\r\n    </profile>\r\n</stage>\r\n";

TEST(ImportGpxCli, WritesTheImportedProfileToStandardOutputAFileOrInPlace) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage), track = dir.Write("t.gpx", kTrack);
    const CliResult out = RunCli({"import-gpx", stage, track, "--smooth", "0", "--tolerance", "0"});
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_EQ(out.out, kImported);
    EXPECT_EQ(out.err, "");
    EXPECT_EQ(dir.Read("stage.xml"), kStage);

    const CliResult fresh =
        RunCli({"import-gpx", "-new", track, "--smooth", "0", "--waypoint-checkpoints", "-o", dir.Path("new.xml")});
    EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, "");
    EXPECT_EQ(dir.Read("new.xml"), kImported); // the waypoint becomes the checkpoint at the end

    // Comes after the runs that need the old stage, because it overwrites stage.xml.
    EXPECT_EQ(RunCli({"import-gpx", "--in-place", stage, track, "--smooth", "0"}).exitCode, 0);
    EXPECT_EQ(dir.Read("stage.xml"), kImported);

    // The ride split into two tracks 1 km apart: only the first by default, both with --track all
    // or --track 1 --track 2, the gap said.
    std::string two = kTrack;
    // Closes the first track before the last point and opens a second one for it. The first track
    // keeps the climb; the level kilometre then exists only as the gap between the tracks.
    two.replace(two.find("<trkpt lat=\"46.018\""), 0, "</trkseg></trk><trk><trkseg>");
    const std::string split = dir.Write("split.gpx", two);
    const CliResult first = RunCli({"import-gpx", "-new", split, "--smooth", "0"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // No level section may appear, since the second track was not asked for.
    EXPECT_EQ(first.out.find("slope=\"0\""), std::string::npos) << first.out;
    // Both spellings select the same two tracks and must give the same message and the level
    // section that bridges the gap.
    for (const std::vector<std::string>& tracks :
         {std::vector<std::string>{"--track", "all"}, {"--track", "1", "--track", "2"}}) {
        std::vector<std::string> args = {"import-gpx", "-new", split, "--smooth", "0"};
        args.insert(args.end(), tracks.begin(), tracks.end());
        const CliResult both = RunCli(args);
        EXPECT_EQ(both.exitCode, 0) << both.err;
        EXPECT_EQ(both.err, split + ": 1 gap joined by straight lines, the longest 1000 m\n");
        EXPECT_NE(both.out.find("slope=\"0\""), std::string::npos) << both.out;
    }
}

// kTrack as a training centre file.
const char* kTcxTrack =
    "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase "
    "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
    "<Activities><Activity Sport=\"Biking\"><Id>2024-06-01T08:00:00Z</Id><Lap><Track>\n"
    "<Trackpoint><Position><LatitudeDegrees>46.000</LatitudeDegrees><LongitudeDegrees>7.0</LongitudeDegrees></Position>"
    "<AltitudeMeters>100</AltitudeMeters></Trackpoint>\n"
    "<Trackpoint><Position><LatitudeDegrees>46.009</LatitudeDegrees><LongitudeDegrees>7.0</LongitudeDegrees></Position>"
    "<AltitudeMeters>150</AltitudeMeters></Trackpoint>\n"
    "<Trackpoint><Position><LatitudeDegrees>46.018</LatitudeDegrees><LongitudeDegrees>7.0</LongitudeDegrees></Position>"
    "<AltitudeMeters>150</AltitudeMeters></Trackpoint>\n"
    "</Track></Lap></Activity></Activities></TrainingCenterDatabase>\n";

TEST(ImportGpxCli, ATrainingCentreFileIsKnownByItsContentWhateverItsName) {
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage);
    // The name ride.gpx even claims the other format, so a choice made by extension would fail
    // here.
    for (const char* name : {"ride.tcx", "ride.gpx", "ride.txt"}) {
        const CliResult out =
            RunCli({"import-gpx", stage, dir.Write(name, kTcxTrack), "--smooth", "0", "--tolerance", "0"});
        EXPECT_EQ(out.exitCode, 0) << out.err;
        EXPECT_EQ(out.out, kImported) << name;
    }
}

// A height tile of 3 arc-seconds, level at 1000 m.
std::string LevelTile() {
    std::string tile;
    // Each post takes two bytes, the high one first: 0x03E8 is 3 * 256 + 232 = 1000. The tile has
    // 1201 x 1201 posts and so 2884802 bytes.
    for (int post = 0; post < 1201 * 1201; ++post) tile += "\x03\xE8";
    return tile;
}

TEST(ImportGpxCli, ElevationsFromHeightTilesAsTheSourceAsks) {
    ScratchDir dir;
    const std::string tiles = dir.Path("dem");
    std::filesystem::create_directory(tiles);
    // A tile is named after its south-west corner, so this one covers 46 to 47 N and 7 to 8 E, and
    // with it all three points of the track.
    dir.Write("dem/N46E007.hgt", LevelTile());
    // The elevations are erased one by one. "150" is listed twice because each pass removes only
    // the first match that is still there.
    std::string without = kTrack;
    for (const char* ele : {"<ele>100</ele>", "<ele>150</ele>", "<ele>150</ele>"})
        without.erase(without.find(ele), std::string(ele).size());
    const std::string noEle = dir.Write("noele.gpx", without), track = dir.Write("t.gpx", kTrack);
    struct Case {
        std::vector<std::string> args;
        std::string start, err;
    };
    // Tiles alone only fill in what the track lacks: the track without elevations starts at 1000,
    // the one with them keeps its 100 and gives no message. "--elevation track" also keeps the
    // track's own values, and "--elevation dem" takes all three from the tiles.
    const Case cases[] = {
        {{noEle, "--dem", tiles}, "1000", noEle + ": 3 points took their elevation from the terrain model\n"},
        {{track, "--dem", tiles}, "100", ""},
        {{track, "--dem", tiles, "--elevation", "track"}, "100", ""},
        {{track, "--dem", tiles, "--elevation", "dem"},
         "1000",
         track + ": 3 points took their elevation from the terrain model\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"import-gpx", "-new"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_NE(r.out.find("<start altitude=\"" + c.start + "\" />"), std::string::npos) << r.out;
    }
}

TEST(ImportGpxCli, BadTracksAndArgumentsChangeNothing) {
    // An empty err with status 1 means that the text is not compared; with status 2 the start of
    // the usage text is checked instead.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    ScratchDir dir;
    const std::string stage = dir.Write("stage.xml", kStage);
    const std::string bad =
        dir.Write("bad.gpx", "<gpx>\n<trk><trkseg><trkpt lat=\"91\" lon=\"0\"/></trkseg></trk></gpx>");
    // Two points without elevations at 1 N, 1 to 1.1 E. They fall into N01E001, the tile that is
    // cut short below, so the same track serves the cases with and without tiles.
    const std::string noEle =
        dir.Write("noele.gpx", "<gpx><rte><rtept lat=\"1\" lon=\"1\"/><rtept lat=\"1\" lon=\"1.1\"/></rte></gpx>");
    // A trackpoint with a time and an altitude but no position, as recorded indoors: the file is
    // well formed and still gives no track.
    const std::string unplaced =
        dir.Write("indoor.tcx", "<TrainingCenterDatabase><Activities><Activity><Lap><Track><Trackpoint><Time>t</Time>"
                                "<AltitudeMeters>5</AltitudeMeters></Trackpoint></Track></Lap></Activity></Activities>"
                                "</TrainingCenterDatabase>");
    const std::string tiles = dir.Path("dem");
    std::filesystem::create_directory(tiles);
    // One byte less than the 2 * 1201 * 1201 = 2884802 of a whole tile, so it matches neither
    // accepted size.
    const std::string cut = dir.Write("dem/N01E001.hgt", std::string(2 * 1201 * 1201 - 1, '\0'));
    // The cases with a faulty --tolerance or --smooth use the bad track on purpose: the message
    // must be about the option, so its value has to be checked before the track's latitude of 91
    // is reported. "--track 0" can be refused as an argument and ends with 2, while "--track 2" is
    // wrong only for a file that holds a single route and ends with 1.
    const Case cases[] = {
        {{"import-gpx", "--in-place", stage, bad}, 1, bad + ": line 2: latitude 91 is out of range\n"},
        {{"import-gpx", "--in-place", stage, noEle, "--dem", dir.Path("none")},
         1,
         dir.Path("none") + ": there is no such folder\n"},
        {{"import-gpx", "--in-place", stage, noEle, "--dem", tiles},
         1,
         cut +
             ": a height tile of 1201 x 1201 or 3601 x 3601 posts has 2884802 or 25934402 bytes, this file 2884801\n"},
        {{"import-gpx", stage,
          dir.Write("far.gpx", "<gpx><rte><rtept lat=\"2\" lon=\"1\"/><rtept lat=\"2\" lon=\"1.1\"/></rte></gpx>"),
          "--dem", tiles, "-o", dir.Path("out.xml")},
         1,
         "N02E001.hgt is not in " + tiles + "\n"},
        {{"import-gpx", stage, noEle, "--elevation", "dem"}, 2, ""},
        {{"import-gpx", stage, noEle, "--dem", tiles, "--elevation", "srtm"}, 2, ""},
        {{"import-gpx", stage, noEle, "--dem"}, 2, ""},
        {{"import-gpx", "--in-place", stage, unplaced}, 1, unplaced + ": no trackpoint of the file has a position\n"},
        {{"import-gpx", stage, unplaced, "-o", dir.Path("out.xml")},
         1,
         unplaced + ": no trackpoint of the file has a position\n"},
        {{"import-gpx", stage, noEle, "-o", dir.Path("out.xml")},
         1,
         noEle + ": no point of the track has an elevation\n"},
        {{"import-gpx", stage, dir.Path("missing.gpx"), "-o", dir.Path("out.xml")}, 1, ""},
        {{"import-gpx", stage}, 2, ""},
        {{"import-gpx", "-new", bad, "--in-place"}, 2, ""},
        {{"import-gpx", stage, bad, "--tolerance", "5 m"}, 1, "--tolerance: '5 m' is not a number of 0 or more\n"},
        {{"import-gpx", stage, bad, "--tolerance", "nan"}, 1, "--tolerance: 'nan' is not a number of 0 or more\n"},
        {{"import-gpx", stage, bad, "--tolerance", "-5"}, 1, "--tolerance: '-5' is not a number of 0 or more\n"},
        {{"import-gpx", stage, bad, "--smooth", "inf"}, 1, "--smooth: 'inf' is not a number of 0 or more\n"},
        {{"import-gpx", stage, bad, "--smooth"}, 2, ""},
        {{"import-gpx", stage, noEle, "--track", "0"}, 2, ""},
        {{"import-gpx", stage, noEle, "--track", "all", "--track", "1"}, 2, ""},
        {{"import-gpx", stage, noEle, "--track", "2"},
         1,
         noEle + ": there is no track 2 (the file holds 1 tracks and routes)\n"},
    };
    // All cases share one folder and one stage, so a run that wrote in spite of its error would
    // show in the checks after the loop.
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << r.err;
        // Only the first words of the usage text are compared, so its list of options can grow
        // without a change here.
        if (c.exitCode == 2) {
            EXPECT_EQ(r.err.rfind("usage: qex-profiler-cli import-gpx", 0), 0u) << r.err;
        } else if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(dir.Read("stage.xml"), kStage);
    EXPECT_EQ(dir.Read("out.xml"), "");
}

// The fault of a file in another encoding than UTF-8 is found at an offset into the reader's
// UTF-8 copy, which lies far beyond the file's end when the file holds many letters that take
// more bytes there.
TEST(ImportGpxCli, AFaultAfterLongLatin1TextIsReportedOnItsLine) {
    ScratchDir dir;
    // Each of the 8000000 letters is one byte in the file and two in UTF-8, so the converted copy
    // is about 8 MB longer than the file. Looking up the fault's offset in the file's own bytes
    // would run past the end.
    const std::string track = dir.Write(
        "latin1.gpx", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                      "<metadata><desc>" +
                          std::string(8000000, '\xe9') +
                          "</desc></metadata>\n<trk><trkseg>\n<trkpt lat=\"1\" lon=\"1\"/>\n"
                          "<trkpt lat=\"x\" lon=\"1\"/>\n</trkseg></trk></gpx>\n");
    const CliResult r = RunCli({"import-gpx", "-new", track});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, track + ": line 6: latitude 'x' is not a number\n");
    EXPECT_EQ(r.out, "");
}

// 500000 points as receivers write them, read and imported within the stated bound (8 times
// the file's size) and the program's own few MB; a fault at the end is reported within it too,
// the tree of the file never held twice.
TEST(ImportGpxCli, ATrackIsImportedWithinEightTimesItsSizeOfMemory) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's shadow memory needs an unlimited address space";
    ScratchDir dir;
    std::string points = "<gpx>\n<trk><trkseg>\n";
    char point[80];
    // Point 1234 becomes latitude 46.0234, longitude 7.0001 and elevation 1034. A line has 57 or
    // 58 characters, which fits the buffer of 80 and makes a file of about 28.6 MB.
    for (int i = 0; i < 500000; ++i) {
        std::snprintf(point, sizeof point, "<trkpt lat=\"%.4f\" lon=\"%.4f\"><ele>%d</ele></trkpt>\n",
                      46 + (i % 1000) * 1e-4, 7 + (i / 1000) * 1e-4, 500 + i % 700);
        points += point;
    }
    const std::string good = dir.Write("good.gpx", points + "</trkseg></trk></gpx>\n");
    const std::string bad = dir.Write("bad.gpx", points + "<trkpt lat=\"x\" lon=\"1\"/></trkseg></trk></gpx>\n");
    // ulimit -v counts in units of 1024 bytes, hence the division; 16 * 1024 of them are the 16 MB
    // granted to the program itself. The bound covers the whole address space, mapped libraries
    // and files included, not just what is in use.
    const std::string limit = "ulimit -v " + std::to_string(8 * points.size() / 1024 + 16 * 1024) + "; ";

    const CliResult imported = RunCli({"import-gpx", "-new", good, "-o", dir.Path("new.xml")}, limit);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(dir.Read("new.xml").find("<section length="), std::string::npos);
    // The fault stands behind all the good points, so the whole file has been taken in by the time
    // it is found, and finding its line has to fit into the same limit.
    const CliResult refused = RunCli({"import-gpx", "-new", bad}, limit);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, bad + ": line 500003: latitude 'x' is not a number\n");
}

} // namespace
} // namespace qex::test
