// A GPS track turned into the sections of a stage profile: measured, cleaned, repaired,
// smoothed, simplified and rounded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/profile_sample.h"
#include "analysis/round_sections.h"
#include "io/gpx_reader.h"

namespace qex {

struct GpsImportOptions {
    double tolerance = 5;             // [m] the sections keep this close to the smoothed track
    double smoothing = 100;           // [m] width of the smoothing window along the road; 0 = none
    bool waypointCheckpoints = false; // waypoints near the track become checkpoints
    // Indices into GpxContent::tracks of the tracks to join, in this order; empty: DefaultTracks.
    std::vector<std::size_t> tracks;
};

inline constexpr double kWaypointReach = 100; // [m] farthest a waypoint may lie from the track
inline constexpr double kTrackJoinReach = 200; // [m] a track starting this near the last one's end continues it

// The tracks a ride of several is imported from unless others are chosen: the first recorded
// track (else the first route) with points, and each next one of its kind that starts within
// kTrackJoinReach of where the one before ends.
std::vector<std::size_t> DefaultTracks(const GpxContent& gpx);

struct GpsImport {
    std::vector<ProfileSample> track; // the cleaned, repaired and smoothed elevation along the road
    std::size_t repaired = 0;         // points whose altitude was a receiver's fault (RepairAltitudeFaults)
    std::vector<double> gaps;         // [m] the straight steps that join segments and tracks
    RoundedProfile profile;           // the sections to write
    // Number of sections before each checkpoint, strictly increasing, each 1..sections;
    // empty unless waypointCheckpoints.
    std::vector<int> checkpoints;
    double tolerance = 0; // [m] met: the one asked for, or raised when 1000 sections would not do
    bool toleranceRaised = false;
    double ascent = 0;  // [m] summed over the rising sections
    double descent = 0; // [m] summed over the falling sections, positive
};

// Raises qex::Error "<name>: ..." when no point of the track has an elevation, when every
// elevation is out of the plausible range, when
// the track is shorter than a metre or has only one point, for a chosen track that the file
// does not hold, and for options that are no finite numbers >= 0. The chosen tracks' segments
// are joined one after the other by straight steps.
GpsImport ImportGpsTrack(const GpxContent& gpx, const std::string& name, const GpsImportOptions& options);

} // namespace qex
