/*
 * Converts distances and altitudes to chart pixels and back. Each mapping first asks whether the
 * scale is the designed one, which goes by ChartDesign's constants, or a fitted one, which goes by
 * the low ends of its axes and the pixels per unit worked out once in the constructor. FitScale
 * takes a profile's extent from its cumulative table and builds such a fitted scale.
 */
#include "view/chart_scale.h"

#include <algorithm>
#include <cmath>

#include "model/checked_math.h"
#include "model/number_text.h"

namespace qex::view {

// The plot keeps at least one pixel each way however small the chart is, since Km and Metres
// divide by the pixels per unit.
ChartScale::ChartScale(const analysis::AxisScale& km, const analysis::AxisScale& metres, int width, int height)
    : designed_(false), km_(km), metres_(metres), left_(kPlotLeft),
      right_(std::max(width - kFitRightMargin, kPlotLeft + 1)), top_(kFitTopMargin),
      bottom_(std::max(height - kFitBottomMargin, kFitTopMargin + 1)) {
    const double kmSpan = km.high - km.low, mSpan = metres.high - metres.low;
    pxPerKm_ = kmSpan > 0 ? (right_ - left_) / kmSpan : 1;
    pxPerM_ = mSpan > 0 ? (bottom_ - top_) / mSpan : 1;
}

Extended CursorDistance(std::int32_t cursorX) {
    return CheckedDiv(static_cast<Extended>(cursorX) - ChartDesign::kOriginX, ChartDesign::kPxPerKm);
}

Extended ChartScale::Km(std::int32_t x) const {
    if (designed_) return CursorDistance(x);
    return CheckedAdd(km_.low, CheckedDiv(static_cast<Extended>(x) - left_, pxPerKm_));
}

Extended ChartScale::Metres(std::int32_t y, int height) const {
    if (designed_) return (static_cast<Extended>(height) - y - ChartDesign::kZeroAboveBottom) * ChartDesign::kMetresPerPx;
    return CheckedAdd(metres_.low, CheckedDiv(static_cast<Extended>(bottom_) - y, pxPerM_));
}

ClickPoint ChartScale::Click(std::int32_t x, std::int32_t y, int height) const {
    if (designed_) return {ChartDesign{height}.WholeKm(x), ChartDesign{height}.WholeMetres(y)};
    // Metres are rounded in tens: 1234 m gives 123.4, then 123, then 1230.
    return {static_cast<long long>(Round(Km(x))), 10 * static_cast<long long>(Round(Metres(y, height) / 10))};
}

PlotScale ChartScale::Plot(int height) const {
    if (designed_) return ChartDesign{height}.Plot();
    // X and Y multiplied out, so that the origins are the pixels of 0 km and 0 m: with the axis
    // starting at 10 km, 5 px per km and the left edge at 50, 0 km lies at 50 - 10 * 5 = 0.
    return {left_ - km_.low * pxPerKm_, pxPerKm_, bottom_ + metres_.low * pxPerM_, pxPerM_};
}

PixelRect ChartScale::FromDesigned(const PixelRect& r, int height) const {
    if (designed_) return r;
    const auto x = [&](std::int64_t px) {
        return X((static_cast<Extended>(px) - ChartDesign::kOriginX) / ChartDesign::kPxPerKm);
    };
    const auto y = [&](std::int64_t py) {
        return Y((static_cast<Extended>(height) - ChartDesign::kZeroAboveBottom - py) * ChartDesign::kMetresPerPx,
                 height);
    };
    return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

analysis::AxisLimits DistanceLimits(int width) {
    // Labels as wide as "1000 km" stand one per grid line.
    return {std::max(width - kFitRightMargin - kPlotLeft, 1), 60, 1, 1e5};
}

analysis::AxisLimits AltitudeLimits(int height) {
    return {std::max(height - kFitBottomMargin - kFitTopMargin, 1), 20, 100, 1e6};
}

ChartScale FitScale(const Profile& profile, int width, int height) {
    const CumulativeTable& table = profile.Cumulative;
    Extended low = profile.StartAltitude, high = low, end = 0;
    // The smallest count bounds the loop; at zero, low and high both stay at the start altitude
    // and end at 0 km.
    const int count = std::min({table.Count, table.PlotAltitudes.sections, table.Distances.sections});
    for (int i = 0; i < count; ++i) {
        const SectionFigures& s = table.Sections[static_cast<std::size_t>(i)];
        low = std::min(low, s.PlotAltitude);
        high = std::max(high, s.PlotAltitude);
        end = std::max(end, s.EndDistance);
    }
    return {analysis::FitAxis(0, static_cast<double>(end), DistanceLimits(width)),
            analysis::FitAxis(static_cast<double>(low), static_cast<double>(high), AltitudeLimits(height)), width,
            height};
}

} // namespace qex::view
