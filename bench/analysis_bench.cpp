// Statistics and climbs of the largest profile (1000 sections) against one plain walk over
// the same points, the least any figure over the whole line can cost; the placement of 50
// climb labels against the column tops it starts from.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/climbs.h"
#include "analysis/label_placement.h"
#include "analysis/profile_statistics.h"
#include "time_reporter.h"

namespace {

// Rolling terrain: climbs of a few hundred metres with dips, descents and flat stretches.
std::vector<qex::analysis::ProfilePoint> Line(int sections) {
    std::vector<qex::analysis::ProfilePoint> line{{0, 500}};
    unsigned seed = 12345;
    for (int i = 0; i < sections; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double slope = static_cast<double>((seed >> 16) % 25) - 10; // -10 .. 14 %
        const double length = 0.5 + static_cast<double>((seed >> 8) % 8) * 0.25;
        line.push_back({line.back().km + length, line.back().m + slope * length * 10});
    }
    return line;
}

void Statistics(benchmark::State& st) {
    const auto line = Line(1000);
    for (auto _ : st) {
        const qex::analysis::ProfileStatistics s = qex::analysis::ComputeStatistics(line);
        benchmark::DoNotOptimize(s.climbs.data());
    }
}

void PlainWalk(benchmark::State& st) {
    const auto line = Line(1000);
    for (auto _ : st) {
        double ascent = 0;
        for (std::size_t i = 1; i < line.size(); ++i)
            if (line[i].m > line[i - 1].m) ascent += line[i].m - line[i - 1].m;
        benchmark::DoNotOptimize(ascent);
    }
}

// The line on a 1063 x 400 chart, its plot from x = 50 to 1053 and down to the axis band at 380.
struct LabelScene {
    std::vector<qex::analysis::OutlinePoint> outline;
    std::vector<qex::analysis::LabelRequest> requests;
};

LabelScene Labels(std::size_t climbs) {
    const auto line = Line(1000);
    double low = line[0].m, high = low;
    for (const auto& p : line) {
        low = std::min(low, p.m);
        high = std::max(high, p.m);
    }
    const auto x = [&](double km) { return 50 + km * 1003 / line.back().km; };
    const auto y = [&](double m) { return 370 - (m - low) * 360 / (high - low); };
    LabelScene scene;
    for (const auto& p : line) scene.outline.push_back({x(p.km), y(p.m)});
    const std::vector<qex::analysis::Climb> found = qex::analysis::FindClimbs(line);
    // Spread over the whole stage, as many as fit on the chart and more.
    const std::size_t every = climbs == 0 ? 1 : std::max<std::size_t>(found.size() / climbs, 1);
    for (std::size_t i = 0; i < found.size() && scene.requests.size() < climbs; i += every) {
        const auto& summit = line[static_cast<std::size_t>(found[i].summit)];
        scene.requests.push_back({static_cast<int>(x(summit.km)),
                                  static_cast<int>(y(summit.m)),
                                  {{{125, 15}, {75, 15}, {20, 15}}},
                                  static_cast<int>(found[i].category)});
    }
    return scene;
}

void PlaceLabels(benchmark::State& st) {
    const LabelScene scene = Labels(50);
    const std::vector<int> tops = qex::analysis::OutlineColumnTops(scene.outline, 1063, 380);
    const qex::analysis::PlacementArea area{{0, 0, 1063, 400}, {50, 0, 1053, 380}, tops};
    for (auto _ : st) {
        const auto layout = qex::analysis::PlaceLabels(area, {110, 110}, scene.requests);
        benchmark::DoNotOptimize(layout.labels.data());
    }
    st.counters["labels"] = static_cast<double>(scene.requests.size());
}

void ColumnTops(benchmark::State& st) {
    const LabelScene scene = Labels(0);
    for (auto _ : st) {
        const std::vector<int> tops = qex::analysis::OutlineColumnTops(scene.outline, 1063, 380);
        benchmark::DoNotOptimize(tops.data());
    }
}

// One line per figure against its goal, below the console table.
void PrintSummary(const TimeReporter& t) {
    if (!t.Has("Statistics/1000") || !t.Has("PlainWalk/1000")) return;
    const double ours = t.Time("Statistics/1000"), floor = t.Time("PlainWalk/1000");
    std::printf("CPU time: statistics of 1000 sections %.1f us (goal < 200)  plain walk %.1f us  ratio %.1f\n", ours,
                floor, ours / floor);
    if (t.Has("PlaceLabels") && t.Has("ColumnTops"))
        std::printf("CPU time: placement of 50 climb labels %.1f us (goal < 200)  column tops %.1f us  ratio %.1f\n",
                    t.Time("PlaceLabels"), t.Time("ColumnTops"), t.Time("PlaceLabels") / t.Time("ColumnTops"));
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Statistics/1000", Statistics)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlainWalk/1000", PlainWalk)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlaceLabels", PlaceLabels)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ColumnTops", ColumnTops)->Unit(benchmark::kMicrosecond);
    RunAndSummarise(argc, argv, TimeReporter::Clock::Cpu, PrintSummary);
    return 0;
}
