// Importing a GPS track of a million points (read, measure, clean, smooth, simplify, round),
// against the floor of reading the file's bytes and the stages on the way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "analysis/clean_elevation.h"
#include "analysis/repair_altitude.h"
#include "analysis/round_sections.h"
#include "analysis/simplify_profile.h"
#include "analysis/smooth_along_distance.h"
#include "gpx_track_generator.h"
#include "io/file_read.h"
#include "io/gps_import.h"
#include "io/track_geodesy.h"
#include "model/section_record.h"
#include "time_reporter.h"

namespace {

constexpr std::size_t kPoints = 1000000;

// A rolling stage of 7,500 km, one point every 5 to 10 m, 3 m of noise: written once.
const std::string& TrackFile() {
    // Runs once, on the first call, which main makes before any benchmark, so that writing the
    // file falls into no timing. The fixed seed draws the same corners on each run.
    static const std::string path = [] {
        std::mt19937 random(42);
        std::uniform_real_distribution<double> length(2000, 15000), slope(-0.08, 0.08);
        std::vector<qex::ProfileSample> corners{{0, 800}};
        // Corners lie 2 to 15 km apart and run past 7,600 km. At 7.5 m a point on average, a
        // million points take about 7,500 km, which leaves some 100 km to cut off.
        while (corners.back().distance < 7600000) {
            const double d = length(random);
            // Held between 0 and 2500 m: from 2490 m, a slope of 0.05 over 10,000 m would reach
            // 2990 m and becomes 2500 m.
            const double a = std::clamp(corners.back().altitude + slope(random) * d, 0.0, 2500.0);
            corners.push_back({corners.back().distance + d, a});
        }
        qex::test::TrackShape shape;
        shape.minStep = 5;
        shape.maxStep = 10;
        shape.latitude = 10; // heads north-east; stays well inside the latitudes
        std::string gpx = qex::test::GenerateTrack(corners, shape).gpx;
        // Cut after kPoints points and close the file.
        std::size_t at = 0;
        // The 8 is the length of the closing tag, so each search starts just behind the last hit
        // and the final value is where to cut. The track must hold at least kPoints points: a
        // failed find gives npos, which wraps to 7 when 8 is added, and the search would begin
        // again at the front.
        for (std::size_t i = 0; i < kPoints; ++i) at = gpx.find("</trkpt>", at) + 8;
        gpx.resize(at);
        gpx += "\n</trkseg></trk>\n</gpx>\n";
        std::string file = (std::filesystem::temp_directory_path() / "qex_bench_track.gpx").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(file, std::ios::binary) << gpx;
        return file;
    }();
    return path;
}

void ReadBytes(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::ReadRegularFile(TrackFile()).size());
}

void ReadGpx(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::ReadGpx(TrackFile()).tracks[0].points.size());
}

// The reading through the XML tree that every other file takes, and that the scan must match.
void ReadGpxTree(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(
            qex::ParseGpxTree(qex::ReadRegularFile(TrackFile()), TrackFile()).tracks[0].points.size());
}

void Distances(benchmark::State& st) {
    // Read ahead of the loop, so that the figure holds the distances alone.
    const qex::GpxContent gpx = qex::ReadGpx(TrackFile());
    for (auto _ : st) benchmark::DoNotOptimize(qex::TrackDistances(gpx.tracks[0].points).back());
}

// The import's steps after the distances, each on what the step before gave.
struct Steps {
    // Each vector is the input of one timed stage: filled for Repair, repaired for Smooth,
    // smoothed for Simplify and corners for Round.
    std::vector<qex::ProfileSample> filled, repaired, smoothed, corners;
};

// Built once and shared as const, with the default options that Import uses too, so that the
// stages timed singly do the same work as the whole import.
const Steps& ImportSteps() {
    static const Steps steps = [] {
        const qex::GpxContent gpx = qex::ReadGpx(TrackFile());
        const std::vector<double> distances = qex::TrackDistances(gpx.tracks[0].points);
        Steps s;
        for (std::size_t i = 0; i < distances.size(); ++i)
            s.filled.push_back({distances[i], gpx.tracks[0].points[i].elevation});
        qex::FillMissingAltitudes(s.filled);
        // The repair changes its argument in place, so it gets a copy; filled has to keep the
        // faults that Repair is timed on.
        s.repaired = s.filled;
        qex::RepairAltitudeFaults(s.repaired);
        s.smoothed = qex::SmoothAlongDistance(s.repaired, qex::GpsImportOptions().smoothing);
        // The vertices are indices into smoothed, not samples.
        for (std::size_t v :
             qex::SimplifyProfile(s.smoothed, qex::GpsImportOptions().tolerance, qex::kMaxSections).vertices)
            s.corners.push_back(s.smoothed[v]);
        return s;
    }();
    return steps;
}

void Repair(benchmark::State& st) {
    // Builds the steps before the timing starts; otherwise the first iteration would pay for
    // reading the whole file.
    ImportSteps();
    for (auto _ : st) {
        // A fresh copy for each iteration, as a second repair of the same samples would meet
        // altitudes already repaired. The copy is part of the figure.
        std::vector<qex::ProfileSample> samples = ImportSteps().filled;
        benchmark::DoNotOptimize(qex::RepairAltitudeFaults(samples));
    }
}

void Smooth(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(
            qex::SmoothAlongDistance(ImportSteps().repaired, qex::GpsImportOptions().smoothing).size());
}

void Simplify(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(
            qex::SimplifyProfile(ImportSteps().smoothed, qex::GpsImportOptions().tolerance, qex::kMaxSections)
                .vertices.size());
}

// The input is the simplified corners; the 1M in the registered name is the size of the track they
// come from.
void Round(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(qex::RoundSections(ImportSteps().corners, qex::kMaxSections).sections.size());
}

// Reading and importing together: the total that PrintSummary splits among the stages.
void Import(benchmark::State& st) {
    for (auto _ : st) {
        const qex::GpsImport import = qex::ImportGpsTrack(qex::ReadGpx(TrackFile()), TrackFile(), {});
        benchmark::DoNotOptimize(import.profile.sections.size());
    }
}

// The import of a track already read, without and with a thousand waypoints beside it that
// become checkpoints: the matching must not grow with waypoints times points.
void ImportRead(benchmark::State& st, bool waypoints) {
    qex::GpxContent gpx = qex::ReadGpx(TrackFile());
    if (waypoints) {
        const std::vector<qex::GpsPoint>& points = gpx.tracks[0].points;
        // With 1,000,000 points the stride is 1000, which picks points 0, 1000 and so on to
        // 999,000, a thousand in all. Fewer than 1000 points would make the stride 0 and the loop
        // endless.
        for (std::size_t i = 0; i < points.size(); i += points.size() / 1000) {
            qex::GpsPoint near = points[i];
            // About 30 m further north, a degree of latitude being some 111.2 km, so that the
            // waypoints lie near the track but not on its points.
            near.latitude += 30 / 111200.0;
            gpx.waypoints.push_back(near);
        }
    }
    qex::GpsImportOptions options;
    options.waypointCheckpoints = waypoints;
    for (auto _ : st) benchmark::DoNotOptimize(qex::ImportGpsTrack(gpx, TrackFile(), options).checkpoints.size());
}

// The wall time as the shared reporter keeps it, and the CPU time of every thread beside it: on
// a shared machine the CPU time is the figure to trust.
class WallAndCpu : public TimeReporter {
public:
    WallAndCpu() : TimeReporter(Clock::Real) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // Without repetitions the single run counts. With five, say, the five runs are passed over
        // and the median is kept; mean and deviation share its name and would overwrite it. The
        // key is the function name alone, without the suffix for process time, so it equals the
        // name registered in main.
        for (const Run& r : runs)
            if ((r.run_type == Run::RT_Iteration && r.repetitions <= 1) ||
                (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median"))
                cpu_[r.run_name.function_name] = r.GetAdjustedCPUTime();
        // The base class must see the runs too, as this override takes its place.
        TimeReporter::ReportRuns(runs);
    }
    // Throws std::out_of_range for a benchmark that did not run, so ask Has first.
    double Cpu(const std::string& name) const { return cpu_.at(name); }

private:
    std::map<std::string, double> cpu_;
};

// One line per figure against its goal, below the console table: the import of a million
// points against the floor of reading the file's bytes, and where its time goes.
void PrintSummary(const WallAndCpu& t) {
    // Registered name and printed label. The names must match those in main letter for letter, or
    // the summary is left out.
    const char* const steps[][2] = {
        {"ReadGpx/1M", "reading the GPX (one pass over the mapped file)"},
        {"TrackDistances/1M", "distances (chords on the ellipsoid, geodesics over 1 km)"},
        {"RepairAltitudeFaults/1M", "altitude repair (median of 200 m around each point)"},
        {"SmoothAlongDistance/1M", "smoothing (three window means)"},
        {"SimplifyProfile/1M", "simplification to 1000 sections at most"},
        {"RoundSections/1M", "rounding of the sections"},
    };
    // A filtered run that lacks a stage, the import or the floor prints no summary, since the
    // shares would not add up.
    for (const auto& step : steps)
        if (!t.Has(step[0])) return;
    if (!t.Has("ImportGpsTrack/1M") || !t.Has("ReadRegularFile/1M")) return;
    const double import = t.Time("ImportGpsTrack/1M"), floor = t.Time("ReadRegularFile/1M");
    std::printf("floor: reading the file's bytes into memory, %.0f ms wall (%.0f ms CPU)\n", floor,
                t.Cpu("ReadRegularFile/1M"));
    std::printf("where the import's %.0f ms wall go:\n", import);
    double counted = 0;
    for (const auto& step : steps) {
        const double ms = t.Time(step[0]);
        counted += ms;
        std::printf("  %6.1f ms %5.1f %%  %s\n", ms, 100 * ms / import, step[1]);
    }
    // What the stages leave of the import: 800 ms with 740 ms counted gives 60 ms, 7.5 %. The
    // figures come from separate runs, so noise can push a small rest below zero.
    std::printf("  %6.1f ms %5.1f %%  the rest (samples, gaps, sections' rise)\n", import - counted,
                100 * (import - counted) / import);
    if (t.Has("ReadGpxTree/1M"))
        std::printf("the same file through the XML tree: %.0f ms, %.1f times the scan\n", t.Time("ReadGpxTree/1M"),
                    t.Time("ReadGpxTree/1M") / t.Time("ReadGpx/1M"));
    // The goals are judged on the unrounded values: 999.6 ms prints as 1000 and is still met.
    std::printf(
        "1,000,000 points: import %.0f ms wall (goal < 1000 ms: %s; %.0f ms CPU), import/floor %.1f (goal <= 8: %s)\n",
        import, import < 1000 ? "met" : "MISSED", t.Cpu("ImportGpsTrack/1M"), import / floor,
        import / floor <= 8 ? "met" : "MISSED");
    if (t.Has("ImportRead/1M") && t.Has("ImportRead/1M+1000wpt")) {
        const double plain = t.Time("ImportRead/1M"), waypoints = t.Time("ImportRead/1M+1000wpt");
        std::printf("1,000 waypoints as checkpoints: %.0f ms more than without (%.0f ms), ratio %.2f\n",
                    waypoints - plain, plain, waypoints / plain);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::printf("track file: %s, %.1f MB\n", TrackFile().c_str(),
                static_cast<double>(std::filesystem::file_size(TrackFile())) / (1 << 20));
    // Process CPU time counts the work of all threads, not just the one that runs the loop. The
    // summary prints its figures as milliseconds, so each benchmark has to keep this unit.
    benchmark::RegisterBenchmark("ReadRegularFile/1M", ReadBytes)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("ReadGpx/1M", ReadGpx)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("ReadGpxTree/1M", ReadGpxTree)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("TrackDistances/1M", Distances)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("RepairAltitudeFaults/1M", Repair)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("SmoothAlongDistance/1M", Smooth)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("SimplifyProfile/1M", Simplify)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("RoundSections/1M", Round)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("ImportGpsTrack/1M", Import)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("ImportRead/1M", ImportRead, false)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("ImportRead/1M+1000wpt", ImportRead, true)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime();
    benchmark::Initialize(&argc, argv);
    WallAndCpu reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    // Only now, as the benchmarks read the file again and again while they run.
    std::filesystem::remove(TrackFile());
    benchmark::Shutdown();
    return 0;
}
