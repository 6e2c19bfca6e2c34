/*
 * Computes where grid lines and axis labels go for a chart of a given size, without drawing them.
 * GridOf takes the fixed spacing of the four designed functions at the designed scale; otherwise
 * it maps each axis's grid values to pixels, drops those outside the plot and formats the rest
 * with AxisText. Vertical lines stop at height - 20, where the kilometre labels begin.
 */
#include "view/chart_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/number_text.h"

namespace qex::view {
namespace {

// A label of a multiple of the step, "-0" written as "0".
std::string AxisText(double value, double step, const char* unit) {
    const int decimals = analysis::StepDecimals(step);
    char text[64];
    // Values are multiples of the step, so one less than half a step from 0 is 0 with rounding
    // error, such as -1e-12.
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < step / 2 ? 0.0 : value);
    return std::string(text) + unit;
}

// Bounds the 64-bit position before narrowing, so a value far off the chart stays off it instead
// of wrapping round into view.
int Clamped(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1'000'000'000, 1'000'000'000)); }

} // namespace

std::vector<Segment> HorizontalGridLines(int width, int height) {
    std::vector<Segment> lines;
    // At height 400 this gives 19 lines, from y = 361 up to y = 1.
    for (int i = 1; i <= (height - 20) / 20; ++i) {
        const int y = height - 19 - 20 * i;
        lines.push_back({{kPlotLeft, y}, {width, y}});
    }
    return lines;
}

std::vector<Segment> VerticalGridLines(int width, int height) {
    std::vector<Segment> lines;
    for (int i = 1; i <= width / 15; ++i) {
        const int x = 49 + 30 * i;
        lines.push_back({{x, 0}, {x, height - 20}});
    }
    return lines;
}

// Labels stand 60 px apart for 20 km: "0 km" at x = 40, "20 km" at x = 100.
std::vector<TextAnchor> KilometreLabels(int width, int height) {
    std::vector<TextAnchor> labels;
    for (int i = 1; i <= width / 60; ++i)
        labels.push_back({IntToStr(std::int64_t{20} * (i - 1)) + " km", 60 * i - 20, height - 20});
    return labels;
}

std::vector<TextAnchor> MetreLabels(int height) {
    std::vector<TextAnchor> labels;
    for (int i = 1; i <= (height - 20) / 20; ++i) {
        // Centres the label on line i of HorizontalGridLines, which must use the same formula. At
        // height 400, i = 3 is "0 m" on y = 321 with top 315, while i = 19 would start at -5 and
        // is dropped.
        const int top = height - 19 - 20 * i - kMetreLabelHeight / 2;
        if (top >= 0) labels.push_back({IntToStr(200 * i - 600) + " m", kMetreLabelRight, top, true});
    }
    return labels;
}

ChartGrid GridOf(const ChartScale& scale, int width, int height) {
    if (scale.Designed())
        return {HorizontalGridLines(width, height), VerticalGridLines(width, height), KilometreLabels(width, height),
                MetreLabels(height)};
    ChartGrid grid;
    const analysis::AxisScale& km = scale.DistanceAxis();
    for (const double value : analysis::GridValues(km)) {
        const int x = Clamped(scale.X(value));
        if (x < kPlotLeft || x >= width) continue;
        grid.vertical.push_back({{x, 0}, {x, height - 20}});
        grid.kilometres.push_back({AxisText(value, km.step, " km"), x, height - 20, false, true});
    }
    const analysis::AxisScale& m = scale.AltitudeAxis();
    for (const double value : analysis::GridValues(m)) {
        const int y = Clamped(scale.Y(value, height));
        // Rows from height - 20 down belong to the kilometre labels.
        if (y < 0 || y >= height - 20) continue;
        grid.horizontal.push_back({{kPlotLeft, y}, {width, y}});
        const int top = y - kMetreLabelHeight / 2;
        if (top >= 0) grid.metres.push_back({AxisText(value, m.step, " m"), kMetreLabelRight, top, true});
    }
    return grid;
}

} // namespace qex::view
