/*
 * Works out a chart axis as a value range plus a grid step. Fitting and zooming choose a new span
 * within the limits and derive the step from the pixels available, while panning shifts the range
 * and keeps the step. GridValues then turns an axis into the positions of its lines.
 */
#include "analysis/axis_scale.h"

#include <algorithm>
#include <cmath>

namespace qex::analysis {

double NiceStep(double rough) {
    if (!(rough > 0) || !std::isfinite(rough)) return 1;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    // For 30 the decade is 10: 10 and 20 fall short, 50 is taken. For 70 none is enough and the
    // result is 100.
    for (const double m : {1.0, 2.0, 5.0}) {
        // The decade's power may come out a hair off the exact one.
        if (m * decade >= rough * (1 - 1e-12)) return m * decade;
    }
    return 10 * decade;
}

int StepDecimals(double step) {
    if (!(step > 0) || step >= 1) return 0;
    // 0.05 gives 1.3, rounded up to 2 decimals. The small deduction keeps 0.01 from becoming 3
    // through a rounding error.
    return static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

namespace {

AxisScale WithStep(double low, double high, const AxisLimits& limits) {
    const double pixels = std::max(limits.pixels, 1);
    return {low, high, NiceStep((high - low) * limits.minSpacing / pixels)};
}

} // namespace

AxisScale FitAxis(double dataLow, double dataHigh, const AxisLimits& limits) {
    // Halved before adding, so that two huge values do not overflow.
    double centre = dataLow / 2 + dataHigh / 2;
    if (!std::isfinite(centre)) centre = 0;
    double span = (dataHigh - dataLow) * 1.1;
    // Has to precede the clamp, which would let a NaN through.
    if (std::isnan(span)) span = limits.minSpan;
    span = std::clamp(span, limits.minSpan, limits.maxSpan);
    return WithStep(centre - span / 2, centre + span / 2, limits);
}

AxisScale ZoomAxis(const AxisScale& axis, double anchor, double factor, const AxisLimits& limits) {
    const double span = axis.high - axis.low;
    if (!(factor > 0) || !(span > 0)) return axis;
    const double newSpan = std::clamp(span / factor, limits.minSpan, limits.maxSpan);
    // Zooming 0 to 100 by 2 around 25 gives share 0.25 and the range 12.5 to 62.5.
    const double share = (anchor - axis.low) / span; // where the anchor sits, 0 at low
    const double low = anchor - share * newSpan;
    return WithStep(low, low + newSpan, limits);
}

AxisScale PanAxis(const AxisScale& axis, double delta) {
    if (!std::isfinite(delta)) return axis;
    return {axis.low + delta, axis.high + delta, axis.step};
}

std::vector<double> GridValues(const AxisScale& axis) {
    std::vector<double> values;
    if (!(axis.step > 0) || !(axis.high >= axis.low)) return values;
    const double first = std::ceil(axis.low / axis.step - 1e-9);
    const double last = std::floor(axis.high / axis.step + 1e-9);
    if (!std::isfinite(first) || !std::isfinite(last)) return values;
    // Multiplying a counter avoids the error that repeated adding would build up.
    for (double k = first; k <= last && values.size() < 1000; ++k) values.push_back(k * axis.step);
    return values;
}

} // namespace qex::analysis
