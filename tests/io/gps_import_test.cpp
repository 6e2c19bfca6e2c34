/*
 * Checks that a GPS track becomes a profile of road sections close to the road it was recorded on.
 * Tracks are made from known corners or written by hand as GPX text, parsed, given to
 * ImportGpsTrack and compared with their source. Walk turns the resulting profile into plain
 * distances and altitudes, which the accuracy tests interpolate at steps of one metre. Other tests
 * cover repaired receiver faults, filled elevations, the joining of tracks, refused input and the
 * limit on the number of sections.
 */
#include "io/gps_import.h"

#include <gtest/gtest.h>

#include <cmath>

#include "edit/import_profile.h"
#include "gpx_track_generator.h"
#include "io/track_geodesy.h"
#include "model/default_document.h"
#include "model/number_text.h"
#include "model/profile_parser.h"

namespace qex {
namespace {

using test::GenerateTrack;
using test::ProfileAt;

// The sections as the parser will read them: where each ends, from the start.
struct Sections {
    // Item 0 is the start itself, so section k runs from ends[k - 1] to ends[k], with the
    // altitudes of the same two indexes. Both lists have the same length.
    std::vector<double> ends;      // [m]
    std::vector<double> altitudes; // [m] at each end, starting with the start altitude
};

// Takes the places from SectionEnds instead of adding up lengths and slopes here. The kilometres
// are turned into metres in their own type and narrowed to double afterwards.
Sections Walk(const RoundedProfile& profile) {
    Sections s;
    for (const ProfilePlace& end : SectionEnds(profile)) {
        s.ends.push_back(static_cast<double>(end.km * 1000));
        s.altitudes.push_back(static_cast<double>(end.altitude));
    }
    return s;
}

// Adds up the rises between neighbouring corners; a descent counts as 0 and does not lower the
// sum. For kMountainStage that is 50 + 1000 + 200 + 1250 + 60 = 2560 m.
double Ascent(const std::vector<ProfileSample>& corners) {
    double up = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) up += std::max(0.0, corners[i].altitude - corners[i - 1].altitude);
    return up;
}

// Corners of a mountain stage: long climbs and descents, a flat valley, a short steep wall.
const std::vector<ProfileSample> kMountainStage{{0, 600},     {12000, 650}, {27000, 1650}, {39000, 700},
                                                {55000, 700}, {58000, 900}, {60000, 850},  {78000, 2100},
                                                {96000, 800}, {97000, 860}, {110000, 820}};

TEST(ImportGpsTrack, NoisyTracksOfAKnownProfileComeBackWithinTheirBounds) {
    // The distance between track points varies from minStep to maxStep, and the seed picks the
    // noise. The tolerance goes to the import and also sets how far the result may stray.
    struct Case {
        double minStep, maxStep;
        unsigned seed;
        double tolerance;
    };
    for (const Case c :
         {Case{5, 30, 1, 5}, Case{5, 10, 2, 5}, Case{20, 30, 3, 5}, Case{5, 30, 4, 10}, Case{25, 30, 5, 5}}) {
        test::TrackShape shape;
        shape.minStep = c.minStep;
        shape.maxStep = c.maxStep;
        shape.seed = c.seed;
        const test::GeneratedTrack track = GenerateTrack(kMountainStage, shape);
        GpsImportOptions options;
        options.tolerance = c.tolerance;
        // The track passes through GPX text and the parser, as a real file would, so rounding in
        // the text is part of what is tested.
        const GpsImport import = ImportGpsTrack(ParseGpx(track.gpx, "t.gpx"), "t.gpx", options);
        const Sections s = Walk(import.profile);
        // The checks sit in a loop, so a failure names the seed and the number of sections.
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << import.profile.sections.size() << " sections");

        // Allows 0.1 % of the length, which would be 110 m on 110 km. The ascent below may differ
        // by 5 % of 2560 m, thus 128 m; noise that survived the smoothing would soon add more than
        // that.
        EXPECT_NEAR(s.ends.back(), track.length, track.length * 0.001);
        EXPECT_NEAR(import.ascent, Ascent(kMountainStage), Ascent(kMountainStage) * 0.05);
        // Eleven corners make 10 true sections, so up to 20 are accepted. Following the noise
        // would take many more.
        EXPECT_LE(import.profile.sections.size(), 2 * (kMountainStage.size() - 1));
        EXPECT_FALSE(import.toleranceRaised);
        // Everywhere, metre by metre, against the noise-free profile.
        double worst = 0;
        // Starts at 1 because section k needs the place before it. Each section is sampled from
        // its own start, so the joints between sections are sampled too.
        for (std::size_t k = 1; k < s.ends.size(); ++k)
            for (double d = s.ends[k - 1]; d <= s.ends[k]; d += 1) {
                // The share of the section covered at d, used to interpolate between its two end
                // altitudes. From 650 m at 12000 m to 1650 m at 27000 m, the place at 15000 m has
                // t = 0.2 and an altitude of 850 m.
                const double t = (d - s.ends[k - 1]) / (s.ends[k] - s.ends[k - 1]);
                const double altitude = s.altitudes[k - 1] + t * (s.altitudes[k] - s.altitudes[k - 1]);
                worst = std::max(worst, std::abs(altitude - ProfileAt(kMountainStage, d)));
            }
        // The fit may stray by the tolerance, and 10 m more are granted for the noise: 15 m at a
        // tolerance of 5, 20 m at 10.
        EXPECT_LE(worst, c.tolerance + 10);
    }
}

// Faults of a receiver laid on a noisy track: the profile keeps to the true one everywhere but
// near the faults, and no wall of several 100 % comes out of them.
TEST(ImportGpsTrack, ReceiverFaultsAreRepairedBeforeTheProfileIsMade) {
    const test::GeneratedTrack track = GenerateTrack(kMountainStage, {});
    GpxContent gpx = ParseGpx(track.gpx, "f.gpx");
    // A reference into gpx, so the faults laid on below are in the content that gets imported.
    std::vector<GpsPoint>& points = gpx.tracks[0].points;
    // Measured before the faults are added; the lambda below looks up in it where each fault
    // begins.
    const std::vector<double> distances = TrackDistances(points);
    std::vector<double> faults; // [m] where they are
    // Raises or lowers count points in a row, beginning at first, by add metres. The place noted
    // is that of the first point alone, which nearFault later widens by 50 m to both sides.
    const auto fault = [&](std::size_t first, std::size_t count, double add) {
        for (std::size_t i = first; i < first + count; ++i) points[i].elevation += add;
        faults.push_back(distances[first]);
    };
    fault(0, 3, 92); // an altimeter calibrating at the start
    fault(700, 1, 80); // spikes
    fault(2000, 1, -60);
    fault(3100, 3, 70);
    fault(4000, 4, 40); // a drift the neighbours do not share
    GpsImportOptions options;
    const GpsImport import = ImportGpsTrack(gpx, "f.gpx", options);
    // The faults touch 3 + 1 + 1 + 3 + 4 = 12 points and all of them must be repaired. Up to 8
    // good neighbours may be taken along.
    EXPECT_GE(import.repaired, 12u);
    EXPECT_LE(import.repaired, 20u);

    const Sections s = Walk(import.profile);
    const auto nearFault = [&](double d) {
        return std::any_of(faults.begin(), faults.end(), [&](double f) { return std::abs(d - f) <= 50; });
    };
    double worst = 0;
    for (std::size_t k = 1; k < s.ends.size(); ++k)
        for (double d = s.ends[k - 1]; d <= s.ends[k]; d += 1) {
            // Close to a fault the true altitude can't be fully recovered, so these metres are
            // left out of the comparison.
            if (nearFault(d)) continue;
            const double t = (d - s.ends[k - 1]) / (s.ends[k] - s.ends[k - 1]);
            const double altitude = s.altitudes[k - 1] + t * (s.altitudes[k] - s.altitudes[k - 1]);
            worst = std::max(worst, std::abs(altitude - ProfileAt(kMountainStage, d)));
        }
    EXPECT_LE(worst, options.tolerance + 10);
    EXPECT_NEAR(import.ascent, Ascent(kMountainStage), Ascent(kMountainStage) * 0.05);
    // The steepest true section falls 950 m over 12 km, about 7.9 %, so the loop below accepts
    // slopes up to about 10.9 % either way. A spike left in the track would go far beyond that.
    double steepest = 0; // [percent] of the true profile
    for (std::size_t i = 1; i < kMountainStage.size(); ++i)
        steepest = std::max(steepest, std::abs(kMountainStage[i].altitude - kMountainStage[i - 1].altitude) /
                                          (kMountainStage[i].distance - kMountainStage[i - 1].distance) * 100);
    for (const RoundedSection& section : import.profile.sections)
        EXPECT_LE(std::abs(static_cast<double>(section.slope)), steepest + 3);
}

TEST(ImportGpsTrack, ATrackMadeFromADocumentsSectionsImportsBackIntoTheSameSections) {
    Profile original;
    ParseProfile(original, kDefaultDocument);
    // Begins with the start, so there is one corner more than there are sections.
    std::vector<ProfileSample> corners{{0, static_cast<double>(original.StartAltitude)}};
    for (int i = 0; i < original.Cumulative.Count; ++i) {
        const SectionRecord& r = original.SectionTable[i];
        // Length is in km and Slope in percent, hence the factors: 5 % over 2 km gives 5 * 2 * 10
        // = 100 m. The product is formed in the record's own type and then converted.
        corners.push_back({corners.back().distance + static_cast<double>(r.Length) * 1000,
                           corners.back().altitude + static_cast<double>(r.Slope * r.Length * 10)});
    }
    test::TrackShape exact;
    // Without noise, any difference in the result comes from the text, the fit or the rounding.
    exact.noise = 0;
    GpxContent gpx = ParseGpx(GenerateTrack(corners, exact).gpx, "exact.gpx");
    // A waypoint 40 m off the track at 129.7 km brings back the checkpoint after the fifth
    // section (130 km); one 150 m off is too far.
    const std::vector<GpsPoint>& points = gpx.tracks[0].points;
    // The distances ascend along the track, which the binary search below relies on. It finds the
    // first point at or beyond 129.7 km.
    const std::vector<double> distances = TrackDistances(points);
    const std::size_t at =
        static_cast<std::size_t>(std::lower_bound(distances.begin(), distances.end(), 129700) - distances.begin());
    // Shifted in latitude alone, as a degree of it is about 111200 m everywhere, while a degree of
    // longitude shrinks towards the poles. 40 m are about 0.00036 degrees. Adding waypoints leaves
    // the reference to the track's points valid.
    gpx.waypoints.push_back({points[at].latitude + 40 / 111200.0, points[at].longitude});
    gpx.waypoints.push_back({points[at / 2].latitude + 150 / 111200.0, points[at / 2].longitude});

    GpsImportOptions options;
    // Smoothing would round off the exact corners, and the sections could not come back the same.
    options.smoothing = 0;
    options.waypointCheckpoints = true;
    const GpsImport import = ImportGpsTrack(gpx, "exact.gpx", options);
    const EditResult result = ImportProfile(kDefaultDocument, import.profile, import.checkpoints);
    // When the result carries no document, the text that was imported into stands in for it.
    const std::string text = result.document.value_or(kDefaultDocument);
    Profile back;
    ParseProfile(back, text);
    // An assertion, since the loop below indexes both tables by the original's count.
    ASSERT_EQ(back.Cumulative.Count, original.Cumulative.Count);
    EXPECT_EQ(back.StartAltitude, original.StartAltitude);
    for (int i = 0; i < original.Cumulative.Count; ++i) {
        const SectionRecord &a = original.SectionTable[i], &b = back.SectionTable[i];
        // The length may differ by 0.001 km, one metre. The slope may differ by 0.05 % of itself,
        // 0.0025 for a slope of 5, so a flat section has to come back as exactly 0.
        EXPECT_NEAR(static_cast<double>(b.Length), static_cast<double>(a.Length), 0.001) << i;
        EXPECT_NEAR(static_cast<double>(b.Slope), static_cast<double>(a.Slope),
                    std::abs(static_cast<double>(a.Slope)) * 0.0005)
            << i;
    }
    EXPECT_EQ(back.CheckpointSection[0], original.CheckpointSection[0]);
    // The second slot stays empty: the waypoint 150 m off the track made no checkpoint.
    EXPECT_EQ(back.CheckpointSection[1], 0);
    EXPECT_FALSE(result.Changed()); // the very same text
}

TEST(ImportGpsTrack, GapsAndImplausibleElevationsAreFilledAlongTheLineBetweenTheirUsableNeighbours) {
    std::string points;
    std::vector<double> elevations;
    for (int i = 0; i <= 400; ++i) {
        // The order of the conditions matters, as 0 is also a multiple of 50. The first point lies
        // below the range, every fiftieth above it, and odd ones have no elevation. The remaining
        // even points hold values from about 490 to 910 m. Points 0, 1, 399 and 400 thus have a
        // usable neighbour on one side only.
        const double ele = i == 0 ? -600 : i % 50 == 0 ? 9500 : i % 2 ? NAN : 500 + 10 * std::sin(i * 0.3) + i;
        elevations.push_back(ele);
        // to_string writes six decimals, so the text loses far less than the 0.001 m allowed
        // below. One step of 0.0001 degrees is about 11 m.
        points += "<trkpt lat=\"" + std::to_string(46 + i * 0.0001) + "\" lon=\"7\">" +
                  (std::isnan(ele) ? std::string() : "<ele>" + std::to_string(ele) + "</ele>") + "</trkpt>";
    }
    const GpxContent gpx = ParseGpx("<gpx><trk><trkseg>" + points + "</trkseg></trk></gpx>", "gaps.gpx");
    GpsImportOptions options;
    // With both at 0 the usable points must keep their elevations, so they can be compared one by
    // one.
    options.smoothing = 0;
    options.tolerance = 0;
    const GpsImport import = ImportGpsTrack(gpx, "gaps.gpx", options);
    ASSERT_EQ(import.track.size(), elevations.size());
    // A NaN fails both comparisons and so counts as unusable without a test of its own.
    const auto usable = [&](std::size_t i) { return elevations[i] >= -500 && elevations[i] <= 9000; };
    for (std::size_t i = 0; i < elevations.size(); ++i) {
        if (usable(i)) {
            EXPECT_NEAR(import.track[i].altitude, elevations[i], 0.001) << i;
            continue;
        }
        // Both searches stop at the ends of the track even if the point there is unusable, which
        // the two lines after them put right. For point 50 they find 48 and 52, as 49 and 51 have
        // no elevation; point 1 finds 0, which is unusable, and 2.
        std::size_t before = i, after = i;
        while (before > 0 && !usable(before)) --before;
        while (after + 1 < elevations.size() && !usable(after)) ++after;
        if (!usable(before)) before = after; // ahead of the first usable point or after the last: its altitude
        if (!usable(after)) after = before;
        const ProfileSample &a = import.track[before], &b = import.track[after];
        // With a neighbour on one side only, both indexes are equal and the division would be 0 /
        // 0. The share goes by distance along the track, not by index.
        const double t = after == before ? 0 : (import.track[i].distance - a.distance) / (b.distance - a.distance);
        EXPECT_NEAR(import.track[i].altitude, elevations[before] + t * (elevations[after] - elevations[before]), 0.001)
            << i;
    }
    EXPECT_FALSE(import.toleranceRaised); // 400 points need no more than 400 sections
}

TEST(ImportGpsTrack, BadTracksAndOptionsAreRefusedWithTheReason) {
    // Two points, of which only the first can have an elevation. The second argument is the other
    // point's longitude; "1" puts both in the same place and gives a track without length.
    const auto track = [](const std::string& first, const std::string& second) {
        return "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\">" + first + "</trkpt><trkpt lat=\"1\" lon=\"" + second +
               "\"/></trkseg></trk></gpx>";
    };
    const auto options = [](double tolerance, double smoothing) {
        GpsImportOptions o;
        o.tolerance = tolerance;
        o.smoothing = smoothing;
        return o;
    };
    const std::string badOption = "t.gpx: the tolerance and the smoothing must be numbers of 0 or more";
    // Rows with {} use the default options, so the track itself is at fault there. In the others
    // the track is good and a single option is negative, NaN or infinite.
    const struct {
        std::string gpx;
        GpsImportOptions options;
        std::string message;
    } cases[] = {
        {track("", "2"), {}, "t.gpx: no point of the track has an elevation"},
        {track("<ele>1000000</ele>", "2"),
         {},
         "t.gpx: every elevation of the track is out of range (below -500 m or above 9000 m)"},
        {track("<ele>-1e6</ele>", "2"),
         {},
         "t.gpx: every elevation of the track is out of range (below -500 m or above 9000 m)"},
        {track("<ele>5</ele>", "1"), {}, "t.gpx: the track is shorter than a metre"},
        {track("<ele>5</ele>", "2"), options(-5, 100), badOption},
        {track("<ele>5</ele>", "2"), options(NAN, 100), badOption},
        {track("<ele>5</ele>", "2"), options(INFINITY, 100), badOption},
        {track("<ele>5</ele>", "2"), options(5, -1), badOption},
    };
    for (const auto& c : cases) {
        try {
            ImportGpsTrack(ParseGpx(c.gpx, "t.gpx"), "t.gpx", c.options);
            // Reached when nothing was thrown. Without it a bad track that gets accepted would
            // pass the test.
            ADD_FAILURE() << c.message;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

// A track due north from latitude from over km kilometres, rising 20 m per km.
std::string NorthTrack(const char* tag, double from, double km, const std::string& segments = "") {
    // Eleven points a tenth of the length apart, 111.2 km to a degree of latitude. With km = 10
    // they are 1 km apart and rise from 500 to 700 m. The text in segments goes in after the sixth
    // point, so closing and opening a segment there splits the track into six and five points. A
    // tag starting with r makes a route.
    std::string points;
    for (int i = 0; i <= 10; ++i)
        points += std::string("<") + (tag[0] == 'r' ? "rtept" : "trkpt") + " lat=\"" +
                  std::to_string(from + km * i / 10 / 111.2) + "\" lon=\"7\"><ele>" + std::to_string(500 + 2 * km * i) +
                  "</ele></" + (tag[0] == 'r' ? "rtept" : "trkpt") + ">" + (i == 5 ? segments : "");
    return tag[0] == 'r' ? "<rte>" + points + "</rte>" : "<trk><trkseg>" + points + "</trkseg></trk>";
}

TEST(ImportGpsTrack, TracksNearEachOtherAreJoinedByDefaultOthersWhenChosen) {
    // A ride of two tracks 50 m apart with a pause (a second segment), another ride 5 km away,
    // and the planned route.
    const GpxContent gpx = ParseGpx("<gpx>" + NorthTrack("t", 46, 10, "</trkseg><trkseg>") +
                                        NorthTrack("t", 46 + 10.05 / 111.2, 5) + NorthTrack("t", 46 + 20 / 111.2, 2) +
                                        NorthTrack("r", 46, 15) + "</gpx>",
                                    "rides.gpx");
    ASSERT_EQ(gpx.tracks.size(), 4u);
    // The first track ends at km 10 and the second starts at 10.05, so they belong together. The
    // third starts at km 20, 4.95 km after the second ends, and the route is left out although it
    // starts at the same place as the first track.
    EXPECT_EQ(DefaultTracks(gpx), (std::vector<std::size_t>{0, 1}));
    GpsImportOptions options;
    GpsImport joined = ImportGpsTrack(gpx, "rides.gpx", options);
    ASSERT_EQ(joined.gaps.size(), 2u); // the pause, then the second track
    // The pause lies between the sixth and seventh points, which are 1 km apart.
    EXPECT_NEAR(joined.gaps[0], 1000, 10);
    EXPECT_NEAR(joined.gaps[1], 50, 1);
    // The jump between the tracks counts as road: 10 + 0.05 + 5 = 15.05 km.
    EXPECT_NEAR(static_cast<double>(SectionEnds(joined.profile).back().km), 15.05, 0.01);

    // A choice overrides the nearness rule: the third track is joined across the 10 km from km 10
    // to km 20.
    options.tracks = {0, 2};
    joined = ImportGpsTrack(gpx, "rides.gpx", options);
    ASSERT_EQ(joined.gaps.size(), 2u);
    EXPECT_NEAR(joined.gaps[1], 10000, 20);
    options.tracks = {3};
    EXPECT_TRUE(ImportGpsTrack(gpx, "rides.gpx", options).gaps.empty());
    // With no track in the file, its route is the default.
    EXPECT_EQ(DefaultTracks(ParseGpx("<gpx>" + NorthTrack("r", 46, 1) + "</gpx>", "r.gpx")),
              std::vector<std::size_t>{0});

    // The indexes count from 0, the messages from 1, so index 1 is called track 2. In the second
    // row the file as a whole can be read thanks to its first track; the refusal comes from
    // choosing the track with a single point.
    const struct {
        std::string gpx;
        std::vector<std::size_t> tracks;
        std::string message;
    } refused[] = {
        {"<gpx>" + NorthTrack("t", 46, 1) + "</gpx>", {1}, "t.gpx: there is no track 2 (the file holds 1 tracks and routes)"},
        {"<gpx>" + NorthTrack("t", 46, 1) + "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"><ele>5</ele></trkpt></trkseg></trk></gpx>",
         {1},
         "t.gpx: the track has only one point"},
    };
    for (const auto& r : refused) {
        options.tracks = r.tracks;
        try {
            ImportGpsTrack(ParseGpx(r.gpx, "t.gpx"), "t.gpx", options);
            ADD_FAILURE() << r.message;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), r.message);
        }
    }
}

TEST(ImportGpsTrack, ALongNoisyTrackNeedingMoreThan1000SectionsGetsARaisedTolerance) {
    test::TrackShape shape;
    shape.noise = 8;
    // A flat road of 60 km, so every bend in the result is noise. Unsmoothed noise of 8 m at a
    // tolerance of half a metre needs far more sections than allowed.
    const test::GeneratedTrack track = GenerateTrack({{0, 500}, {60000, 500}}, shape);
    GpsImportOptions options;
    options.tolerance = 0.5;
    options.smoothing = 0;
    const GpsImport import = ImportGpsTrack(ParseGpx(track.gpx, "n.gpx"), "n.gpx", options);
    EXPECT_TRUE(import.toleranceRaised);
    // The import reports the tolerance it ended up with, not the one asked for, and the result
    // then keeps to 1000 sections.
    EXPECT_GT(import.tolerance, 0.5);
    EXPECT_LE(import.profile.sections.size(), 1000u);
}

} // namespace
} // namespace qex
