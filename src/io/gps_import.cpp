/*
 * Turns the chosen tracks of a GPX file into the rounded sections of a stage profile.
 * ImportGpsTrack joins the tracks, takes terrain heights where asked, measures distances, then
 * fills, repairs, smooths, simplifies and rounds, each step working on the result of the one
 * before. Points, distances and samples share one index, so joins and simplified vertices can be
 * looked up in them directly.
 */
#include "io/gps_import.h"

#include <algorithm>
#include <cmath>

#include "analysis/clean_elevation.h"
#include "analysis/repair_altitude.h"
#include "analysis/simplify_profile.h"
#include "analysis/smooth_along_distance.h"
#include "io/file_read.h"
#include "io/terrain_tiles.h"
#include "io/track_geodesy.h"
#include "model/extended.h"
#include "model/number_text.h"
#include "model/section_record.h"

namespace qex {

namespace {

// Section boundary nearest to each waypoint near the track; the start of the profile is no
// place for a checkpoint, and one boundary holds one checkpoint.
std::vector<int> Checkpoints(const GpxContent& gpx, std::span<const GpsPoint> track,
                             const std::vector<double>& distances, const RoundedProfile& profile) {
    std::vector<double> ends; // [m] along the profile
    for (const ProfilePlace& end : SectionEnds(profile)) ends.push_back(static_cast<double>(end.km * 1000));
    // From here ends[i] is the end of section i + 1, hence the + 1 when a checkpoint is stored.
    // The caller has already refused a profile without sections.
    ends.erase(ends.begin()); // the start
    std::vector<int> checkpoints;
    if (ends.empty()) return checkpoints;
    const TrackLocator locator(track, distances);
    for (const GpsPoint& waypoint : gpx.waypoints) {
        const auto along = locator.DistanceAlong(waypoint, kWaypointReach);
        if (!along) continue;
        const auto after = std::lower_bound(ends.begin(), ends.end(), *along);
        auto nearest = after == ends.end() ? after - 1 : after;
        // With ends at 1000 and 2000, a waypoint at 1400 goes back to 1000, while one at 1500 is a
        // tie and stays at 2000.
        if (after != ends.begin() && after != ends.end() && *along - *(after - 1) < *after - *along)
            nearest = after - 1;
        // With the first end at 1000, a waypoint at 400 is dropped and one at 500 becomes
        // checkpoint 1.
        if (*along < ends.front() / 2 && after == ends.begin()) continue; // nearer the start
        checkpoints.push_back(static_cast<int>(nearest - ends.begin()) + 1);
    }
    // Waypoints come in the file's order and several may share a boundary; sorting first lets
    // unique drop all duplicates and leaves the numbers strictly increasing.
    std::sort(checkpoints.begin(), checkpoints.end());
    checkpoints.erase(std::unique(checkpoints.begin(), checkpoints.end()), checkpoints.end());
    // Being sorted, the list loses the checkpoints farthest along the road.
    if (checkpoints.size() > kCheckpointEntries - 1) checkpoints.resize(kCheckpointEntries - 1);
    return checkpoints;
}

// The chosen tracks one after the other, and where their segments and they join: copied into
// joined where several are chosen or copy asks for it, else the one track where it stands.
std::span<const GpsPoint> Joined(const GpxContent& gpx, const std::vector<std::size_t>& chosen, const std::string& name,
                                 std::vector<std::size_t>& joins, bool copy, std::vector<GpsPoint>& joined) {
    std::size_t count = 0;
    for (const std::size_t t : chosen) {
        // Indices count from 0 but the message counts from 1: index 3 in a file of 3 tracks is
        // reported as track 4.
        if (t >= gpx.tracks.size())
            throw Error(name + ": there is no track " + std::to_string(t + 1) + " (the file holds " +
                        std::to_string(gpx.tracks.size()) + " tracks and routes)");
        count += gpx.tracks[t].points.size();
    }
    if (count < 2) throw Error(name + ": the track has only one point");
    // The span returned here points into gpx, which is const; a caller that wants to change
    // elevations must therefore ask for the copy.
    if (chosen.size() == 1 && !copy) {
        const GpsTrack& track = gpx.tracks[chosen.front()];
        joins = track.segmentStarts;
        return track.points;
    }
    joined.reserve(count);
    for (const std::size_t t : chosen) {
        const GpsTrack& track = gpx.tracks[t];
        if (track.points.empty()) continue;
        // A join is the index of the first point after a gap. If 10 points are followed by a track
        // whose second segment starts at 4, the joins are 10 and 14. Nothing is added before the
        // first points, since the caller also reads the point before each join.
        if (!joined.empty()) joins.push_back(joined.size());
        for (const std::size_t start : track.segmentStarts) joins.push_back(joined.size() + start);
        joined.insert(joined.end(), track.points.begin(), track.points.end());
    }
    return joined;
}

// Decides both whether Joined copies and whether heights are written into that copy. The two must
// agree: without the copy, joined stays empty while the track lies in gpx.
bool TakesTerrainHeights(const GpsImportOptions& options) {
    return options.elevation != ElevationSource::Track && !options.terrainFolder.empty();
}

// The terrain's heights taken where the options ask for them; the number of points that got one.
std::size_t TakeTerrainHeights(std::vector<GpsPoint>& track, const GpsImportOptions& options) {
    // wanted[k] is the place in the track of points[k], so one call can look up all the heights
    // and each still finds its way back.
    std::vector<std::size_t> wanted;
    std::vector<GpsPoint> points;
    for (std::size_t i = 0; i < track.size(); ++i)
        if (options.elevation == ElevationSource::Terrain || std::isnan(track[i].elevation)) {
            wanted.push_back(i);
            points.push_back(track[i]);
        }
    if (points.empty()) return 0;
    const std::vector<double> heights = TerrainHeights(options.terrainFolder, points);
    // A height the terrain lacks is NaN and replaces even a track's own elevation when Terrain is
    // chosen; such points are left for FillMissingAltitudes.
    for (std::size_t k = 0; k < wanted.size(); ++k) track[wanted[k]].elevation = heights[k];
    return static_cast<std::size_t>(
        std::count_if(heights.begin(), heights.end(), [](double h) { return !std::isnan(h); }));
}

} // namespace

std::vector<std::size_t> DefaultTracks(const GpxContent& gpx) {
    std::vector<std::size_t> chosen;
    const auto recorded = std::find_if(gpx.tracks.begin(), gpx.tracks.end(),
                                       [](const GpsTrack& t) { return !t.route && !t.points.empty(); });
    const auto first = recorded != gpx.tracks.end() ? recorded
                                                    : std::find_if(gpx.tracks.begin(), gpx.tracks.end(),
                                                                   [](const GpsTrack& t) { return !t.points.empty(); });
    if (first == gpx.tracks.end()) return chosen;
    chosen.push_back(static_cast<std::size_t>(first - gpx.tracks.begin()));
    // The run stops at the first track that is empty, of the other kind or too far away; later
    // ones are not tried, even if they start near enough.
    for (auto next = first + 1; next != gpx.tracks.end() && next->route == first->route && !next->points.empty();
         ++next) {
        const GpsTrack& before = gpx.tracks[chosen.back()];
        // Measured from the end of the last chosen track, not from the first: a start 150 m from
        // it continues the ride, one 250 m away ends it.
        const GpsPoint step[] = {before.points.back(), next->points.front()};
        if (TrackDistances(step).back() > kTrackJoinReach) break;
        chosen.push_back(static_cast<std::size_t>(next - gpx.tracks.begin()));
    }
    return chosen;
}

GpsImport ImportGpsTrack(const GpxContent& gpx, const std::string& name, const GpsImportOptions& options) {
    const auto valid = [](double v) { return std::isfinite(v) && v >= 0; };
    if (!valid(options.tolerance) || !valid(options.smoothing))
        throw Error(name + ": the tolerance and the smoothing must be numbers of 0 or more");
    std::vector<std::size_t> joins;
    std::vector<GpsPoint> joined;
    // track may be a view of joined, so joined must outlive it and must not change size from here
    // on.
    const std::span<const GpsPoint> track = Joined(gpx, options.tracks.empty() ? DefaultTracks(gpx) : options.tracks,
                                                   name, joins, TakesTerrainHeights(options), joined);
    if (options.elevation == ElevationSource::Terrain && options.terrainFolder.empty())
        throw Error(name + ": the elevations of the terrain model need a folder of height tiles");
    // Heights written into joined show through track. This comes before the samples are built,
    // which copy the elevations.
    const std::size_t fromTerrain = TakesTerrainHeights(options) ? TakeTerrainHeights(joined, options) : 0;
    const std::vector<double> distances = TrackDistances(track);

    std::vector<ProfileSample> samples;
    samples.reserve(track.size());
    // The advice has to fall between reserve and resize, because resize is the first to touch the
    // pages.
    AdviseLargePages(samples.data(), track.size() * sizeof(ProfileSample));
    samples.resize(track.size());
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = {distances[i], track[i].elevation};
    if (!FillMissingAltitudes(samples)) {
        // Tells apart a track without elevations from one whose elevations were all rejected.
        const bool some =
            std::any_of(track.begin(), track.end(), [](const GpsPoint& p) { return !std::isnan(p.elevation); });
        if (!some) throw Error(name + ": no point of the track has an elevation");
        throw Error(name + ": every elevation of the track is out of range (below " +
                    FloatToStr(kLowestPlausibleAltitude) + " m or above " + FloatToStr(kHighestPlausibleAltitude) +
                    " m)");
    }

    GpsImport result;
    result.fromTerrain = fromTerrain;
    for (const std::size_t j : joins) result.gaps.push_back(distances[j] - distances[j - 1]);
    // Faults are repaired before smoothing, which would otherwise spread a wrong altitude over its
    // neighbours.
    result.repaired = RepairAltitudeFaults(samples);
    SmoothInPlaceAlongDistance(samples, options.smoothing);
    result.track = std::move(samples);
    // The tolerance that comes back may be larger than the one asked for, when the section limit
    // could not be met with it.
    const SimplifiedProfile simple = SimplifyProfile(result.track, options.tolerance, kMaxSections);
    result.tolerance = simple.tolerance;
    result.toleranceRaised = simple.ToleranceRaised(options.tolerance);
    std::vector<ProfileSample> corners;
    for (std::size_t v : simple.vertices) corners.push_back(result.track[v]);
    result.profile = RoundSections(corners, kMaxSections);
    if (result.profile.sections.empty()) throw Error(name + ": the track is shorter than a metre");
    // Climbing is summed over the rounded sections, so it matches the profile written rather than
    // the raw track: rises of 30, -20 and 10 give ascent 40 and descent 20.
    for (const RoundedSection& s : result.profile.sections) {
        const double rise = static_cast<double>(Rise(s));
        (rise > 0 ? result.ascent : result.descent) += std::abs(rise);
    }
    if (options.waypointCheckpoints) result.checkpoints = Checkpoints(gpx, track, distances, result.profile);
    return result;
}

} // namespace qex
