// Any bytes as a GPS file: reading it, importing the track and writing the stage never crash or
// misbehave, and the stage written parses back into exactly the sections and checkpoints of
// the import. The first byte picks the import's options.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "edit/import_profile.h"
#include "io/gps_import.h"
#include "io/gpx_reader.h"
#include "model/extended.h"
#include "model/profile_parser.h"

namespace {

// A NaN latitude or longitude fails here, since every comparison with NaN is false. A NaN
// elevation passes, an infinite one does not.
bool Plausible(const qex::GpsPoint& p) {
    return std::abs(p.latitude) <= 90 && std::abs(p.longitude) <= 180 &&
           (std::isnan(p.elevation) || std::isfinite(p.elevation));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    qex::GpxContent gpx;
    try {
        gpx = qex::ParseGpx(bytes, "f.gpx");
    } catch (const qex::Error& e) {
        // A refusal is a valid outcome, but its message must begin with the file name passed in.
        if (e.message().rfind("f.gpx: ", 0) != 0) __builtin_trap();
        return 0;
    }
    std::size_t points = 0;
    for (const qex::GpsTrack& track : gpx.tracks) {
        points += track.points.size();
        for (const qex::GpsPoint& p : track.points)
            if (!Plausible(p)) __builtin_trap();
        // Starts must rise strictly and lie inside the track, and index 0 is not listed: with 5
        // points {2, 4} passes, while {0, 2}, {2, 2} and {5} trap.
        for (std::size_t i = 0; i < track.segmentStarts.size(); ++i)
            if (track.segmentStarts[i] == 0 || track.segmentStarts[i] >= track.points.size() ||
                (i > 0 && track.segmentStarts[i] <= track.segmentStarts[i - 1]))
                __builtin_trap();
    }
    // The sum runs over all tracks, so two tracks of one point each pass.
    if (points < 2) __builtin_trap();
    for (const qex::GpsPoint& p : gpx.waypoints)
        if (!Plausible(p)) __builtin_trap();

    qex::GpsImportOptions options;
    // For 0x6B the tolerance is 3, the smoothing 50, waypoints become checkpoints and every track
    // is listed.
    options.tolerance = data[0] & 7;
    options.smoothing = ((data[0] >> 3) & 3) * 50;
    options.waypointCheckpoints = (data[0] & 0x20) != 0;
    if (data[0] & 0x40)
        for (std::size_t t = 0; t < gpx.tracks.size(); ++t) options.tracks.push_back(t);
    qex::GpsImport import;
    try {
        import = qex::ImportGpsTrack(gpx, "f.gpx", options);
    } catch (const qex::Error& e) {
        if (e.message().rfind("f.gpx: ", 0) != 0) __builtin_trap();
        return 0;
    }
    const auto& sections = import.profile.sections;
    if (sections.empty() || sections.size() > static_cast<std::size_t>(qex::kMaxSections)) __builtin_trap();

    // Made anew for each input, so no value of an earlier run can pass for one that this parse
    // should have written.
    const auto back = std::make_unique<qex::Profile>();
    qex::ParseProfile(*back, qex::NewStageDocument(import.profile, import.checkpoints));
    if (back->Cumulative.Count != static_cast<int>(sections.size())) __builtin_trap();
    if (back->StartAltitude != import.profile.startAltitude) __builtin_trap();
    // Compared without a tolerance: the stage's text must carry each length and slope exactly.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (back->SectionTable[i].Length != sections[i].length || back->SectionTable[i].Slope != sections[i].slope)
            __builtin_trap();
    for (std::size_t k = 0; k < import.checkpoints.size(); ++k)
        if (back->CheckpointSection[k] != import.checkpoints[k]) __builtin_trap();
    // The slot after the last checkpoint must be 0, or the parse found one too many: with 3
    // checkpoints, slot 3.
    if (back->CheckpointSection[import.checkpoints.size()] != 0) __builtin_trap();
    return 0;
}
