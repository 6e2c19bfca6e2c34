// The chart's mapping between kilometres, metres and pixels: the designed scale, or one fitted
// to the stage and zoomed and panned from there, with the grid and labels that go with it.
#pragma once

#include <cstdint>

#include "analysis/axis_scale.h"
#include "analysis/chart_design.h"
#include "model/checked_math.h"
#include "model/extended.h"
#include "model/profile.h"
#include "view/chart_pixels.h"

namespace qex::view {

using analysis::ChartDesign;
inline constexpr int kPlotLeft = ChartDesign::kOriginX; // [px] x of distance 0 km

// The designed mapping; both raise on values beyond the 64-bit pixel range.
inline std::int64_t ChartX(Extended km) {
    return PixelRound(CheckedAdd(CheckedMul(km, ChartDesign::kPxPerKm), ChartDesign::kOriginX));
}

inline std::int64_t ChartY(Extended metres, int height) {
    // A finite value divided by 10 cannot fault, so the checked division is not needed here.
    return PixelSub(PixelSub(height, PixelRound(metres / ChartDesign::kMetresPerPx)), ChartDesign::kZeroAboveBottom);
}

// [km] under chart column cursorX at the designed scale, not rounded; negative left of the plot origin.
Extended CursorDistance(std::int32_t cursorX);

using analysis::PlotScale;

// The plot area of a fitted chart: the metre labels stay left of x = 50, the kilometre labels
// below H - 20 and the profile's base line at H - 25 under its bottom edge.
inline constexpr int kFitRightMargin = 10;
inline constexpr int kFitTopMargin = 10;
inline constexpr int kFitBottomMargin = 30;

// A click turned into whole kilometres and metres, as the point insertion writes them.
struct ClickPoint {
    long long km = 0;
    long long metres = 0;
    bool operator==(const ClickPoint&) const = default;
};

class ChartScale {
public:
    // The designed scale (analysis::ChartDesign).
    ChartScale() = default;
    // km from the plot's left edge to its right edge, metres from its bottom edge to its top,
    // in a width x height chart.
    ChartScale(const analysis::AxisScale& km, const analysis::AxisScale& metres, int width, int height);

    bool Designed() const { return designed_; }
    const analysis::AxisScale& DistanceAxis() const { return km_; }
    const analysis::AxisScale& AltitudeAxis() const { return metres_; }
    bool operator==(const ChartScale&) const = default;

    // Pixels of a distance [km] and an altitude [m]; both raise beyond the 64-bit pixel range.
    // Inline: a redraw maps every vertex.
    std::int64_t X(Extended km) const {
        if (designed_) return ChartX(km);
        return PixelRound(Finite((km - km_.low) * pxPerKm_ + left_));
    }
    std::int64_t Y(Extended metres, int height) const {
        if (designed_) return ChartY(metres, height);
        return PixelRound(Finite(bottom_ - (metres - metres_.low) * pxPerM_));
    }
    // [km] and [m] at a pixel column and row, not rounded.
    Extended Km(std::int32_t x) const;
    Extended Metres(std::int32_t y, int height) const;
    // Whole kilometres (the designed scale truncates (x - 50) / 3, a fitted one rounds) and
    // metres in tens, as 10 m per px gives them.
    ClickPoint Click(std::int32_t x, std::int32_t y, int height) const;
    // The same mapping in floating point, for the race book's drawing.
    PlotScale Plot(int height) const;
    // A rectangle placed in designed pixels moved to where its kilometres and metres lie here.
    PixelRect FromDesigned(const PixelRect& r, int height) const;

private:
    bool designed_ = true;
    analysis::AxisScale km_, metres_;
    int left_ = kPlotLeft, right_ = 0, top_ = 0, bottom_ = 0;
    double pxPerKm_ = ChartDesign::kPxPerKm, pxPerM_ = 1.0 / ChartDesign::kMetresPerPx;
};

// How far the axes of a width x height chart may zoom, and how dense their grids are.
analysis::AxisLimits DistanceLimits(int width);
analysis::AxisLimits AltitudeLimits(int height);

// The whole profile, from its start to its end and from its lowest to its highest point, in
// the chart with a margin; a profile whose sums fault gets the range of an empty one.
ChartScale FitScale(const Profile& profile, int width, int height);

} // namespace qex::view
