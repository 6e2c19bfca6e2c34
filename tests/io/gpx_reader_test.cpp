/*
 * Checks how GPX text becomes a list of track points and a list of waypoints, and which message a
 * bad file gets. Most tests hand text straight to ParseGpx, with a file name that serves for the
 * messages; the last one uses ReadGpx on real files to cover the size limit and a missing file.
 */
#include "io/gpx_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "model/extended.h"
#include "temp_folder.h"

namespace qex {
namespace {

std::string Gpx(const std::string& body, const std::string& version = "1.1") {
    return "<?xml version=\"1.0\"?>\n<gpx version=\"" + version + "\" creator=\"t\">\n" + body + "</gpx>\n";
}

// Points of both tracks and their segments must join into one list in file order, while the route
// is left out because a track exists. The values also cover CDATA, a comment and spaces around a
// number, the exponent form 7e2 = 700, and the limits 90 and 180, which are still in range.
TEST(ReadGpx, TrackPointsOfEverySegmentAndTrackInOrderWaypointsApart) {
    const GpxContent gpx = ParseGpx(
        Gpx("<wpt lat=\"1\" lon=\"2\"><name>a</name></wpt>\n"
            "<trk><trkseg><trkpt lat=\"10\" lon=\"20\"><ele><![CDATA[100.5]]></ele></trkpt>\n"
            "<trkpt lat=\"11\" lon=\"21\"/></trkseg>\n"
            "<trkseg><trkpt lat=\"-12.5\" lon=\"-179.5\"><ele><!-- barometric --> 7e2 </ele></trkpt></trkseg></trk>\n"
            "<rte><rtept lat=\"50\" lon=\"50\"/><rtept lat=\"51\" lon=\"51\"/></rte>\n"
            "<trk><trkseg><trkpt lat=\"90\" lon=\"180\"><ele>-3</ele></trkpt></trkseg></trk>\n",
            "1.0"),
        "a.gpx");
    ASSERT_EQ(gpx.track.size(), 4u);
    const double lats[] = {10, 11, -12.5, 90}, lons[] = {20, 21, -179.5, 180}, eles[] = {100.5, NAN, 700, -3};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(gpx.track[i].latitude, lats[i]);
        EXPECT_EQ(gpx.track[i].longitude, lons[i]);
        // A point without an elevation holds NaN, which is unequal even to itself, so EXPECT_EQ
        // could not check it.
        if (std::isnan(eles[i])) {
            EXPECT_TRUE(std::isnan(gpx.track[i].elevation));
        } else {
            EXPECT_EQ(gpx.track[i].elevation, eles[i]);
        }
    }
    ASSERT_EQ(gpx.waypoints.size(), 1u);
    EXPECT_EQ(gpx.waypoints[0].latitude, 1);
}

TEST(ReadGpx, WithoutATrackTheFirstRouteAndPrefixedNamesCount) {
    const GpxContent gpx =
        ParseGpx("<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\">"
                 "<g:rte><g:rtept lat=\"1\" lon=\"1\"><g:ele>5</g:ele></g:rtept><g:rtept lat=\"2\" lon=\"2\"/></g:rte>"
                 "<g:rte><g:rtept lat=\"3\" lon=\"3\"/></g:rte></g:gpx>",
                 "r.gpx");
    // Two points, not three: the second route is not appended to the first.
    ASSERT_EQ(gpx.track.size(), 2u);
    EXPECT_EQ(gpx.track[0].elevation, 5);
    EXPECT_EQ(gpx.track[1].latitude, 2);
}

TEST(ReadGpx, BadFilesAreRefusedNamingTheFileTheLineAndTheReason) {
    // Two valid points, so that a case fails for its own bad value and not for having a single
    // point.
    const std::string two = "<trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"1\" lon=\"2\"/>";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"not XML", "GPS track\nlat 47 lon 8\n", "bad.gpx: line 3: not XML: "},
        {"broken XML", Gpx("<trk><trkseg>\n<trkpt lat=\"1\" lon=\"1\">\n</trk>"), "bad.gpx: line 5: not XML: "},
        {"empty", "", "bad.gpx: line 1: not XML: "},
        {"other XML", "<kml><Placemark/></kml>", "bad.gpx: not a GPX file"},
        {"nothing", Gpx("<wpt lat=\"1\" lon=\"1\"/>"), "bad.gpx: the file holds no track and no route"},
        {"empty track", Gpx("<trk><trkseg/></trk>"), "bad.gpx: the file holds no track and no route"},
        {"one point", Gpx("<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk>"),
         "bad.gpx: the track has only one point"},
        {"latitude", Gpx("<trk><trkseg>" + two + "\n<trkpt lat=\"90.5\" lon=\"1\"/></trkseg></trk>"),
         "bad.gpx: line 4: latitude 90.5 is out of range"},
        {"longitude", Gpx("<trk><trkseg>\n<trkpt lat=\"1\" lon=\"-181\"/>" + two + "</trkseg></trk>"),
         "bad.gpx: line 4: longitude -181 is out of range"},
        {"no longitude", Gpx("<trk><trkseg>\n<trkpt lat=\"1\"/>" + two + "</trkseg></trk>"),
         "bad.gpx: line 4: the point has no lon"},
        {"comma", Gpx("<trk><trkseg>\n<trkpt lat=\"47,5\" lon=\"1\"/>" + two + "</trkseg></trk>"),
         "bad.gpx: line 4: latitude '47,5' is not a number"},
        {"nan", Gpx("<trk><trkseg>\n<trkpt lat=\"nan\" lon=\"1\"/>" + two + "</trkseg></trk>"),
         "bad.gpx: line 4: latitude 'nan' is not a number"},
        {"elevation",
         Gpx("<trk><trkseg>" + two + "\n<trkpt lat=\"1\" lon=\"1\">\n<ele>12 m</ele></trkpt></trkseg></trk>"),
         "bad.gpx: line 5: elevation '12 m' is not a number"},
        {"waypoint", Gpx("<wpt lat=\"x\" lon=\"1\"/><trk><trkseg>" + two + "</trkseg></trk>"),
         "bad.gpx: line 3: latitude 'x' is not a number"},
    };
    for (const Case& c : cases) {
        try {
            ParseGpx(c.text, "bad.gpx");
            ADD_FAILURE() << c.what;
        } catch (const Error& e) {
            // Compares the start of the message, since the XML parser's own wording follows "not
            // XML: ".
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.what << ": " << e.what();
        }
    }
}

TEST(ReadGpx, AFileTooLargeIsRefusedBeforeItIsReadAndAMissingOneNamed) {
    test::TempFolder folder;
    const std::string big = folder.path() + "big.gpx";
    // The temporary stream is closed at the end of the statement, so its bytes are in the file
    // before the resize.
    std::ofstream(big) << "<gpx>";
    // 200 << 20 is 209715200 bytes, well over the limit of 150 MB. Had the content been parsed,
    // the unclosed gpx element would have given an XML error instead.
    std::filesystem::resize_file(big, 200u << 20); // sparse: nothing is written
    try {
        ReadGpx(big);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), big + ": the file is larger than 150 MB");
    }
    const std::string missing = folder.path() + "missing.gpx";
    try {
        ReadGpx(missing);
        ADD_FAILURE();
    } catch (const Error& e) {
        // Just the path is looked for, which leaves the wording of the reason open.
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace qex
