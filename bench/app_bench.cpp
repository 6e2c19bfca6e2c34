// The window's figures through the real widgets offscreen: loading a stage, one keystroke,
// shift, scale, randomise and the undo of a shift, each until the window has painted. Every
// figure is printed with its goal, and the load also against the editor component's own
// set-text of the same bytes in the same run.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>

#include "app/document_pane.h"
#include "app/main_window.h"
#include "io/windows1252.h"
#include "stage_generator.h"

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

struct Stage {
    std::string path;
    std::string bytes;
};

QTemporaryDir* folder = nullptr;
std::map<std::size_t, Stage> stages;

const Stage& StageOf(std::size_t megabytes) {
    Stage& stage = stages[megabytes];
    if (stage.path.empty()) {
        stage.bytes = qex::bench::GenerateStage(megabytes * kMB);
        stage.path = folder->filePath(QStringLiteral("stage%1.xml").arg(megabytes)).toStdString();
        std::ofstream(stage.path, std::ios::binary) << stage.bytes;
    }
    return stage;
}

// A window at its designed size with the stage loaded and painted.
std::unique_ptr<qex::TForm1> WindowWith(const Stage& stage) {
    auto window = std::make_unique<qex::TForm1>(std::vector<std::string>{});
    window->Prompts.unsavedChanges = [](QWidget*, const QString&) { return qex::WindowPrompts::Unsaved::Discard; };
    window->show();
    window->resize(1065, 757);
    QApplication::processEvents();
    window->FileComboBox->setEditText(QString::fromStdString(stage.path));
    window->LoadProfile();
    QApplication::processEvents();
    return window;
}

void Load(benchmark::State& st) {
    const Stage& stage = StageOf(static_cast<std::size_t>(st.range(0)));
    auto window = WindowWith(StageOf(1));
    window->FileComboBox->setEditText(QString::fromStdString(stage.path));
    for (auto _ : st) {
        window->LoadProfile();
        QApplication::processEvents();
    }
}

// The component alone: the same bytes set as its text and painted.
void ComponentSetText(benchmark::State& st) {
    const std::string text = qex::Windows1252ToUtf8(StageOf(static_cast<std::size_t>(st.range(0))).bytes);
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.resize(420, 300);
    editor.show();
    for (auto _ : st) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.c_str());
        QApplication::processEvents();
    }
}

void Keystroke(benchmark::State& st) {
    auto window = WindowWith(StageOf(static_cast<std::size_t>(st.range(0))));
    qex::DocumentPane* memo = window->Memo1;
    memo->setFocus();
    // In the middle of the route, where a typing user may well be.
    memo->SetCaretToLine(memo->lines() / 2);
    bool typed = false;
    for (auto _ : st) {
        // Typing and deleting in turn keeps the document at its size.
        QTest::keyClick(memo, typed ? Qt::Key_Backspace : Qt::Key_X);
        typed = !typed;
        QApplication::processEvents();
    }
}

enum Operation { kShift, kScale, kRandomise, kShiftUndo };

// Each round applies the operation and undoes it, so the stage stays the same; the figure is
// the time of the operation alone (or of the undo alone for kShiftUndo).
void Edit(benchmark::State& st) {
    auto window = WindowWith(StageOf(5));
    window->Edit2->setText("2.5");
    window->Edit3->setText("3");
    window->Edit4->setText("1.5");
    window->ed_sections->setText("2");
    const auto operation = static_cast<Operation>(st.range(0));
    qex::DocumentPane* memo = window->Memo1;
    const auto selectSections = [&] {
        const std::string_view doc = memo->Document();
        const std::size_t from = doc.find("<section");
        std::size_t to = from;
        for (int i = 0; i < 50; ++i) to = doc.find("\r\n", to) + 2;
        memo->SendScintilla(QsciScintillaBase::SCI_SETSEL, from, static_cast<long>(to));
    };
    const auto apply = [&] {
        switch (operation) {
        case kShift:
        case kShiftUndo: QTest::mouseClick(window->Button3, Qt::LeftButton); break;
        case kScale: QTest::mouseClick(window->Button4, Qt::LeftButton); break;
        case kRandomise: QTest::mouseClick(window->Button6, Qt::LeftButton); break;
        }
        QApplication::processEvents();
    };
    const auto undo = [&] {
        memo->Undo();
        QApplication::processEvents();
    };
    for (auto _ : st) {
        if (operation == kRandomise) {
            st.PauseTiming();
            selectSections();
            st.ResumeTiming();
        }
        if (operation == kShiftUndo) {
            st.PauseTiming();
            apply();
            st.ResumeTiming();
            undo();
        } else {
            apply();
            st.PauseTiming();
            undo();
            st.ResumeTiming();
        }
    }
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Summary() const {
        const auto line = [&](const char* figure, const std::string& name, double goal) {
            if (!times_.count(name)) return;
            const double ms = times_.at(name);
            std::printf("%-34s %9.2f ms  goal <= %6.1f ms  %s\n", figure, ms, goal, ms <= goal ? "met" : "MISSED");
        };
        line("load 5 MB", "Load/5", 150);
        if (times_.count("Load/5") && times_.count("ComponentSetText/5")) {
            const double ratio = times_.at("Load/5") / times_.at("ComponentSetText/5");
            std::printf("%-34s %9.2f x   goal <= %6.1f x   %s  (component set-text %.2f ms)\n",
                        "load 5 MB / component set-text", ratio, 1.5, ratio <= 1.5 ? "met" : "MISSED",
                        times_.at("ComponentSetText/5"));
        }
        line("keystroke 1 MB", "Keystroke/1", 4);
        line("keystroke 5 MB", "Keystroke/5", 8);
        line("keystroke 20 MB", "Keystroke/20", 30);
        line("shift 5 MB", "Edit/0", 150);
        line("scale 5 MB", "Edit/1", 150);
        line("randomise 50 sections 5 MB", "Edit/2", 150);
        line("undo of a shift 5 MB", "Edit/3", 150);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;

    benchmark::RegisterBenchmark("Load", Load)->Arg(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ComponentSetText", ComponentSetText)->Arg(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Keystroke", Keystroke)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Edit", Edit)->DenseRange(kShift, kShiftUndo)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    benchmark::Shutdown();
    return 0;
}
