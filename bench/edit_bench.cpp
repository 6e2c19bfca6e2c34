// Shift and scale of a 5 MB stage against a plain scan of the same bytes (and, for information,
// the parse of the document), and the number writer they spend their time in against the C
// library's conversion.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "edit/rewrite_coordinates.h"
#include "model/number_text.h"
#include "model/profile_parser.h"
#include "stage_generator.h"
#include "time_reporter.h"

namespace {

const qex::MessageTable& Messages() {
    static const qex::MessageTable messages = [] {
        qex::MessageTable m;
        m.FillDefaults();
        return m;
    }();
    return messages;
}

const std::string& Stage() {
    static const std::string stage = qex::bench::GenerateStage(std::size_t{5} << 20);
    return stage;
}

void Shift(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::ShiftStage(Stage(), Messages(), "12.5", "-7,25"));
}

void Scale(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::ScaleStage(Stage(), Messages(), "1.1"));
}

void Parse(benchmark::State& st) {
    qex::Profile profile;
    for (auto _ : st) benchmark::DoNotOptimize(qex::ParseProfile(profile, Stage()));
}

// The parse bench's floor.
void Floor(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::bench::CountTagsByMemchr(Stage()));
}

// Coordinates as a shift leaves them.
const std::vector<qex::Extended>& Values() {
    static const std::vector<qex::Extended> values = [] {
        std::mt19937_64 rng(5);
        std::uniform_real_distribution<double> d(-1e6, 1e6);
        std::vector<qex::Extended> v(100000);
        for (auto& x : v) x = static_cast<qex::Extended>(d(rng)) / 3;
        return v;
    }();
    return values;
}

void Write(benchmark::State& st) {
    for (auto _ : st)
        for (qex::Extended v : Values()) benchmark::DoNotOptimize(qex::FloatToStr(v));
}

void WriteByLibrary(benchmark::State& st) {
    for (auto _ : st)
        for (qex::Extended v : Values()) benchmark::DoNotOptimize(qex::FloatToStrByLibrary(v));
}

void Line(const char* what, double figure, const char* unit, double goal) {
    std::printf("%-40s %8.2f %-3s goal <= %-6g %s\n", what, figure, unit, goal, figure <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("ShiftStage/5MB", Shift)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ScaleStage/5MB", Scale)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParseProfile/5MB", Parse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MemchrScan/5MB", Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FloatToStr/100k", Write)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FloatToStrByLibrary/100k", WriteByLibrary)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TimeReporter t(TimeReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&t);
    // The goal of 50 ms was set on a machine where the memchr scan of a 20 MB stage took 2.9 ms,
    // so of this one about 0.73 ms. It once stood against the parse of the same bytes (8.7 ms
    // there), which has been made faster since and so no longer measures the machine.
    const double floor = t.Has("MemchrScan/5MB") ? t.Time("MemchrScan/5MB") : 0;
    if (floor > 0 && t.Has("ShiftStage/5MB") && t.Has("ScaleStage/5MB") && t.Has("ParseProfile/5MB")) {
        std::printf("5 MB stage: memchr scan %.2f ms CPU, parse %.2f ms (every rewrite reads every byte once)\n", floor,
                    t.Time("ParseProfile/5MB"));
        constexpr double kGoal = 50 / (2.9 / 4);
        Line("shift / memchr scan", t.Time("ShiftStage/5MB") / floor, "x", kGoal);
        Line("scale / memchr scan", t.Time("ScaleStage/5MB") / floor, "x", kGoal);
    }
    if (t.Has("FloatToStr/100k") && t.Has("FloatToStrByLibrary/100k"))
        Line("number writer / C library's", t.Time("FloatToStr/100k") / t.Time("FloatToStrByLibrary/100k"), "x", 1);
    benchmark::Shutdown();
    return 0;
}
