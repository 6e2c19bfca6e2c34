// Reading the texts of one language from a Languages.ini of a million lines, the language's
// texts after a million keys that no reader asks for, against the least any reading costs:
// the file's bytes read once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "io/file_read.h"
#include "io/language.h"
#include "time_reporter.h"

namespace {

constexpr int kFillerLines = 1000000;

// A file in the temporary folder, removed at the end of the run.
struct LanguageFile {
    LanguageFile() {
        char name[] = "/tmp/qex_language_bench_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        ::close(fd);
        path = name;
        std::ofstream out(path, std::ios::binary);
        out << "[general]\r\nNumLanguages=2\r\nlang0=Deutsch\r\nlang1=English\r\n[lang1]\r\n";
        for (int i = 0; i < kFillerLines; ++i) out << "note" << i << "=a line that no reader asks for\r\n";
        for (int number = 1; number <= qex::kLastMessage; ++number) out << "str" << number << "=Text " << number << "\r\n";
    }
    ~LanguageFile() { std::remove(path.c_str()); }
    std::string path;
};

const LanguageFile& File() {
    static const LanguageFile file;
    return file;
}

void ReadLanguage(benchmark::State& st) {
    const std::string& path = File().path;
    for (auto _ : st) {
        // Every key a window or a message asks for.
        const qex::Language language = qex::ReadLanguage(path, 1);
        std::size_t length = 0;
        for (int number = 1; number <= qex::kLastMessage; ++number) length += language.Text(number, "").size();
        benchmark::DoNotOptimize(length);
    }
}

void ReadBytes(benchmark::State& st) {
    const std::string& path = File().path;
    for (auto _ : st) {
        const std::string bytes = qex::ReadRegularFile(path);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void PrintSummary(const TimeReporter& t) {
    if (!t.Has("ReadLanguage/1000000") || !t.Has("ReadBytes/1000000")) return;
    const double ours = t.Time("ReadLanguage/1000000"), floor = t.Time("ReadBytes/1000000");
    std::printf("CPU time: one language of a 1,000,000-line Languages.ini %.0f ms  its bytes read %.0f ms  ratio %.1f\n",
                ours, floor, ours / floor);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("ReadLanguage/1000000", ReadLanguage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadBytes/1000000", ReadBytes)->Unit(benchmark::kMillisecond);
    RunAndSummarise(argc, argv, TimeReporter::Clock::Cpu, PrintSummary);
    return 0;
}
