#include "analysis/overlay_calibration.h"

#include <cmath>

#include "analysis/chart_design.h"
#include "model/extended.h"

namespace qex::analysis {
namespace {

// The whole-pixel fields stay inside what the page's fields take, the rectangle's edges far inside
// what the chart's pixel arithmetic takes.
constexpr double kFieldLimit = 99999;
constexpr double kEdgeLimit = 1e9;
// Whole cuts and offsets tried about the exact one, nearest first, so that of placements that
// draw alike the one nearest to the exact numbers is kept.
constexpr double kSteps[] = {0, -1, 1, -2, 2};

bool Inside(double pixel, int size) { return std::isfinite(pixel) && pixel >= 0 && pixel <= size; }

// Rounding as the background build rounds the rectangle's edges: halves to the even neighbour.
double Round(double v) { return std::nearbyint(v); }

struct Edges {
    double low, high; // [chart px] left and right, or top and bottom, of the drawn rectangle
};

// The rectangle's edges as the background build computes them, relative to the chart's bottom
// edge for the rows (whose rounding does not depend on the chart's height but for ties).
Edges DrawnColumns(const OverlayPlacement& p, int width) {
    const double left = Round(ChartDesign::kOriginX - p.cutX * p.stretchX);
    return {left, Round(width * p.stretchX + left)};
}
Edges DrawnRows(const OverlayPlacement& p, int height) {
    return {Round(-p.yOffset - height * p.stretchY), Round(-p.yOffset + p.cutY * p.stretchY)};
}

double Miss(const Edges& drawn, const Edges& wanted) {
    return std::fmax(std::fabs(drawn.low - wanted.low), std::fabs(drawn.high - wanted.high));
}

} // namespace

Calibration CalibrateOverlay(const std::array<AxisReference, 2>& distance, const std::array<AxisReference, 2>& altitude,
                             int width, int height) {
    Calibration result;
    const auto fail = [&](CalibrationFault fault, int reference = 0) {
        result.fault = fault;
        result.reference = reference;
        return result;
    };
    for (int i = 0; i < 2; ++i) {
        if (!Inside(distance[i].pixel, width)) return fail(CalibrationFault::OutsidePicture, i);
        if (!Inside(altitude[i].pixel, height)) return fail(CalibrationFault::OutsidePicture, 2 + i);
    }
    const double columns = distance[1].pixel - distance[0].pixel, km = distance[1].value - distance[0].value;
    const double rows = altitude[1].pixel - altitude[0].pixel, metres = altitude[1].value - altitude[0].value;
    if (columns == 0) return fail(CalibrationFault::SameColumn);
    if (!(km != 0) || !std::isfinite(km)) return fail(CalibrationFault::SameDistance);
    if (rows == 0) return fail(CalibrationFault::SameRow);
    if (!(metres != 0) || !std::isfinite(metres)) return fail(CalibrationFault::SameAltitude);

    // Where the picture's edges belong on the designed scale: x = 50 + 3 km, and rows measured
    // from the chart's bottom edge, where 0 m lies 80 px up and 10 m make a row.
    const double pxPerColumn = ChartDesign::kPxPerKm * km / columns;
    const auto xOf = [&](double column) {
        return ChartDesign::kOriginX +
               ChartDesign::kPxPerKm * (distance[0].value + (column - distance[0].pixel) * km / columns);
    };
    const auto yOf = [&](double row) {
        const double m = altitude[0].value + (row - altitude[0].pixel) * metres / rows;
        return -ChartDesign::kZeroAboveBottom - m / ChartDesign::kMetresPerPx;
    };
    const Edges columnsWanted{xOf(0), xOf(width)}, rowsWanted{yOf(0), yOf(height)};
    const double zeroColumn = (ChartDesign::kOriginX - columnsWanted.low) / pxPerColumn;
    const auto near = [](double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; };
    if (!near(zeroColumn, kFieldLimit) || !near(rowsWanted.high, kFieldLimit) || !near(rowsWanted.low, kEdgeLimit) ||
        !near(columnsWanted.high, kEdgeLimit))
        return fail(CalibrationFault::TooFar);

    // Candidates: the exact stretch, and the one that spans the rounded edges; whole cuts and
    // offsets next to the exact ones. Cut Y stays 0: it would only stretch what the others place.
    OverlayPlacement best;
    double bestMiss = INFINITY;
    const double spanX = (Round(columnsWanted.high) - Round(columnsWanted.low)) / width;
    for (double stretch : {pxPerColumn, spanX}) {
        const double cutExact = (ChartDesign::kOriginX - columnsWanted.low) / stretch;
        for (double step : kSteps) {
            const double cut = std::round(cutExact) + step;
            OverlayPlacement p;
            p.cutX = static_cast<std::int32_t>(cut);
            p.stretchX = stretch;
            if (const double miss = Miss(DrawnColumns(p, width), columnsWanted); miss < bestMiss) {
                bestMiss = miss;
                best.cutX = p.cutX;
                best.stretchX = stretch;
            }
        }
    }
    bestMiss = INFINITY;
    const double offsetExact = -rowsWanted.high;
    for (double step : kSteps) {
        const double offset = std::round(offsetExact) + step;
        for (double stretch :
             {(rowsWanted.high - rowsWanted.low) / height, (Round(-rowsWanted.low) - offset) / height}) {
            OverlayPlacement p;
            p.yOffset = static_cast<std::int32_t>(offset);
            p.stretchY = stretch;
            if (const double miss = Miss(DrawnRows(p, height), rowsWanted); miss < bestMiss) {
                bestMiss = miss;
                best.yOffset = p.yOffset;
                best.stretchY = stretch;
            }
        }
    }
    result.placement = best;
    return result;
}

OverlayPlacement PlaceByReferences(const std::array<AxisReference, 4>& references,
                                   const std::array<std::string, 4>& names, int width, int height,
                                   const MessageTable& messages) {
    const Calibration c =
        CalibrateOverlay({references[0], references[1]}, {references[2], references[3]}, width, height);
    if (c.fault == CalibrationFault::None) return c.placement;
    // The faults and the message's parts share their order.
    const std::string text = MessagePart(messages[MsgCalibrationFaults], static_cast<std::size_t>(c.fault) - 1);
    throw Error(WithValues(
        text, {names.at(static_cast<std::size_t>(c.reference)), std::to_string(width), std::to_string(height)}));
}

} // namespace qex::analysis
