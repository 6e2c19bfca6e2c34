/*
 * Runs ImportGpsTrack on GPX text whose true profile is known and measures how close the resulting
 * sections come to it. Tracks are generated from corner points, parsed with ParseGpx and imported;
 * Walk then turns the rounded sections back into distances and altitudes for comparison. One test
 * goes the full circle, from a document's sections to a track and through ImportProfile back to a
 * document. The others cover missing or implausible elevations, tracks that cannot be imported,
 * and the raising of the tolerance when the sections would number more than 1000.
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

// The sections as the parser will read them: the altitude at every metre-wise distance.
struct Sections {
    // Starts with 0, so both vectors hold one entry more than there are sections, and section k
    // lies between entries k - 1 and k.
    std::vector<double> ends;      // [m]
    std::vector<double> altitudes; // [m] at each end, starting with the start altitude
};

// Adds up in Extended and converts to double just for storing, so the rounding to double does not
// build up from section to section.
Sections Walk(const RoundedProfile& profile) {
    Sections s{{0}, {static_cast<double>(profile.startAltitude)}};
    Extended km = 0, altitude = profile.startAltitude;
    for (const RoundedSection& section : profile.sections) {
        km += section.length;
        // Length is in km and slope in percent, so each 0.1 km climbs as many metres as the slope
        // says: 2 km at 5 % give 5 * 20 = 100 m.
        altitude += section.slope * (section.length / 0.1L);
        s.ends.push_back(static_cast<double>(km * 1000));
        s.altitudes.push_back(static_cast<double>(altitude));
    }
    return s;
}

// Sums the rises and ignores the descents. For kMountainStage that is 50 + 1000 + 200 + 1250 + 60
// = 2560 m.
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
    struct Case {
        double minStep, maxStep;
        unsigned seed;
        double tolerance;
    };
    // The values are the smallest and largest step between points, the seed and the tolerance, so
    // dense, sparse and mixed sampling are each tried with their own noise.
    for (const Case c :
         {Case{5, 30, 1, 5}, Case{5, 10, 2, 5}, Case{20, 30, 3, 5}, Case{5, 30, 4, 10}, Case{25, 30, 5, 5}}) {
        test::TrackShape shape;
        shape.minStep = c.minStep;
        shape.maxStep = c.maxStep;
        shape.seed = c.seed;
        const test::GeneratedTrack track = GenerateTrack(kMountainStage, shape);
        GpsImportOptions options;
        options.tolerance = c.tolerance;
        const GpsImport import = ImportGpsTrack(ParseGpx(track.gpx, "t.gpx"), "t.gpx", options);
        const Sections s = Walk(import.profile);
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << import.profile.sections.size() << " sections");

        EXPECT_NEAR(s.ends.back(), track.length, track.length * 0.001);
        // Five percent of 2560 m allows 128 m either way. Noise counted as climbing would soon
        // exceed that.
        EXPECT_NEAR(import.ascent, Ascent(kMountainStage), Ascent(kMountainStage) * 0.05);
        // Eleven corners make ten true sections, so at most 20 may come back; more would mean that
        // the sections follow the noise.
        EXPECT_LE(import.profile.sections.size(), 2 * (kMountainStage.size() - 1));
        EXPECT_FALSE(import.toleranceRaised);
        // Everywhere, metre by metre, against the noise-free profile.
        double worst = 0;
        for (std::size_t k = 1; k < s.ends.size(); ++k)
            for (double d = s.ends[k - 1]; d <= s.ends[k]; d += 1) {
                // Share of the section covered at d, from 0 at its start to 1 at its end; the
                // altitude is interpolated with it.
                const double t = (d - s.ends[k - 1]) / (s.ends[k] - s.ends[k - 1]);
                const double altitude = s.altitudes[k - 1] + t * (s.altitudes[k] - s.altitudes[k - 1]);
                worst = std::max(worst, std::abs(altitude - ProfileAt(kMountainStage, d)));
            }
        // The noise may shift a section beyond the tolerance, so 10 m are added: a tolerance of 5
        // allows 15 m.
        EXPECT_LE(worst, c.tolerance + 10);
    }
}

TEST(ImportGpsTrack, ATrackMadeFromADocumentsSectionsImportsBackIntoTheSameSections) {
    Profile original;
    ParseProfile(original, kDefaultDocument);
    std::vector<ProfileSample> corners{{0, static_cast<double>(original.StartAltitude)}};
    for (int i = 0; i < original.Cumulative.Count; ++i) {
        // Lengths are in km and slopes in percent, so a section of 2 km at 5 % puts the next
        // corner 2000 m further and 5 * 2 * 10 = 100 m higher.
        const SectionRecord& r = original.SectionTable[i];
        corners.push_back({corners.back().distance + static_cast<double>(r.Length) * 1000,
                           corners.back().altitude + static_cast<double>(r.Slope * r.Length * 10)});
    }
    // Without noise the generator also places a point on each corner, so the section boundaries
    // can be met exactly.
    test::TrackShape exact;
    exact.noise = 0;
    GpxContent gpx = ParseGpx(GenerateTrack(corners, exact).gpx, "exact.gpx");
    // A waypoint 40 m off the track at 129.7 km brings back the checkpoint after the fifth
    // section (130 km); one 150 m off is too far.
    const std::vector<double> distances = TrackDistances(gpx.track);
    // Index of the first track point at or beyond 129.7 km. The binary search relies on the
    // distances never decreasing along the track.
    const std::size_t at =
        static_cast<std::size_t>(std::lower_bound(distances.begin(), distances.end(), 129700) - distances.begin());
    // Metres become degrees of latitude at about 111200 m per degree, so 40 m are roughly 0.00036
    // degrees.
    gpx.waypoints.push_back({gpx.track[at].latitude + 40 / 111200.0, gpx.track[at].longitude});
    gpx.waypoints.push_back({gpx.track[at / 2].latitude + 150 / 111200.0, gpx.track[at / 2].longitude});

    GpsImportOptions options;
    // Smoothing would round off the corners that have to come back unchanged.
    options.smoothing = 0;
    options.waypointCheckpoints = true;
    const GpsImport import = ImportGpsTrack(gpx, "exact.gpx", options);
    const EditResult result = ImportProfile(kDefaultDocument, import.profile, import.checkpoints);
    // The result holds no document when there is nothing to change; the original text then stands
    // in for it.
    const std::string text = result.document.value_or(kDefaultDocument);
    Profile back;
    ParseProfile(back, text);
    // Must stop the test on a mismatch, because the loop below reads both tables up to the
    // original's count.
    ASSERT_EQ(back.Cumulative.Count, original.Cumulative.Count);
    EXPECT_EQ(back.StartAltitude, original.StartAltitude);
    for (int i = 0; i < original.Cumulative.Count; ++i) {
        const SectionRecord &a = original.SectionTable[i], &b = back.SectionTable[i];
        // The lengths are in km, so this allows one metre.
        EXPECT_NEAR(static_cast<double>(b.Length), static_cast<double>(a.Length), 0.001) << i;
        // The margin is relative to the slope: 0.004 for a slope of 8, and none at all for a flat
        // section.
        EXPECT_NEAR(static_cast<double>(b.Slope), static_cast<double>(a.Slope),
                    std::abs(static_cast<double>(a.Slope)) * 0.0005)
            << i;
    }
    EXPECT_EQ(back.CheckpointSection[0], original.CheckpointSection[0]);
    // The waypoint 150 m away must not have produced a second checkpoint.
    EXPECT_EQ(back.CheckpointSection[1], 0);
    EXPECT_FALSE(result.Changed()); // the very same text
}

TEST(ImportGpsTrack, GapsAndImplausibleElevationsAreFilledAndTooFewSectionsRaiseTheTolerance) {
    std::string points;
    for (int i = 0; i <= 400; ++i) {
        // The first point gets -600 and every later 50th one 9500, both implausible; the remaining
        // odd points have no elevation. Just the other even points carry real values, between 490
        // and 910 m.
        const double ele = i == 0 ? -600 : i % 50 == 0 ? 9500 : i % 2 ? NAN : 500 + 10 * std::sin(i * 0.3) + i;
        points += "<trkpt lat=\"" + std::to_string(46 + i * 0.0001) + "\" lon=\"7\">" +
                  (std::isnan(ele) ? std::string() : "<ele>" + std::to_string(ele) + "</ele>") + "</trkpt>";
    }
    const GpxContent gpx = ParseGpx("<gpx><trk><trkseg>" + points + "</trkseg></trk></gpx>", "gaps.gpx");
    GpsImportOptions options;
    options.smoothing = 0;
    options.tolerance = 0;
    const GpsImport import = ImportGpsTrack(gpx, "gaps.gpx", options);
    // The filled points must stay within the range of the real ones, so neither -600 nor 9500 may
    // leak into a neighbour.
    for (const ProfileSample& s : import.track) {
        EXPECT_GE(s.altitude, 490);
        EXPECT_LE(s.altitude, 920);
    }
    EXPECT_LE(import.profile.sections.size(), 1000u);
    EXPECT_FALSE(import.toleranceRaised); // 400 points need no more than 400 sections

    try {
        // The single elevation, 9999, is discarded as implausible, which leaves the track with
        // none to fill from.
        ImportGpsTrack(ParseGpx("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"><ele>9999</ele></trkpt>"
                                "<trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>",
                                "flat.gpx"),
                       "flat.gpx", {});
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "flat.gpx: no point of the track has an elevation");
    }
    try {
        // Both points have the same coordinates, so the length is 0 although an elevation is
        // present.
        ImportGpsTrack(ParseGpx("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"><ele>5</ele></trkpt>"
                                "<trkpt lat=\"1\" lon=\"1\"/></trkseg></trk></gpx>",
                                "still.gpx"),
                       "still.gpx", {});
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "still.gpx: the track is shorter than a metre");
    }
}

TEST(ImportGpsTrack, ALongNoisyTrackNeedingMoreThan1000SectionsGetsARaisedTolerance) {
    test::TrackShape shape;
    shape.noise = 8;
    // A flat road of 60 km with steps of 5 to 30 m has about 3400 points. With noise of 8 m, no
    // smoothing and a tolerance of 0.5 m, far more than 1000 sections would be needed.
    const test::GeneratedTrack track = GenerateTrack({{0, 500}, {60000, 500}}, shape);
    GpsImportOptions options;
    options.tolerance = 0.5;
    options.smoothing = 0;
    const GpsImport import = ImportGpsTrack(ParseGpx(track.gpx, "n.gpx"), "n.gpx", options);
    EXPECT_TRUE(import.toleranceRaised);
    // The import reports the tolerance it ended up with, not the 0.5 asked for.
    EXPECT_GT(import.tolerance, 0.5);
    EXPECT_LE(import.profile.sections.size(), 1000u);
}

} // namespace
} // namespace qex
