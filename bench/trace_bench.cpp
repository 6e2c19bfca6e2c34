// Tracing 4000 x 3000 profile pictures against their floor, one pass over the picture's pixels.
#include <benchmark/benchmark.h>

#include <cmath>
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
#include "trace_pictures.h"
#include "view/trace_picture.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;
const QSize kChart(1063, 400);
// 4000 picture columns onto 1000 chart columns (333 km), 3000 rows onto 300 (3000 m).
const qex::view::OverlayFields kFields{0, 0, 0, 0.25L, 0.1L};
constexpr double kGoalMs = 500;
// A pass over the pixels takes about 40 ms on an unloaded desktop machine: the 500 ms are
// about twelve passes.
constexpr double kGoalPasses = 12;

// A stage drawn large in one colour, outlined and under a dashed grid, stored as JPEG of quality 75.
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

const QImage& OneColour() {
    static const QImage picture = QImage::fromData(Jpeg(), "JPG").convertToFormat(QImage::Format_RGB32);
    return picture;
}

// The tests' race-book picture (a fill coloured by gradient class, labels and flags on the line)
// enlarged to 4000 x 3000, placed as the original is.
const qex::test::TracePicture kRaceBook{"alpine", "alpine.book.jpg"};
const QImage& RaceBook() {
    static const QImage picture = QImage(QString::fromStdString(qex::test::TraceData(kRaceBook.picture)))
                                      .scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .convertToFormat(QImage::Format_RGB32);
    return picture;
}
qex::view::OverlayFields RaceBookFields() {
    const QImage original(QString::fromStdString(qex::test::TraceData(kRaceBook.picture)));
    const double fx = static_cast<double>(kWidth) / original.width(),
                 fy = static_cast<double>(kHeight) / original.height();
    qex::view::OverlayFields f = qex::test::PlacementFields(kRaceBook);
    f.cutX = static_cast<int>(std::lround(f.cutX * fx));
    f.stretchX /= static_cast<qex::Extended>(fx);
    f.stretchY /= static_cast<qex::Extended>(fy);
    return f;
}

// Edge, simplification and rounding: all that the window and the command line wait for.
void Trace(benchmark::State& st, const QImage& picture, const qex::view::OverlayFields& fields) {
    qex::Profile state;
    const qex::MessageTable messages;
    qex::ParseProfile(state, "");
    qex::view::TraceOptions options;
    options.append = false;
    for (auto _ : st)
        benchmark::DoNotOptimize(qex::view::TraceSections(picture, fields, kChart, state, messages, options));
}

void TraceOneColour(benchmark::State& st) { Trace(st, OneColour(), kFields); }
void TraceRaceBook(benchmark::State& st) { Trace(st, RaceBook(), RaceBookFields()); }

// The floor: every pixel read once.
void PixelPass(benchmark::State& st) {
    const QImage& picture = OneColour();
    for (auto _ : st) {
        std::uint64_t sum = 0;
        for (int v = 0; v < picture.height(); ++v) {
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(v));
            for (int u = 0; u < picture.width(); ++u) sum += row[u];
        }
        benchmark::DoNotOptimize(sum);
    }
}

// In a full run TracePicture has already had the JPEG built, so this loop times the decoding
// alone.
void DecodeJpeg(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(QImage::fromData(Jpeg(), "JPG"));
}

// One line per figure against its goal, below the console table: the time itself, and the time
// in passes over the pixels, which a loaded machine slows alike.
void PrintSummary(const TimeReporter& t) {
    if (!t.Has("PixelPass")) return;
    const double floor = t.Time("PixelPass");
    for (const char* name : {"TraceOneColour", "TraceRaceBook"}) {
        if (!t.Has(name)) continue;
        const double ms = t.Time(name), passes = ms / floor;
        std::printf("%-16s %dx%d  %7.1f ms CPU  goal < %.0f ms  %-6s  %5.2f passes over its pixels  goal < %.0f  "
                    "%s\n",
                    name, kWidth, kHeight, ms, kGoalMs, ms < kGoalMs ? "met" : "MISSED", passes, kGoalPasses,
                    passes < kGoalPasses ? "met" : "MISSED");
    }
    std::printf("one pass over the pixels %.1f ms CPU (floor)\n", floor);
    if (t.Has("DecodeJpeg")) std::printf("JPEG decode %.1f ms CPU (information)\n", t.Time("DecodeJpeg"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("TraceOneColour", TraceOneColour)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TraceRaceBook", TraceRaceBook)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PixelPass", PixelPass)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DecodeJpeg", DecodeJpeg)->Unit(benchmark::kMillisecond);
    RunAndSummarise(argc, argv, TimeReporter::Clock::Cpu, PrintSummary);
    return 0;
}
