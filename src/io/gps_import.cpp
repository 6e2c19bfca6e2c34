#include "io/gps_import.h"

#include <algorithm>
#include <cmath>

#include "analysis/clean_elevation.h"
#include "analysis/repair_altitude.h"
#include "analysis/simplify_profile.h"
#include "analysis/smooth_along_distance.h"
#include "io/track_geodesy.h"
#include "model/extended.h"
#include "model/number_text.h"
#include "model/section_record.h"

namespace qex {

namespace {

// Section boundary nearest to each waypoint near the track; the start of the profile is no
// place for a checkpoint, and one boundary holds one checkpoint.
std::vector<int> Checkpoints(const GpxContent& gpx, const std::vector<double>& distances,
                             const RoundedProfile& profile) {
    std::vector<double> ends; // [m] along the profile
    for (const ProfilePlace& end : SectionEnds(profile)) ends.push_back(static_cast<double>(end.km * 1000));
    ends.erase(ends.begin()); // the start
    std::vector<int> checkpoints;
    if (ends.empty()) return checkpoints;
    const TrackLocator locator(gpx.track, distances);
    for (const GpsPoint& waypoint : gpx.waypoints) {
        const auto along = locator.DistanceAlong(waypoint, kWaypointReach);
        if (!along) continue;
        const auto after = std::lower_bound(ends.begin(), ends.end(), *along);
        auto nearest = after == ends.end() ? after - 1 : after;
        if (after != ends.begin() && after != ends.end() && *along - *(after - 1) < *after - *along)
            nearest = after - 1;
        if (*along < ends.front() / 2 && after == ends.begin()) continue; // nearer the start
        checkpoints.push_back(static_cast<int>(nearest - ends.begin()) + 1);
    }
    std::sort(checkpoints.begin(), checkpoints.end());
    checkpoints.erase(std::unique(checkpoints.begin(), checkpoints.end()), checkpoints.end());
    if (checkpoints.size() > kCheckpointEntries - 1) checkpoints.resize(kCheckpointEntries - 1);
    return checkpoints;
}

} // namespace

GpsImport ImportGpsTrack(const GpxContent& gpx, const std::string& name, const GpsImportOptions& options) {
    const auto valid = [](double v) { return std::isfinite(v) && v >= 0; };
    if (!valid(options.tolerance) || !valid(options.smoothing))
        throw Error(name + ": the tolerance and the smoothing must be numbers of 0 or more");
    const std::vector<double> distances = TrackDistances(gpx.track);

    std::vector<ProfileSample> samples(gpx.track.size());
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = {distances[i], gpx.track[i].elevation};
    if (!FillMissingAltitudes(samples)) {
        const bool some = std::any_of(gpx.track.begin(), gpx.track.end(),
                                      [](const GpsPoint& p) { return !std::isnan(p.elevation); });
        if (!some) throw Error(name + ": no point of the track has an elevation");
        throw Error(name + ": every elevation of the track is out of range (below " +
                    FloatToStr(kLowestPlausibleAltitude) + " m or above " + FloatToStr(kHighestPlausibleAltitude) +
                    " m)");
    }

    GpsImport result;
    result.repaired = RepairAltitudeFaults(samples);
    result.track = SmoothAlongDistance(samples, options.smoothing);
    const SimplifiedProfile simple = SimplifyProfile(result.track, options.tolerance, kMaxSections);
    result.tolerance = simple.tolerance;
    result.toleranceRaised = simple.ToleranceRaised(options.tolerance);
    std::vector<ProfileSample> corners;
    for (std::size_t v : simple.vertices) corners.push_back(result.track[v]);
    result.profile = RoundSections(corners, kMaxSections);
    if (result.profile.sections.empty()) throw Error(name + ": the track is shorter than a metre");
    for (const RoundedSection& s : result.profile.sections) {
        const double rise = static_cast<double>(Rise(s));
        (rise > 0 ? result.ascent : result.descent) += std::abs(rise);
    }
    if (options.waypointCheckpoints) result.checkpoints = Checkpoints(gpx, distances, result.profile);
    return result;
}

} // namespace qex
