// A million track points taking their heights from SRTM tiles (mapping the tiles, finding each
// point's tile, bilinear between its posts), against the geodesic distances of the same points
// as the floor of a plain pass over them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "io/terrain_tiles.h"
#include "io/track_geodesy.h"
#include "temp_folder.h"
#include "terrain_generator.h"
#include "time_reporter.h"

namespace {

constexpr std::size_t kPoints = 1000000;

// Two tiles of 1 arc-second, written once.
const qex::test::TempFolder& Tiles() {
    static const qex::test::TempFolder folder;
    static const bool written = [] {
        qex::test::WriteTerrainTile(folder.path(), 45, 6, 3601, 100);
        qex::test::WriteTerrainTile(folder.path(), 45, 7, 3601, 100);
        return true;
    }();
    (void)written;
    return folder;
}

// A road winding east over both tiles, a point every 2 m or so.
const std::vector<qex::GpsPoint>& Points() {
    static const std::vector<qex::GpsPoint> points = [] {
        std::vector<qex::GpsPoint> p(kPoints);
        for (std::size_t i = 0; i < kPoints; ++i) {
            const double t = static_cast<double>(i) / kPoints;
            p[i] = {45.5 + 0.2 * std::sin(t * 40), 6.2 + 1.6 * t, qex::kNoElevation};
        }
        return p;
    }();
    return points;
}

void Heights(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::TerrainHeights(Tiles().path(), Points()).back());
}

void Distances(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::TrackDistances(Points()).back());
}

} // namespace

int main(int argc, char** argv) {
    Tiles();
    Points();
    benchmark::RegisterBenchmark("TerrainHeights/1M", Heights)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TrackDistances/1M", Distances)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter(TimeReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.Has("TerrainHeights/1M") && reporter.Has("TrackDistances/1M")) {
        const double heights = reporter.Time("TerrainHeights/1M"), floor = reporter.Time("TrackDistances/1M");
        std::printf("1,000,000 points: heights from the tiles %.0f ms CPU (goal < 500 ms), distances %.0f ms CPU, "
                    "heights/distances %.2f\n",
                    heights, floor, heights / floor);
    }
    benchmark::Shutdown();
    return 0;
}
