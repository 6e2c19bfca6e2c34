// qex-profiler-cli parse of a 20 MB stage as a whole process (start, file read, line breaks,
// parse, JSON) against a program reading the same sections, checkpoints and route through a
// pugixml DOM, and against starting a process that does nothing; CPU time of the child.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "stage_generator.h"
#include "time_reporter.h"

extern char** environ;

namespace {

const std::string& StageFile() {
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "qex_bench_cli_stage.xml").string();
        std::ofstream(file, std::ios::binary) << qex::bench::GenerateStage(std::size_t{20} << 20);
        return file;
    }();
    return path;
}

// Runs the program with its output thrown away; the run fails the benchmark unless it exits 0.
// The time of an iteration is the child's CPU time (user and system, from wait4), which holds
// while the machine is shared; the real time is kept as a counter beside it.
void Spawn(benchmark::State& st, std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double real = 0;
    for (auto _ : st) {
        const auto started = std::chrono::steady_clock::now();
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            st.SkipWithError("the program failed");
            break;
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
        };
        st.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    st.counters["real_ms"] =
        benchmark::Counter(real * 1e3 / static_cast<double>(std::max<int64_t>(1, st.iterations())));
    posix_spawn_file_actions_destroy(&actions);
}

void PrintSummary(const TimeReporter& t) {
    if (!t.Has("CliParse/20MB") || !t.Has("PugixmlProgram/20MB") || !t.Has("EmptyProcess")) return;
    const double ours = t.Time("CliParse/20MB"), peer = t.Time("PugixmlProgram/20MB"), floor = t.Time("EmptyProcess");
    std::printf("cli parse 20 MB %.1f ms CPU  pugixml program %.1f ms CPU  ratio %.3f (goal <= 0.15) %s  "
                "empty process %.1f ms CPU\n",
                ours, peer, ours / peer, ours / peer <= 0.15 ? "met" : "MISSED", floor);
}

} // namespace

int main(int argc, char** argv) {
    const std::string& stage = StageFile();
    const auto add = [](const char* name, const std::vector<std::string>& args) {
        benchmark::RegisterBenchmark(name, Spawn, args)->Unit(benchmark::kMillisecond)->UseManualTime();
    };
    add("CliParse/20MB", {QEX_CLI_PATH, "parse", stage});
    add("PugixmlProgram/20MB", {QEX_PUGIXML_READER_PATH, stage});
    add("EmptyProcess", {"/bin/true"});
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter(TimeReporter::Clock::Real); // the manual time: the child's CPU time
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    std::filesystem::remove(stage);
    return 0;
}
