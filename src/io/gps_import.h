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

// Where the profile's elevations come from.
enum class ElevationSource {
    Auto,    // the track's own where it has them, the terrain model for the points without
    Track,   // the track's own only (points without are filled in between their neighbours)
    Terrain, // the terrain model for every point
};

struct GpsImportOptions {
    double tolerance = 5;             // [m] the sections keep this close to the smoothed track
    double smoothing = 100;           // [m] width of the smoothing window along the road; 0 = none
    bool waypointCheckpoints = false; // waypoints near the track become checkpoints
    // Indices into GpxContent::tracks of the tracks to join, in this order; empty: DefaultTracks.
    std::vector<std::size_t> tracks;
    ElevationSource elevation = ElevationSource::Auto;
    std::string terrainFolder; // of SRTM height tiles (TerrainHeights); empty: no terrain model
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
    std::size_t fromTerrain = 0;      // points whose elevation the terrain model gave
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
// does not hold, for options that are no finite numbers >= 0, for ElevationSource::Terrain without
// a terrain folder, and as TerrainHeights does for the tiles the points need. The chosen tracks'
// segments are joined one after the other by straight steps.
GpsImport ImportGpsTrack(const GpxContent& gpx, const std::string& name, const GpsImportOptions& options);

} // namespace qex
