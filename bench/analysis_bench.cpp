// Statistics and climbs of the largest profile (1000 sections) against one plain walk over
// the same points, the least any figure over the whole line can cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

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

// One line per figure against its goal, below the console table.
void PrintSummary(const TimeReporter& t) {
    if (!t.Has("Statistics/1000") || !t.Has("PlainWalk/1000")) return;
    const double ours = t.Time("Statistics/1000"), floor = t.Time("PlainWalk/1000");
    std::printf("CPU time: statistics of 1000 sections %.1f us (goal < 200)  plain walk %.1f us  ratio %.1f\n", ours,
                floor, ours / floor);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Statistics/1000", Statistics)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlainWalk/1000", PlainWalk)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter(TimeReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
