// Where the chart's grid, labels, profile, markers, cursor and overlay fall, in pixels.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "model/checked_math.h"
#include "model/number_text.h"
#include "model/profile.h"

namespace qex::view {

inline constexpr int kPlotLeft = 50;                       // [px] x of distance 0 km
inline constexpr int kMaxProfilePoints = kMaxSections + 3; // start, one per section, two base corners

struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// An axis-parallel line as a drawing call names it: from `from` towards `to`, with `to`
// itself left out, as the platform's line drawing does.
struct Segment {
    PixelPoint from;
    PixelPoint to;
    bool operator==(const Segment&) const = default;
};

// Pixels a segment covers along one axis: from a up to, not including, b; a alone when they coincide.
void SegmentSpan(std::int64_t a, std::int64_t b, std::int64_t& low, std::int64_t& high);

// A text with its top-left corner, or with its top-right corner when rightAligned.
struct TextAnchor {
    std::string text;
    int x = 0;
    int y = 0;
    bool rightAligned = false;
    bool centred = false; // x is the text's centre
    bool operator==(const TextAnchor&) const = default;
};

// The altitude labels stand right-aligned in the margin left of distance 0, each centred on its
// grid line, in a font whose lines are this high [px]; a label that the top edge would cut is
// left out.
inline constexpr int kMetreLabelHeight = 13;
inline constexpr int kMetreLabelRight = 47;

// Background grid and axis labels of a W x H chart. Lines may lie beyond the right edge;
// drawing clips them.
std::vector<Segment> HorizontalGridLines(int width, int height);
std::vector<Segment> VerticalGridLines(int width, int height);
std::vector<TextAnchor> KilometreLabels(int width, int height);
std::vector<TextAnchor> MetreLabels(int height);

// Round (nearest, halves to even; raises beyond the 64-bit range) without the floating-point
// environment save and restore of the library's rounding, which a redraw would pay per vertex.
// Inline with the two mappings below: an 80-bit argument passes through memory on every call.
inline std::int64_t PixelRound(Extended value) {
    // Adding 1.5 * 2^63 leaves exponent 63, so the 64-bit significand is the rounded sum,
    // rounded in the program's to-nearest-even mode.
    constexpr Extended kShift = 0x1.8p63L;
    if (!(std::fabs(value) < 0x1p61L)) return Round(value);
    const Extended shifted = value + kShift;
    std::uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<std::int64_t>(significand - 0xC000000000000000u);
}

// Raises instead of wrapping.
inline std::int64_t PixelSub(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw Error(kOverflow);
    return r;
}

// Plot mapping; both raise on values beyond the 64-bit pixel range.
inline std::int64_t ChartX(Extended km) { return PixelRound(CheckedAdd(CheckedMul(km, 3), kPlotLeft)); }

inline std::int64_t ChartY(Extended metres, int height) {
    // A finite value divided by 10 cannot fault, so the checked division is not needed here.
    return PixelSub(PixelSub(height, PixelRound(metres / 10)), 80);
}

// The chart's mapping (view/chart_scale.h); the designed one by default.
class ChartScale;
const ChartScale& DesignedChartScale();

// Vertices of the profile polygon; fixed storage so that a redraw allocates nothing.
struct PointList {
    std::array<PixelPoint, kMaxProfilePoints> points{};
    int count = 0;
};

// Start point, one point per section, base corners under the end and under the start.
// Returns the total distance [km] of this walk.
Extended FillProfilePoints(const Profile& profile, int height, PointList& out,
                           const ChartScale& scale = DesignedChartScale());

// Route lines and profile markers: at most one per checkpoint entry.
struct SegmentList {
    std::array<Segment, kCheckpointEntries> items{};
    int count = 0;
};

// Where the route's stretches end when the whole route is laid onto totalDistance [km].
void RouteLines(const Profile& profile, Extended totalDistance, int height, SegmentList& out,
                const ChartScale& scale = DesignedChartScale());
// 40 px upright where the section after each recorded checkpoint begins.
void ProfileMarkers(const Profile& profile, int height, SegmentList& out,
                    const ChartScale& scale = DesignedChartScale());
Segment CursorLine(std::int32_t cursorX, int height);

// [km] under chart column cursorX, not rounded; negative left of the plot origin.
Extended CursorDistance(std::int32_t cursorX);
// Document line of the section under cursorDistance; none at or beyond the profile's end.
std::optional<std::int64_t> CaretTarget(const Profile& profile, Extended cursorDistance);
// [m] from the start altitude to the profile under the cursor. Left of the origin the first
// section's slope continues backwards; beyond the end the profile continues flat. Needs the
// profile's totals formed (profile.Cumulative.TotalsFormed). At the designed scale a cursor
// at or left of the chart's edge reads the start altitude.
Extended CursorRise(const Profile& profile, std::int32_t cursorX, const ChartScale& scale = DesignedChartScale());
// The same at a distance [km].
Extended RiseAt(const Profile& profile, Extended distance);

// The overlay page's numbers, converted.
struct OverlayFields {
    std::int32_t yOffset = 0; // [chart px]
    std::int32_t cutX = 0;    // [picture px]
    std::int32_t cutY = 0;    // [picture px]
    Extended stretchX = 1;
    Extended stretchY = 1;
};

// Corners as computed; right < left or bottom < top means the picture is drawn mirrored.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

PixelRect OverlayRectangle(int pictureWidth, int pictureHeight, int chartHeight, const OverlayFields& fields);

} // namespace qex::view
