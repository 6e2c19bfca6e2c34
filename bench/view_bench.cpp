// The redraw of a left-button drag against its floor, the plain copy of the background bitmap.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include "profile_fixtures.h"
#include "time_reporter.h"
#include "view/chart_view.h"

namespace {

constexpr int kWidth = 1063, kHeight = 400;

// A 1000-section profile with checkpoints on the window's design-size chart.
struct Chart {
    // Both flags default to off, so a benchmark names just the setting it measures. The setters
    // take no profile: the view first gets the profile and the messages in Resize, after its
    // settings are made.
    explicit Chart(bool slopeColours = false, bool fit = false)
        : profile(qex::test::LongProfile()), messages(qex::test::GermanMessages()) {
        view.SetCursorX(500);
        view.SetViewReady();
        view.SetSlopeColours(slopeColours);
        view.SetFitToStage(fit);
        view.Resize(profile, messages, kWidth, kHeight, true);
    }
    // The view is handed the profile and the messages again on each draw, so the three are kept
    // together for the length of a benchmark.
    qex::Profile profile;
    qex::MessageTable messages;
    qex::view::ChartView view;
};

// The chart is built before the loop, which keeps parsing and the first layout out of the time.
// The redraw's result goes to DoNotOptimize so that the call counts as used.
void DrawProfile(benchmark::State& st) {
    Chart chart;
    for (auto _ : st) {
        // A drag moves the cursor on every step.
        chart.view.SetCursorX(100 + static_cast<int>(st.iterations() % 800));
        benchmark::DoNotOptimize(chart.view.DrawProfile(chart.profile, chart.messages, true, true));
    }
}

// The same with slope colours: the fill by gradient, legend and climb labels (20 climbs).
void DrawProfileSlopeColours(benchmark::State& st) {
    // Slope colours on, fit off: it differs from DrawProfile in this one setting, so the two times
    // can be compared directly.
    Chart chart(true);
    for (auto _ : st) {
        chart.view.SetCursorX(100 + static_cast<int>(st.iterations() % 800));
        benchmark::DoNotOptimize(chart.view.DrawProfile(chart.profile, chart.messages, true, true));
    }
}

// The same with the chart fitted to the stage: every vertex mapped through the fitted scale.
void DrawProfileFit(benchmark::State& st) {
    // Fit on, slope colours off, again one setting away from DrawProfile.
    Chart chart(false, true);
    for (auto _ : st) {
        chart.view.SetCursorX(100 + static_cast<int>(st.iterations() % 800));
        benchmark::DoNotOptimize(chart.view.DrawProfile(chart.profile, chart.messages, true, true));
    }
}

// Gives the divisor for the ratios in PrintSummary: one memcpy of the whole bitmap, with no
// drawing.
void CopyBackground(benchmark::State& st) {
    Chart chart;
    const QImage& background = chart.view.ChartBackground();
    // Same size and format as the source, so the byte count of the background, row padding
    // included, fits the target too. It is allocated outside the loop and its cost is not timed.
    QImage target(background.size(), background.format());
    for (auto _ : st) {
        std::memcpy(target.bits(), background.constBits(), static_cast<std::size_t>(background.sizeInBytes()));
        // Makes the compiler treat the copied bytes as read, so that it cannot leave out a copy
        // whose target is not used again.
        benchmark::ClobberMemory();
    }
}

void DrawChartBackground(benchmark::State& st) {
    Chart chart;
    for (auto _ : st) chart.view.DrawChartBackground();
}

// One line per figure against its goal, below the console table.
void PrintSummary(const TimeReporter& t) {
    // The copy's time divides the other figures, so without it, or without the plain redraw,
    // nothing is printed. A redraw of 350 us over a copy of 100 us gives 3.50, within the goal of
    // 4.
    if (!t.Has("DrawProfile") || !t.Has("CopyBackground")) return;
    const double redraw = t.Time("DrawProfile"), floor = t.Time("CopyBackground");
    std::printf("CPU time: redraw %.1f us  background copy %.1f us  ratio redraw/copy %.2f (goal <= 4)\n", redraw,
                floor, redraw / floor);
    // The remaining benchmarks are optional: one that a filter left out just loses its line.
    if (t.Has("DrawProfileSlopeColours"))
        std::printf("CPU time: redraw with slope colours %.1f us  ratio to the copy %.2f (goal <= 4)\n",
                    t.Time("DrawProfileSlopeColours"), t.Time("DrawProfileSlopeColours") / floor);
    if (t.Has("DrawProfileFit"))
        std::printf("CPU time: redraw fitted to the stage %.1f us  ratio to the copy %.2f (goal <= 4)\n",
                    t.Time("DrawProfileFit"), t.Time("DrawProfileFit") / floor);
    if (t.Has("DrawChartBackground"))
        std::printf("background rebuild %.1f us (information)\n", t.Time("DrawChartBackground"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // PrintSummary finds the times by these exact names and prints them as us. A name changed here
    // alone makes its summary line vanish without an error.
    benchmark::RegisterBenchmark("DrawProfile", DrawProfile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawProfileSlopeColours", DrawProfileSlopeColours)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawProfileFit", DrawProfileFit)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CopyBackground", CopyBackground)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawChartBackground", DrawChartBackground)->Unit(benchmark::kMicrosecond);
    // Takes the library's own flags, such as the filter, out of argv, and so has to come before
    // the run.
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter(TimeReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter collects its times during the run, so the summary can only follow it.
    PrintSummary(reporter);
    benchmark::Shutdown();
    // The goals are printed, not enforced: a missed one still ends with 0.
    return 0;
}
