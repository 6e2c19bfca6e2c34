// The chart's redraws against their floor, the plain copy of the background bitmap: a drag
// (the cursor moved over the same profile) and the redraw after an edit (a new profile).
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

// A drag: the cursor moves on every step over the same profile. Range: 0 plain, 1 with slope
// colours (gradient fill, legend, 20 climbs labelled), 2 fitted to the stage (the fit's scale
// found afresh each time, every vertex mapped through it).
void Drag(benchmark::State& st) {
    Chart chart(st.range(0) == 1, st.range(0) == 2);
    int step = 0;
    for (auto _ : st) {
        chart.view.SetCursorX(100 + step++ % 800);
        benchmark::DoNotOptimize(chart.view.DrawProfile(chart.profile, chart.messages, true, true));
    }
}

// The redraw after an edit: the profile differs from the last one drawn on every step (its
// start 10 m up or down), so that the layer is drawn anew under the cursor.
void Edit(benchmark::State& st) {
    Chart chart(st.range(0) == 1, st.range(0) == 2);
    qex::Profile raised = chart.profile;
    raised.StartAltitude += 10;
    qex::BuildCumulativeTable(raised.Cumulative, raised.SectionTable, raised.StartAltitude);
    bool up = false;
    for (auto _ : st) {
        up = !up;
        const qex::Profile& shown = up ? raised : chart.profile;
        benchmark::DoNotOptimize(chart.view.DrawProfile(shown, chart.messages, true, true));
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
    if (!t.Has("CopyBackground")) return;
    const double floor = t.Time("CopyBackground");
    std::printf("floor: the copy of the %dx%d background, %.1f us CPU\n", kWidth, kHeight, floor);
    struct Figure {
        const char* what;
        const char* name;
        double goal; // [x the copy]; 0: a figure for information
    };
    const Figure figures[] = {
        {"drag, plain", "DragPlain", 2},
        {"drag, slope colours", "DragSlopeColours", 2.5},
        {"drag, fitted", "DragFit", 2.5},
        {"redraw after an edit, plain", "EditPlain", 0},
        {"redraw after an edit, slope colours", "EditSlopeColours", 0},
        {"redraw after an edit, fitted", "EditFit", 0},
    };
    for (const Figure& f : figures) {
        if (!t.Has(f.name)) continue;
        const double ratio = t.Time(f.name) / floor;
        std::printf("CPU time: %-36s %7.1f us  / copy %5.2f", f.what, t.Time(f.name), ratio);
        if (f.goal > 0)
            std::printf("  goal <= %.1f  %s\n", f.goal, ratio <= f.goal ? "met" : "MISSED");
        else
            std::printf("  (information: once per parse)\n");
    }
    if (t.Has("DrawChartBackground"))
        std::printf("background rebuild %.1f us (information)\n", t.Time("DrawChartBackground"));
    std::printf("where the time goes (perf): a drag puts back the pixels under the last cursor and band and\n"
                "draws those two anew over the kept profile layer (45 %%, a column's rows lie 4 KB apart); the\n"
                "comparison of the figures the layer was drawn from 20 %%, the read-outs' walks to the cursor\n"
                "30 %%. An edit draws the layer row by row over the background in one pass (plain: 75 %%, most\n"
                "of it the polygon's rows), the polygon and checkpoints 10 %%; with slope colours the labels'\n"
                "painting 20 %%, placing 14 %%, the copy of the background they are painted on 12 %%.\n");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char* const kinds[] = {"Plain", "SlopeColours", "Fit"};
    for (int kind = 0; kind < 3; ++kind) {
        benchmark::RegisterBenchmark((std::string("Drag") + kinds[kind]).c_str(), Drag)
            ->Arg(kind)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Edit") + kinds[kind]).c_str(), Edit)
            ->Arg(kind)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("CopyBackground", CopyBackground)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DrawChartBackground", DrawChartBackground)->Unit(benchmark::kMicrosecond);
    RunAndSummarise(argc, argv, TimeReporter::Clock::Cpu, PrintSummary);
    return 0;
}
