// The map of a 500,000-point route: drawing it whole (goal under 50 ms) and redrawing a cursor
// move over the cached layer (goal under 2 ms), against the plain copy of that layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "analysis/route_map.h"
#include "time_reporter.h"
#include "view/map_view.h"

namespace {

constexpr int kPoints = 500000, kWidth = 800, kHeight = 600;

// A wandering route of kPoints points with a marker every 5000 points, as a stage writes it.
const std::string& RouteDocument() {
    static const std::string doc = [] {
        std::mt19937 rng(7);
        std::string out = "<top>\r\n";
        char line[96];
        double x = 1000, y = 1000, heading = 0;
        for (int i = 0; i < kPoints; ++i) {
            heading += (static_cast<int>(rng() % 201) - 100) / 1000.0;
            x += 10 * std::cos(heading);
            y += 10 * std::sin(heading);
            std::snprintf(line, sizeof line, "    <point x=\"%.2f\" y=\"%.2f\" />\r\n", x, y);
            out += line;
            if (i % 5000 == 4999) out += "    <checkpoint />\r\n";
        }
        return out + "</top>\r\n";
    }();
    return doc;
}

qex::view::MapView& Map() {
    static qex::view::MapView map = [] {
        qex::view::MapView m;
        m.Resize(kWidth, kHeight);
        m.SetRoute(qex::analysis::ReadRouteMap(RouteDocument()), {});
        m.Layer();
        return m;
    }();
    return map;
}

void ReadRoute(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(qex::analysis::ReadRouteMap(RouteDocument()));
}

// Fitting and drawing the whole route into the map's layer, as a new route or a zoom does.
void DrawMap(benchmark::State& st) {
    qex::view::MapView& map = Map();
    for (auto _ : st) {
        map.Fit();
        benchmark::DoNotOptimize(map.Layer().constBits());
    }
}

// A cursor move: the cursor's place looked up on the route, the layer copied, the cursor painted.
void CursorRedraw(benchmark::State& st) {
    qex::view::MapView& map = Map();
    QImage screen(map.Layer().size(), map.Layer().format());
    for (auto _ : st) {
        map.SetCursor(static_cast<double>(st.iterations() % 1000) / 10, 100);
        QPainter painter(&screen);
        map.Paint(painter);
    }
}

void CopyLayer(benchmark::State& st) {
    const QImage& layer = Map().Layer();
    QImage target(layer.size(), layer.format());
    for (auto _ : st) {
        std::memcpy(target.bits(), layer.constBits(), static_cast<std::size_t>(layer.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}

// The place under a map drag step: the nearest point of the whole route.
void PickDistance(benchmark::State& st) {
    qex::view::MapView& map = Map();
    for (auto _ : st) benchmark::DoNotOptimize(map.DistanceAt(QPointF(st.iterations() % kWidth, 300), 100));
}

void PrintSummary(const TimeReporter& t) {
    const auto line = [&](const char* figure, const char* name, double goal) {
        if (!t.Has(name)) return;
        const double ms = t.Time(name);
        std::printf("%-34s %8.3f ms CPU %8.3f ms real  goal <= %5.1f ms  %-6s", figure, ms, t.OtherClock(name), goal,
                    ms <= goal ? "met" : "MISSED");
        if (t.Has("CopyLayer"))
            std::printf("  layer copy %.3f ms CPU (%.1f x)", t.Time("CopyLayer"), ms / t.Time("CopyLayer"));
        std::printf("\n");
    };
    line("map of 500,000 points", "DrawMap", 50);
    line("cursor redraw", "CursorRedraw", 2);
    if (t.Has("ReadRoute"))
        std::printf("%-34s %8.3f ms CPU (information: the route read out of its text)\n", "reading 500,000 points",
                    t.Time("ReadRoute"));
    if (t.Has("PickDistance"))
        std::printf("%-34s %8.3f ms CPU (information: one step of a drag on the map)\n", "distance under the pointer",
                    t.Time("PickDistance"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("DrawMap", DrawMap)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CursorRedraw", CursorRedraw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CopyLayer", CopyLayer)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadRoute", ReadRoute)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PickDistance", PickDistance)->Unit(benchmark::kMillisecond);
    RunAndSummarise(argc, argv, TimeReporter::Clock::Cpu, PrintSummary);
    return 0;
}
