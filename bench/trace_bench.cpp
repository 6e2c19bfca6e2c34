// Tracing a 4000 x 3000 profile picture against its floor, one pass over the picture's pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "model/profile_parser.h"
#include "time_reporter.h"
#include "view/trace_picture.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
// The traced picture covers 1000 x 300 of these 1063 x 400 pixels: 4000 x 0.25 columns and 3000 x
// 0.1 rows.
const QSize kChart(1063, 400);
// 4000 picture columns onto 1000 chart columns (333 km), 3000 rows onto 300 (3000 m).
const qex::view::OverlayFields kFields{0, 0, 0, 0.25L, 0.1L};

// A stage drawn large, outlined and under a dashed grid, stored as JPEG of quality 75.
QByteArray MakeJpeg() {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(QColor(243, 239, 228));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath area;
    area.moveTo(0, kHeight);
    // 96 vertices, 40 pixels apart: a staircase that repeats after seven of them plus a ramp that
    // restarts after 520 pixels. At u = 40 the row is 2600 - 900 x 1.2 + 40 = 1560. The rows stay
    // between 620 and 2180, so the outline keeps clear of the picture's top edge.
    for (int u = 0; u <= 3800; u += 40) area.lineTo(u, 2600 - 900 * (1 + ((u / 40) % 7) * 0.2) + (u % 520));
    area.lineTo(3800, kHeight);
    area.closeSubpath();
    painter.fillPath(area, QColor(224, 160, 80));
    painter.strokePath(area, QPen(QColor(90, 50, 16), 8));
    painter.setPen(QPen(QColor(150, 150, 150), 4, Qt::DashLine));
    for (int v = 200; v < kHeight; v += 400) painter.drawLine(0, v, kWidth, v);
    for (int u = 200; u < kWidth; u += 400) painter.drawLine(u, 0, u, kHeight);
    // The painting has to be finished before the picture is encoded; the painter's destructor
    // would run only after save.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 75);
    return bytes;
}

// Encoded on the first call and kept, since the library may call a benchmark function several
// times while it settles the iteration count.
const QByteArray& Jpeg() {
    static const QByteArray bytes = MakeJpeg();
    return bytes;
}

// Decoded once and kept; callers fetch it ahead of their timed loops. RGB32 gives 32 bits a pixel,
// which PixelPass relies on when it reads a row as QRgb.
const QImage& Picture() {
    static const QImage picture = QImage::fromData(Jpeg(), "JPG").convertToFormat(QImage::Format_RGB32);
    return picture;
}

void TracePicture(benchmark::State& st) {
    const QImage& picture = Picture();
    qex::Profile state;
    const qex::MessageTable messages;
    qex::ParseProfile(state, "");
    qex::view::TraceOptions options;
    options.append = false;
    // Edge, simplification and rounding: all that the window and the command line wait for.
    for (auto _ : st)
        benchmark::DoNotOptimize(qex::view::TraceSections(picture, kFields, kChart, state, messages, options));
}

// The floor: every pixel read once.
void PixelPass(benchmark::State& st) {
    const QImage& picture = Picture();
    for (auto _ : st) {
        // 64 bits cannot overflow here: 12 million pixels below 2^32 each add up to less than 5.2
        // x 10^16.
        std::uint64_t sum = 0;
        for (int v = 0; v < picture.height(); ++v) {
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(v));
            for (int u = 0; u < picture.width(); ++u) sum += row[u];
        }
        // Without a use of the sum the compiler could drop the loops above.
        benchmark::DoNotOptimize(sum);
    }
}

// In a full run TracePicture has already had the JPEG built, so this loop times the decoding
// alone.
void DecodeJpeg(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(QImage::fromData(Jpeg(), "JPG"));
}

// One line per figure against its goal, below the console table.
void PrintSummary(const TimeReporter& t) {
    // A filter on the command line can leave out either benchmark, and the ratio needs both.
    if (!t.Has("TracePicture") || !t.Has("PixelPass")) return;
    const double trace = t.Time("TracePicture"), floor = t.Time("PixelPass");
    std::printf("CPU time: trace of a %dx%d picture %.1f ms (goal < 500 ms)  one pass over its pixels %.1f ms  "
                "ratio trace/pass %.2f\n",
                kWidth, kHeight, trace, floor, trace / floor);
    if (t.Has("DecodeJpeg")) std::printf("JPEG decode %.1f ms (information)\n", t.Time("DecodeJpeg"));
}

} // namespace

int main(int argc, char** argv) {
    // The QGuiApplication constructor reads this variable, so it is set first; a platform chosen
    // by the caller stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The names are the keys that PrintSummary looks up, and the unit matches the ms it prints.
    benchmark::RegisterBenchmark("TracePicture", TracePicture)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PixelPass", PixelPass)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DecodeJpeg", DecodeJpeg)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter(TimeReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
