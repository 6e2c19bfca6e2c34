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
};

inline constexpr double kWaypointReach = 100; // [m] farthest a waypoint may lie from the track

struct GpsImport {
    std::vector<ProfileSample> track; // the cleaned, repaired and smoothed elevation along the road
    std::size_t repaired = 0;         // points whose altitude was a receiver's fault (RepairAltitudeFaults)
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
// the track is shorter than a metre, and for options that are no finite numbers >= 0.
GpsImport ImportGpsTrack(const GpxContent& gpx, const std::string& name, const GpsImportOptions& options);

} // namespace qex
