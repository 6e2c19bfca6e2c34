// The scale of a picture's axis read from its printed labels: the numbers of label texts, and a
// straight line through (pixel, number) pairs that leaves misread labels out.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/overlay_calibration.h"

namespace qex::analysis {

enum class LabelUnit { None, Kilometre, Metre };

struct LabelNumber {
    double value = 0;
    LabelUnit unit = LabelUnit::None;
};

// The number of a scale label as profiles print it: "50", "km 50", "50 km", "1200 m", "-50 m",
// "12.5", "12,5"; a point or comma before exactly three digits groups thousands ("1.200",
// "1,200", "12.000"). None for any other text, so that a name or a misread glyph is no label.
std::optional<LabelNumber> ReadLabelNumber(std::string_view text);

enum class AxisFitFault { None, TooFewLabels, NoAgreement };

struct AxisFit {
    AxisFitFault fault = AxisFitFault::None;
    std::array<AxisReference, 2> references{}; // the lowest and highest agreeing values, on the line
    std::size_t agreeing = 0;                  // labels within the tolerance of the line
};

// [px] how far an agreeing label may lie from the line.
inline constexpr double kLabelTolerance = 2;

// The line pixel = a + b value through the labels, found as the line through two of them that
// most others lie within kLabelTolerance of, then fitted by least squares to those. direction is
// the sign of b the axis needs (+1: distance to the right, -1: altitude upward); labels of equal
// values or pixels fix no line. Any two labels lie on a line, so that two misread ones would give
// a wrong scale unnoticed: three must agree. TooFewLabels: fewer than three labels. NoAgreement:
// no line that three agree on.
AxisFit FitAxisLabels(const std::vector<AxisReference>& labels, int direction);

} // namespace qex::analysis
