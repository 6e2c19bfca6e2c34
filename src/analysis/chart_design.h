// The chart's designed scale, shared by the drawing, the point insertion and the tracing:
// distance 0 at x = 50 with 3 px per km, altitude 0 at 80 px above the bottom edge with 10 m
// per px, on a chart of the window's design size 1063 x 400.
#pragma once

namespace qex::analysis {

// A chart's linear mapping in floating point: x = x0 + km x pxPerKm, y = y0 - m x pxPerM.
struct PlotScale {
    double x0 = 0;
    double pxPerKm = 1;
    double y0 = 0; // [px] the row of 0 m
    double pxPerM = 1;
    double X(double km) const { return x0 + km * pxPerKm; }
    double Y(double m) const { return y0 - m * pxPerM; }
};

struct ChartDesign {
    static constexpr int kOriginX = 50;         // [px] x of distance 0 km, the plot's left edge
    static constexpr int kPxPerKm = 3;          // [px] per km
    static constexpr int kZeroAboveBottom = 80; // [px] from the bottom edge up to altitude 0 m
    static constexpr int kMetresPerPx = 10;     // [m] per px
    static constexpr int kWidth = 1063;         // [px] the window's design size of the chart
    static constexpr int kHeight = 400;         // [px]

    int height = kHeight; // [px] of the chart, whose bottom edge fixes where 0 m lies

    // [px] row of altitude 0 m.
    constexpr int ZeroRow() const { return height - kZeroAboveBottom; }
    // A pixel turned into whole kilometres (truncated towards 0) and metres (in tens), in
    // integer arithmetic, as the point insertion writes them.
    constexpr long long WholeKm(long long x) const { return (x - kOriginX) / kPxPerKm; }
    constexpr long long WholeMetres(long long y) const {
        return (static_cast<long long>(height) - y - kZeroAboveBottom) * kMetresPerPx;
    }
    // [km] and [m] at a chart position, not rounded.
    constexpr double Km(double x) const { return (x - kOriginX) / kPxPerKm; }
    constexpr double Metres(double y) const { return (ZeroRow() - y) * kMetresPerPx; }
    // The designed mapping in floating point.
    PlotScale Plot() const { return {kOriginX, kPxPerKm, static_cast<double>(ZeroRow()), 1.0 / kMetresPerPx}; }
};

} // namespace qex::analysis
