// The console table of a benchmark run, plus each benchmark's time kept by name for the summary
// lines that set it against its peer or floor.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class TimeReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Cpu, Real };
    explicit TimeReporter(Clock clock) : clock_(clock) {}

    // With repetitions the median is kept: the machine may be shared.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (single || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")) {
                times_[r.run_name.function_name] =
                    clock_ == Clock::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
                other_[r.run_name.function_name] =
                    clock_ == Clock::Cpu ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool Has(const std::string& name) const { return times_.count(name) != 0; }
    double Time(const std::string& name) const { return times_.at(name); } // [the benchmark's unit]
    // The same run on the other clock (real time when the figures are CPU time, and back).
    double OtherClock(const std::string& name) const { return other_.at(name); }

private:
    Clock clock_;
    std::map<std::string, double> times_;
    std::map<std::string, double> other_;
};

// Runs the benchmarks that the command line selects, reporting on clock, then prints summary's
// lines of their times.
inline void RunAndSummarise(int& argc, char** argv, TimeReporter::Clock clock, void (*summary)(const TimeReporter&)) {
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter(clock);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
}
