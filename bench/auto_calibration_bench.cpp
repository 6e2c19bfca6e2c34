// Calibrating a 2000 x 1000 race-book picture from its own axis labels, against its floor:
// decoding the picture, which every use of it pays first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include "model/messages.h"
#include "time_reporter.h"
#include "view/axis_label_reader.h"
#include "view/label_ocr.h"

namespace {

// Ticks only, altitude labels inside the plot along its right edge, units glued to the numbers.
const char* const kPicture = QEX_TRACE_DATA "/alpine.axes-large.jpg";

const QByteArray& Jpeg() {
    static const QByteArray bytes = [] {
        std::ifstream in(kPicture, std::ios::binary);
        const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }();
    return bytes;
}

const QImage& Picture() {
    static const QImage picture = QImage::fromData(Jpeg(), "JPG");
    return picture;
}

// All that the window's button and `trace --auto-calibrate` wait for once the picture is loaded:
// Tesseract opened, the plot found, the labels read and fitted.
void AutoCalibrate(benchmark::State& st) {
    const qex::MessageTable messages;
    for (auto _ : st) benchmark::DoNotOptimize(qex::view::AutoCalibrate(Picture(), messages));
}

void OpenTesseract(benchmark::State& st) {
    const qex::MessageTable messages;
    for (auto _ : st) qex::view::LabelOcr ocr(messages);
}

void ReadLabels(benchmark::State& st) {
    const qex::MessageTable messages;
    qex::view::LabelOcr ocr(messages);
    for (auto _ : st) benchmark::DoNotOptimize(qex::view::ReadAxisLabels(Picture(), ocr, messages));
}

void DecodeJpeg(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(QImage::fromData(Jpeg(), "JPG"));
}

void PrintSummary(const TimeReporter& t) {
    if (!t.Has("AutoCalibrate") || !t.Has("DecodeJpeg")) return;
    const double ms = t.Time("AutoCalibrate"), floor = t.Time("DecodeJpeg");
    std::printf("%-38s %8.1f ms real %8.1f ms CPU  goal <= 1000 ms  %-6s  JPEG decode %.1f ms (%.1f x)\n",
                "auto-calibration of 2000 x 1000", ms, t.OtherClock("AutoCalibrate"), ms <= 1000 ? "met" : "MISSED",
                floor, ms / floor);
    if (t.Has("OpenTesseract") && t.Has("ReadLabels"))
        std::printf("%-38s open Tesseract %.1f ms, plot and labels read %.1f ms (information)\n", "of which",
                    t.Time("OpenTesseract"), t.Time("ReadLabels"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("AutoCalibrate", AutoCalibrate)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("OpenTesseract", OpenTesseract)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ReadLabels", ReadLabels)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("DecodeJpeg", DecodeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
    // Real time: the user waits for it, and Tesseract may work on more than one thread.
    RunAndSummarise(argc, argv, TimeReporter::Clock::Real, PrintSummary);
    return 0;
}
