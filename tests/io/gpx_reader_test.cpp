/*
 * Checks the reading of GPX and TCX text into tracks, routes and waypoints, and the exact messages
 * for files that are refused. Small helpers wrap a body in the header of either format, so the
 * line numbers in the expected messages follow from how the body is laid out. Most tests call
 * ParseGpx on text in memory; ReadGpx is used where a file on disk matters. Further tests cover
 * line counting in several encodings, unusual ways to write a number, and the bounds on memory and
 * file size.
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

TEST(ReadGpx, TracksAndRoutesInTheFilesOrderTheirSegmentsJoinedWaypointsApart) {
    // The elevations come in three guises: in a CDATA section, after a comment with spaces and an
    // exponent, and as a plain negative number.
    const GpxContent gpx = ParseGpx(
        Gpx("<wpt lat=\"1\" lon=\"2\"><name>a</name></wpt>\n"
            "<trk><name>ride &amp; more</name><trkseg><trkpt lat=\"10\" lon=\"20\"><ele><![CDATA[100.5]]></ele>"
            "<time>2024-06-01T08:00:00Z</time></trkpt>\n<trkpt lat=\"11\" lon=\"21\"/></trkseg>\n"
            "<trkseg/><trkseg><trkpt lat=\"-12.5\" lon=\"-179.5\"><ele><!-- barometric --> 7e2 </ele></trkpt></trkseg></trk>\n"
            "<rte><rtept lat=\"50\" lon=\"50\"/><rtept lat=\"51\" lon=\"51\"/></rte>\n"
            "<trk><trkseg><trkpt lat=\"90\" lon=\"180\"><ele>-3</ele></trkpt></trkseg></trk>\n",
            "1.0"),
        "a.gpx");
    ASSERT_EQ(gpx.tracks.size(), 3u);
    const GpsTrack& ride = gpx.tracks[0];
    EXPECT_EQ(ride.name, "ride & more");
    EXPECT_EQ(ride.time, "2024-06-01T08:00:00Z");
    EXPECT_FALSE(ride.route);
    // Lists the index of the first point of each later segment; the first segment's 0 is left out
    // and the empty segment adds nothing. The first segment has two points, so the next one with
    // points starts at 2.
    EXPECT_EQ(ride.segmentStarts, std::vector<std::size_t>{2});
    ASSERT_EQ(ride.points.size(), 3u);
    // NAN stands for the point without an elevation. NaN is unequal even to itself, so that case
    // needs isnan instead of EXPECT_EQ.
    const double lats[] = {10, 11, -12.5}, lons[] = {20, 21, -179.5}, eles[] = {100.5, NAN, 700};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ride.points[i].latitude, lats[i]);
        EXPECT_EQ(ride.points[i].longitude, lons[i]);
        if (std::isnan(eles[i])) {
            EXPECT_TRUE(std::isnan(ride.points[i].elevation));
        } else {
            EXPECT_EQ(ride.points[i].elevation, eles[i]);
        }
    }
    EXPECT_TRUE(gpx.tracks[1].route);
    EXPECT_EQ(gpx.tracks[1].points.size(), 2u);
    // A track of a single point is kept here, next to longer ones; on its own it would make the
    // file be refused.
    EXPECT_EQ(gpx.tracks[2].points.size(), 1u);
    EXPECT_EQ(gpx.tracks[2].points[0].elevation, -3);
    ASSERT_EQ(gpx.waypoints.size(), 1u);
    EXPECT_EQ(gpx.waypoints[0].latitude, 1);
}

TEST(ReadGpx, RoutesAndPrefixedNamesCount) {
    // The same elements under a namespace prefix: names must be matched without the "g:".
    const GpxContent gpx =
        ParseGpx("<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\">"
                 "<g:rte><g:rtept lat=\"1\" lon=\"1\"><g:ele>5</g:ele></g:rtept><g:rtept lat=\"2\" lon=\"2\"/></g:rte>"
                 "<g:rte><g:rtept lat=\"3\" lon=\"3\"/></g:rte></g:gpx>",
                 "r.gpx");
    ASSERT_EQ(gpx.tracks.size(), 2u);
    ASSERT_EQ(gpx.tracks[0].points.size(), 2u);
    EXPECT_EQ(gpx.tracks[0].points[0].elevation, 5);
    EXPECT_EQ(gpx.tracks[0].points[1].latitude, 2);
}

TEST(ReadGpx, BadFilesAreRefusedNamingTheFileTheLineAndTheReason) {
    // Two good points, so that a row fails for the fault it shows and not because the track is too
    // short.
    const std::string two = "<trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"1\" lon=\"2\"/>";
    struct Case {
        // Names the row when a test fails; the message alone would not tell some of them apart.
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"not XML", "GPS track\nlat 47 lon 8\n", "bad.gpx: line 2: not XML: "}, // found at the last byte
        {"broken XML", Gpx("<trk><trkseg>\n<trkpt lat=\"1\" lon=\"1\">\n</trk>"), "bad.gpx: line 5: not XML: "},
        {"empty", "", "bad.gpx: line 1: not XML: "},
        {"other XML", "<kml><Placemark/></kml>", "bad.gpx: not a GPX or TCX file"},
        {"nothing", Gpx("<wpt lat=\"1\" lon=\"1\"/>"), "bad.gpx: the file holds no track and no route"},
        {"empty track", Gpx("<trk><trkseg/></trk>"), "bad.gpx: the file holds no track and no route"},
        {"one point", Gpx("<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk><rte/>"),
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
            // Compares just the beginning, because the rows for broken XML end where the parser's
            // own wording would follow.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.what << ": " << e.what();
        }
    }
}

std::string Tcx(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase "
           "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n" +
           body + "</TrainingCenterDatabase>\n";
}

// Ends with a line break, so each trackpoint fills one line and the tests can count lines by
// points. The text in more goes in after the position.
std::string Trackpoint(const std::string& lat, const std::string& lon, const std::string& more = "") {
    return "<Trackpoint><Position><LatitudeDegrees>" + lat + "</LatitudeDegrees><LongitudeDegrees>" + lon +
           "</LongitudeDegrees></Position>" + more + "</Trackpoint>\n";
}

TEST(ReadTcx, ActivitiesAndCoursesAreTracksTheirLapsSegmentsPointsWithoutPositionLeftOut) {
    // One activity of two laps and one course. The first trackpoint has a time and a heart rate
    // but no position, so it has to be dropped.
    const GpxContent tcx = ParseGpx(
        Tcx("<Activities><Activity Sport=\"Biking\"><Id>2024-06-01T08:00:00Z</Id>\n"
            "<Lap StartTime=\"2024-06-01T08:00:00Z\"><Track>"
            "<Trackpoint><Time>2024-06-01T07:59:59Z</Time><HeartRateBpm><Value>90</Value></HeartRateBpm></Trackpoint>" +
            Trackpoint("45.5", "6.5", "<Time>2024-06-01T08:00:00Z</Time><AltitudeMeters>1200.5</AltitudeMeters>") +
            Trackpoint("45.6", "6.6") + "</Track></Lap>\n<Lap><Track>" +
            Trackpoint("-45.7", "-6.7", "<AltitudeMeters> 7e2 </AltitudeMeters>") +
            "</Track></Lap></Activity></Activities>\n"
            "<Courses><Course><Name>Col</Name><Track>" +
            Trackpoint("1", "2") + Trackpoint("1.1", "2") +
            "</Track><CoursePoint><Name>top</Name><Position><LatitudeDegrees>1.1</LatitudeDegrees>"
            "<LongitudeDegrees>2</LongitudeDegrees></Position></CoursePoint></Course></Courses>\n"),
        "ride.xml");
    ASSERT_EQ(tcx.tracks.size(), 2u);
    const GpsTrack& ride = tcx.tracks[0];
    EXPECT_FALSE(ride.route);
    EXPECT_EQ(ride.name, "2024-06-01T08:00:00Z");
    // Not 07:59:59, the time of the dropped point.
    EXPECT_EQ(ride.time, "2024-06-01T08:00:00Z");
    // Counted in the points that were kept. With the dropped one included, the second lap would
    // start at 3.
    EXPECT_EQ(ride.segmentStarts, std::vector<std::size_t>{2});
    ASSERT_EQ(ride.points.size(), 3u);
    EXPECT_EQ(ride.points[0].latitude, 45.5);
    EXPECT_EQ(ride.points[0].longitude, 6.5);
    EXPECT_EQ(ride.points[0].elevation, 1200.5);
    EXPECT_TRUE(std::isnan(ride.points[1].elevation));
    EXPECT_EQ(ride.points[2].latitude, -45.7);
    EXPECT_EQ(ride.points[2].elevation, 700);
    // A course is a plan and not a ride, so it counts as a route. Its CoursePoint becomes a
    // waypoint and is not added to the course's two points.
    EXPECT_TRUE(tcx.tracks[1].route);
    EXPECT_EQ(tcx.tracks[1].name, "Col");
    EXPECT_EQ(tcx.tracks[1].points.size(), 2u);
    ASSERT_EQ(tcx.waypoints.size(), 1u);
    EXPECT_EQ(tcx.waypoints[0].latitude, 1.1);
}

TEST(ReadTcx, BadFilesAreRefusedNamingTheFileTheLineAndTheReason) {
    const std::string two = Trackpoint("1", "1") + Trackpoint("1", "2");
    const auto activity = [](const std::string& points) {
        return Tcx("<Activities><Activity><Lap><Track>\n" + points + "</Track></Lap></Activity></Activities>");
    };
    // A file without any position gets one message, whether it has trackpoints or none at all.
    const std::pair<std::string, std::string> cases[] = {
        {activity("<Trackpoint><Time>t</Time></Trackpoint><Trackpoint><DistanceMeters>5</DistanceMeters></Trackpoint>"),
         "bad.tcx: no trackpoint of the file has a position"},
        {Tcx(""), "bad.tcx: no trackpoint of the file has a position"},
        {activity(Trackpoint("1", "1")), "bad.tcx: the track has only one point"},
        {activity(two + Trackpoint("91", "1")), "bad.tcx: line 6: latitude 91 is out of range"},
        {activity(two + Trackpoint("1", "1,5")), "bad.tcx: line 6: longitude '1,5' is not a number"},
        {activity(two + Trackpoint("1", "1", "<AltitudeMeters>high</AltitudeMeters>")),
         "bad.tcx: line 6: elevation 'high' is not a number"},
        {activity("<Trackpoint><Position><LatitudeDegrees>1</LatitudeDegrees></Position></Trackpoint>" + two),
         "bad.tcx: line 4: the position has no latitude or no longitude"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseGpx(text, "bad.tcx");
            ADD_FAILURE() << message;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

// text (UTF-8) in the encoding, with the byte order mark that names it.
std::string Encoded(const std::u32string& text, const std::string& encoding) {
    std::string bytes;
    // Appends a unit byte by byte, lowest byte first if little, highest first otherwise. The unit
    // 0x20AC of two bytes gives AC 20 or 20 AC.
    const auto put = [&](std::uint32_t unit, int size, bool little) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (little ? i : size - 1 - i);
            bytes += static_cast<char>((unit >> shift) & 0xFF);
        }
    };
    const bool little = encoding.ends_with("LE");
    // One round more than there are characters: round 0 writes the byte order mark U+FEFF, round i
    // the character i - 1.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char32_t c = i == 0 ? U'\uFEFF' : text[i - 1];
        if (encoding == "ISO-8859-1") {
            // ISO-8859-1 has no byte order mark, so round 0 writes nothing. A character becomes
            // one byte, which holds for code points up to U+00FF; callers must keep others out.
            if (i > 0) bytes += static_cast<char>(c);
        } else if (encoding.starts_with("UTF-32")) {
            put(c, 4, little);
        } else if (c >= 0x10000) {
            // Characters beyond U+FFFF take two UTF-16 units with ten bits each. U+1D11E less
            // 0x10000 is 0xD11E, which gives D800 + 34 = D834 and DC00 + 11E = DD1E.
            put(0xD800 + ((c - 0x10000) >> 10), 2, little);
            put(0xDC00 + ((c - 0x10000) & 0x3FF), 2, little);
        } else {
            put(c, 2, little);
        }
    }
    return bytes;
}

TEST(ReadGpx, LinesAreCountedInTheFileAsItStandsInEveryEncoding) {
    // Letters that take more (or fewer) bytes in the parser's UTF-8 than in the file, and many
    // lines after the fault: a count in the wrong text lands on another line.
    std::u32string text = U"<?xml version=\"1.0\" encoding=\"ENCODING\"?>\n<gpx version=\"1.1\" creator=\"t\">\n<desc>";
    // Each é takes one byte in ISO-8859-1, two in UTF-8 and UTF-16 and four in UTF-32. An offset
    // into the converted text therefore points somewhere else in the file.
    for (int i = 0; i < 2000; ++i) text += U'\u00e9';
    text += U"</desc>\n<trk><trkseg>\n";
    for (int line = 5; line < 62; ++line) text += U"<trkpt lat=\"1\" lon=\"1\"/>\n";
    text += U"<trkpt lat=\"x\" lon=\"1\"/>\n</trkseg></trk></gpx>\n";
    for (int i = 0; i < 3000; ++i) text += U"\n";
    for (const std::string encoding : {"ISO-8859-1", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"}) {
        std::u32string declared = text;
        // The name is plain ASCII, so its characters can be widened one by one. Its length may
        // differ from the 8 characters it replaces.
        declared.replace(declared.find(U"ENCODING"), 8, std::u32string(encoding.begin(), encoding.end()));
        // The euro sign and the G clef, which needs a surrogate pair in UTF-16, go in right after
        // the six characters of the desc tag. ISO-8859-1 has neither, so its text stays without
        // them.
        if (encoding != "ISO-8859-1") declared.insert(declared.find(U"<desc>") + 6, U"\u20ac\U0001D11E");
        try {
            ParseGpx(Encoded(declared, encoding), "e.gpx");
            ADD_FAILURE() << encoding;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "e.gpx: line 62: latitude 'x' is not a number") << encoding;
        }
    }
    test::TempFolder folder;
    const std::string path = folder.path() + "latin1.gpx";
    std::u32string declared = text;
    declared.replace(declared.find(U"ENCODING"), 8, U"ISO-8859-1");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read. Binary mode keeps the bytes as encoded.
    std::ofstream(path, std::ios::binary) << Encoded(declared, "ISO-8859-1");
    try {
        ReadGpx(path);
        ADD_FAILURE();
    } catch (const Error& e) {
        // When read from disk, the message starts with the whole path instead of a name passed in.
        EXPECT_EQ(e.message(), path + ": line 62: latitude 'x' is not a number");
    }
}

TEST(ReadGpx, ValuesAreReadWhole) {
    // A good second point, as a track with one point would be refused for that.
    const std::string last = "<trkpt lat=\"1\" lon=\"2\"/>";
    const auto point = [](const std::string& lat, const std::string& ele) {
        return "<trkpt lat=\"" + lat + "\" lon=\"1\"><ele>" + ele + "</ele></trkpt>";
    };
    // Values in pieces: character references are resolved and joined with the text around them, so
    // &#52; before 6.5 gives 46.5 and 1&#x30;0 gives 100. Spaces and tabs at either end are
    // ignored.
    const struct {
        std::string lat, ele;
        double latitude, elevation;
    } read[] = {
        {"&#52;6.5", "1&#x30;0", 46.5, 100},
        {" 4&#x35;\t", "<![CDATA[ 12 ]]>", 45, 12},
        // too small for a double: a number all the same
        {"1e-400", "-2.5E-5000", 0, 0},
    };
    for (const auto& r : read) {
        const GpxContent gpx = ParseGpx(Gpx("<trk><trkseg>" + point(r.lat, r.ele) + last + "</trkseg></trk>"), "v.gpx");
        EXPECT_EQ(gpx.tracks[0].points[0].latitude, r.latitude) << r.lat;
        EXPECT_EQ(gpx.tracks[0].points[0].elevation, r.elevation) << r.ele;
    }
    // 100000 characters of two bytes each. The message may quote 200 characters of them, not 200
    // bytes, and ends in dots, so no character is cut in half.
    std::string longValue;
    for (int i = 0; i < 100000; ++i) longValue += "\xc3\xa9"; // é
    std::string echo;
    for (int i = 0; i < 200; ++i) echo += "\xc3\xa9";
    // A NUL must not end the value early: "4" alone would be a good latitude. It is shown as \x00
    // in the message. References inside CDATA are plain text, so 1&#48; is not 10. The last value,
    // 9 with 300 zeros, still fits a double and is therefore out of range, not "not a number"; its
    // quote is cut at 200 digits.
    const struct {
        std::string lat, ele, message;
    } refused[] = {
        {"4&#0;junk", "1", "v.gpx: line 3: latitude '4\\x00junk' is not a number"},
        {"4&#x0;", "1", "v.gpx: line 3: latitude '4\\x00' is not a number"},
        {"1", "7&#0;", "v.gpx: line 3: elevation '7\\x00' is not a number"},
        {"1", "<![CDATA[1&#48;]]>", "v.gpx: line 3: elevation '1&#48;' is not a number"},
        {longValue, "1", "v.gpx: line 3: latitude '" + echo + "...' is not a number"},
        {"9" + std::string(300, '0'), "1", "v.gpx: line 3: latitude 9" + std::string(199, '0') + "... is out of range"},
    };
    for (const auto& r : refused) {
        try {
            ParseGpx(Gpx("<trk><trkseg>" + point(r.lat, r.ele) + last + "</trkseg></trk>"), "v.gpx");
            ADD_FAILURE() << r.message;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), r.message);
        }
    }
}

// A file of many small elements would make a tree many times its size; one of points as GPS
// receivers write them is read.
TEST(ReadGpx, AFileOfMoreElementsThanItsMemoryBoundHoldsIsRefused) {
    // The same number of elements each time, so the difference in outcome comes from how many
    // bytes each one takes.
    const auto repeated = [](const std::string& element) {
        std::string points;
        for (int i = 0; i < 400000; ++i) points += element;
        return Gpx("<trk><trkseg>" + points + "</trkseg></trk>");
    };
    // 31 bytes a point, 12.4 MB in all, and every point is kept.
    EXPECT_EQ(ParseGpx(repeated("<trkpt lat=\"46.52\" lon=\"6.63\"/>"), "p.gpx").tracks[0].points.size(), 400000u);
    // These take 4 and 14 bytes, so the files are smaller, about 1.6 and 5.6 MB, and yet refused:
    // the bound on elements grows with the size of the file.
    for (const std::string element : {"<a/>", "<a b=\"\" c=\"\"/>"}) {
        try {
            ParseGpx(repeated(element), "m.gpx");
            ADD_FAILURE() << element;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "m.gpx: the file has too many XML elements for its size") << element;
        }
    }
}

TEST(ReadGpx, AFileTooLargeIsRefusedBeforeItIsReadAndAMissingOneNamed) {
    test::TempFolder folder;
    const std::string big = folder.path() + "big.gpx";
    std::ofstream(big) << "<gpx>";
    // 200 MiB is 209715200 bytes, above the limit whether a megabyte is taken as 10^6 or 2^20
    // bytes.
    std::filesystem::resize_file(big, 200u << 20); // sparse: nothing is written
    try {
        ReadGpx(big);
        ADD_FAILURE();
    } catch (const Error& e) {
        // The whole message is compared. A file read in spite of its size would be refused as
        // broken XML instead, with other words.
        EXPECT_EQ(std::string(e.what()), big + ": the file is larger than 150 MB");
    }
    const std::string missing = folder.path() + "missing.gpx";
    try {
        ReadGpx(missing);
        ADD_FAILURE();
    } catch (const Error& e) {
        // Checks just that the path is named and leaves the wording of the reason open.
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace qex
