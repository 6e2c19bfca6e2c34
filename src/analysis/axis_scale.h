// Chart axes that fit a profile: value ranges, grid steps of 1, 2 or 5 x 10^k, zoom and pan.
#pragma once

#include <vector>

namespace qex::analysis {

// The smallest 1, 2 or 5 x 10^k not below rough (rough > 0 and finite; 1 otherwise).
double NiceStep(double rough);

// Decimals that a label of a multiple of step needs (0 for steps of 1 and more).
int StepDecimals(double step);

// One axis: `low` at its first pixel, `high` at its last, a grid line every `step`.
struct AxisScale {
    double low = 0;
    double high = 1;
    double step = 1;
    bool operator==(const AxisScale&) const = default;
};

struct AxisLimits {
    int pixels = 1;         // extent of the axis
    double minSpacing = 20; // [px] between grid lines at least
    double minSpan = 1;     // the narrowest range shown (a flat or empty profile widens to it)
    double maxSpan = 1e7;   // the widest range a zoom out reaches
};

// [dataLow, dataHigh] with a margin of 5 % of the span on either side.
AxisScale FitAxis(double dataLow, double dataHigh, const AxisLimits& limits);

// Zooms by factor (> 1 magnifies) around anchor, which keeps its place on the axis; the span
// stays within the limits.
AxisScale ZoomAxis(const AxisScale& axis, double anchor, double factor, const AxisLimits& limits);

// Moves the range by delta, keeping span and step.
AxisScale PanAxis(const AxisScale& axis, double delta);

// The multiples of step from low to high, at most 1000 of them.
std::vector<double> GridValues(const AxisScale& axis);

} // namespace qex::analysis
