// qex-profiler-cli parse of a 20 MB stage as a whole process (start, file read, line breaks,
// parse, JSON) against a program reading the same sections, checkpoints and route through a
// pugixml DOM; CPU time of the child. Where its time goes: the program's start and exit alone
// (--version), a process that does nothing and one that only loads the C++ library, and in this
// process the file's view, the parse of the same bytes and the JSON of the parsed profile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

#include "cli/parse_json.h"
#include "io/stage_file.h"
#include "model/profile_parser.h"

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

// The parts of the command run in this process are timed on this thread's CPU clock (user and
// system), as the children are.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string StageBytes() {
    std::ifstream in(StageFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file as the command takes it: mapped and unmapped, its line breaks checked by the parse.
void ViewInProcess(benchmark::State& st) {
    for (auto _ : st) {
        const double started = ThreadCpuSeconds();
        {
            const qex::StageView view(StageFile(), qex::StageView::Unchecked{});
            benchmark::DoNotOptimize(view.Bytes().data());
        }
        st.SetIterationTime(ThreadCpuSeconds() - started);
    }
}

// ParseProfile of the file's bytes, checking their line breaks on its way.
void ParseInProcess(benchmark::State& st) {
    const std::string doc = StageBytes();
    qex::Profile profile;
    for (auto _ : st) {
        const double started = ThreadCpuSeconds();
        bool readCrLfOnly = false;
        qex::ParseProfile(profile, doc, readCrLfOnly);
        benchmark::DoNotOptimize(profile.CheckpointRouteLength[0]);
        st.SetIterationTime(ThreadCpuSeconds() - started);
    }
}

// The command's output of the parsed profile.
void JsonInProcess(benchmark::State& st) {
    qex::Profile profile;
    qex::ParseProfile(profile, StageBytes());
    for (auto _ : st) {
        const double started = ThreadCpuSeconds();
        const std::string json = qex::cli::ParseJson(profile);
        benchmark::DoNotOptimize(json.data());
        st.SetIterationTime(ThreadCpuSeconds() - started);
    }
}

void PrintSummary(const TimeReporter& t) {
    if (!t.Has("CliParse/20MB") || !t.Has("PugixmlProgram/20MB")) return;
    const double ours = t.Time("CliParse/20MB"), peer = t.Time("PugixmlProgram/20MB");
    std::printf("cli parse 20 MB / pugixml program: %.1f / %.1f ms CPU = %.3f (goal <= 0.07) %s\n", ours, peer,
                ours / peer, ours / peer <= 0.07 ? "met" : "MISSED");
    for (const char* name :
         {"CliStartAndExit", "EmptyProcess", "ViewInProcess/20MB", "ParseInProcess/20MB", "JsonInProcess/20MB"})
        if (!t.Has(name)) return;
    const double start = t.Time("CliStartAndExit"), view = t.Time("ViewInProcess/20MB"),
                 parse = t.Time("ParseInProcess/20MB"), json = t.Time("JsonInProcess/20MB");
    std::printf("where the time goes: start and exit %.1f ms (an empty process %.1f ms, one that loads the C++ library "
                "%.1f ms); in a process whose file is "
                "cached already: the file's view %.2f ms (mapped and unmapped), the parse %.1f ms (its pass checking "
                "the line breaks of what it reads), the JSON %.2f ms; the rest %.1f ms (the parse's first look at "
                "bytes from memory, first touches "
                "of the program's own memory)\n",
                start, t.Time("EmptyProcess"), t.Time("EmptyCxxProcess"), view, parse, json,
                ours - start - view - parse - json);
}

} // namespace

int main(int argc, char** argv) {
    const std::string& stage = StageFile();
    const auto add = [](const char* name, const std::vector<std::string>& args) {
        benchmark::RegisterBenchmark(name, Spawn, args)->Unit(benchmark::kMillisecond)->UseManualTime();
    };
    add("CliParse/20MB", {QEX_CLI_PATH, "parse", stage});
    add("PugixmlProgram/20MB", {QEX_PUGIXML_READER_PATH, stage});
    add("CliStartAndExit", {QEX_CLI_PATH, "--version"});
    add("EmptyProcess", {"/bin/true"});
    add("EmptyCxxProcess", {QEX_EMPTY_CXX_PROGRAM_PATH});
    using InProcess = void (*)(benchmark::State&);
    for (const auto& [name, run] : {std::pair<const char*, InProcess>{"ViewInProcess/20MB", ViewInProcess},
                                    {"ParseInProcess/20MB", ParseInProcess},
                                    {"JsonInProcess/20MB", JsonInProcess}})
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->UseManualTime();
    RunAndSummarise(argc, argv, TimeReporter::Clock::Real, PrintSummary); // the manual time: CPU time
    std::filesystem::remove(stage);
    return 0;
}
