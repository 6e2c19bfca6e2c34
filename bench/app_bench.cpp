// One keystroke in the editor on a 1 MB stage, through the real widgets offscreen: the pane's
// change, ParseProfile over the pane's own buffer, DrawProfile and the chart's repaint. Printed
// against the floor of one pass over the same buffer.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/main_window.h"
#include "stage_generator.h"

namespace {

qex::TForm1* window = nullptr;

void Keystroke(benchmark::State& st) {
    qex::DocumentPane* memo = window->Memo1;
    memo->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    bool typed = false;
    for (auto _ : st) {
        // Typing and deleting in turn keeps the document at its size.
        QTest::keyClick(memo, typed ? Qt::Key_Backspace : Qt::Key_X);
        typed = !typed;
        window->Image1->repaint();
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * memo->Document().size()));
}

void ScanFloor(benchmark::State& st) {
    for (auto _ : st) {
        const std::string_view text = window->Memo1->Document();
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\r'));
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Summary() const {
        if (!times_.count("Keystroke/1MB") || !times_.count("ScanFloor/1MB")) return;
        const double ours = times_.at("Keystroke/1MB"), floor = times_.at("ScanFloor/1MB");
        std::printf("1MB keystroke %.3f ms (goal < 4 ms)  buffer scan floor %.3f ms  keystroke/floor %.1f\n", ours, floor,
                    ours / floor);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qex::TForm1 form1({});
    form1.show();
    form1.resize(1065, 757);
    QCoreApplication::processEvents();
    form1.Memo1->LoadDocument(qex::bench::GenerateStage(std::size_t{1} << 20));
    window = &form1;

    benchmark::RegisterBenchmark("Keystroke/1MB", Keystroke)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ScanFloor/1MB", ScanFloor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    benchmark::Shutdown();
    form1.Prompts.unsavedChanges = [](QWidget*, const QString&) { return qex::WindowPrompts::Unsaved::Discard; };
    return 0;
}
