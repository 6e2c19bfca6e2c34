/*
 * Builds a stage's profile from a GPS track, either inside an existing stage or as a new document.
 * Options are collected into GpsImportOptions, the track file is read, and the chosen track
 * numbers are resolved against its contents before ImportGpsTrack does the conversion. What the
 * import had to bridge, repair or adjust is reported on standard error, which keeps standard
 * output free for the document. The two kinds of target part only at the end, where the result is
 * written.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "cli/cli_common.h"
#include "edit/import_profile.h"
#include "io/echoed_value.h"
#include "io/gps_import.h"
#include "model/number_text.h"

namespace qex::cli {

namespace {

constexpr std::string_view kNewStage = "-new";

// A value that is no number of 0 or more ("nan", "-5", "5 m") is a bad value, not a wrong use.
double Metres(Args& args, std::string_view name, double value) {
    std::string text;
    if (!args.Option(name, text)) return value;
    try {
        value = static_cast<double>(StrToFloat(text));
    } catch (const Error&) {
        // A negative value sends unreadable text into the same error as a number out of range.
        value = -1;
    }
    // The finite test comes first because NaN would pass the comparison with 0.
    if (!std::isfinite(value) || value < 0)
        throw Error(std::string(name) + ": '" + EchoedValue(text) + "' is not a number of 0 or more");
    return value;
}

// --track N (1-based, repeatable) or --track all: the texts, checked.
std::vector<std::string> Tracks(Args& args) {
    std::vector<std::string> tracks;
    for (std::string n; args.Option("--track", n);) {
        // Fewer than 9 digits keep stoul within range, and the digit test before it means that it
        // cannot throw. "0" is refused because tracks count from 1; "007" is accepted as 7.
        const bool number = !n.empty() && n.size() < 9 && n.find_first_not_of("0123456789") == std::string::npos &&
                            std::stoul(n) > 0;
        if (!number && n != "all") args.Fail();
        tracks.push_back(n);
    }
    // "all" must stand alone: combined with a number, or given twice, it would list tracks
    // repeatedly.
    if (tracks.size() > 1 && std::find(tracks.begin(), tracks.end(), "all") != tracks.end()) args.Fail();
    return tracks;
}

// --dem DIR and --elevation auto|track|dem; dem needs the folder.
void TakeElevationSource(Args& args, GpsImportOptions& options) {
    args.Option("--dem", options.terrainFolder);
    std::string source;
    if (!args.Option("--elevation", source)) return;
    const std::pair<const char*, ElevationSource> names[] = {
        {"auto", ElevationSource::Auto}, {"track", ElevationSource::Track}, {"dem", ElevationSource::Terrain}};
    const auto named =
        std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return source == n.first; });
    if (named == std::end(names)) args.Fail();
    options.elevation = named->second;
    // Checked once both options are read, so their order on the command line does not matter.
    if (options.elevation == ElevationSource::Terrain && options.terrainFolder.empty()) args.Fail();
}

} // namespace

int RunImportGpx(Args& args) {
    const Output output = TakeOutput(args);
    TakeMessages(args); // takes --language; the messages here are the reader's own
    GpsImportOptions options;
    options.tolerance = Metres(args, "--tolerance", options.tolerance);
    options.smoothing = Metres(args, "--smooth", options.smoothing);
    options.waypointCheckpoints = args.Flag("--waypoint-checkpoints");
    const std::vector<std::string> chosen = Tracks(args);
    TakeElevationSource(args, options);
    // "-new" looks like an option to Positional, so the stage is taken first by hand.
    const bool newStage = args.Flag(kNewStage);
    const std::string file = newStage ? std::string(kNewStage) : args.Positional();
    const std::string track = args.Positional();
    args.Done();
    // A new stage has no file that could be replaced.
    if (newStage && output.inPlace) args.Fail();

    const std::string document = newStage ? std::string() : ReadStage(file);
    const GpxContent gpx = ReadGpx(track);
    // The numbers become 0-based indices: --track 3 gives 2, and "all" with three tracks gives 0,
    // 1, 2. Without --track the list stays empty.
    for (const std::string& n : chosen) {
        if (n != "all") {
            options.tracks.push_back(std::stoul(n) - 1);
            continue;
        }
        for (std::size_t t = 0; t < gpx.tracks.size(); ++t) options.tracks.push_back(t);
    }
    const GpsImport import = ImportGpsTrack(gpx, track, options);
    // The guard also protects max_element, whose result must not be dereferenced for an empty
    // range.
    if (!import.gaps.empty())
        std::fprintf(
            stderr, "%s: %zu %s joined by straight lines, the longest %s m\n", track.c_str(), import.gaps.size(),
            import.gaps.size() == 1 ? "gap" : "gaps",
            FloatToStr(static_cast<Extended>(std::round(*std::max_element(import.gaps.begin(), import.gaps.end()))))
                .c_str());
    if (import.repaired > 0)
        std::fprintf(stderr, "%s: the altitude of %zu points was a receiver's fault and was repaired\n", track.c_str(),
                     import.repaired);
    if (import.fromTerrain > 0)
        std::fprintf(stderr, "%s: %zu points took their elevation from the terrain model\n", track.c_str(),
                     import.fromTerrain);
    if (import.toleranceRaised)
        std::fprintf(stderr, "%s: the tolerance was raised to %s m, so that 1000 sections follow the track\n",
                     track.c_str(), FloatToStr(static_cast<Extended>(import.tolerance)).c_str());
    if (newStage) {
        WriteDocument(output, file, NewStageDocument(import.profile, import.checkpoints));
        return 0;
    }
    // Without the flag there is no list at all, which is distinct from an empty list, the result
    // of asking for waypoints when none gave a checkpoint.
    const std::optional<std::vector<int>> checkpoints =
        options.waypointCheckpoints ? std::optional(import.checkpoints) : std::nullopt;
    const EditResult result = ImportProfile(document, import.profile, checkpoints);
    // An unchanged stage is not rewritten in place, but standard output or -o still receives it,
    // value_or falling back to the text that was read.
    if (result.Changed() || !output.inPlace) WriteDocument(output, file, result.document.value_or(document));
    return 0;
}

} // namespace qex::cli
