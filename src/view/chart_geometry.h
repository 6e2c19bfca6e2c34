// Where the chart's profile, checkpoints, cursor and overlay picture fall, in pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/profile.h"
#include "view/chart_pixels.h"
#include "view/chart_scale.h"

namespace qex::view {

inline constexpr int kMaxProfilePoints = kMaxSections + 3; // start, one per section, two base corners

// Vertices of the profile polygon; fixed storage so that a redraw allocates nothing.
struct PointList {
    std::array<PixelPoint, kMaxProfilePoints> points{};
    int count = 0;
};

// Start point, one point per section, base corners under the end and under the start.
// Returns the total distance [km] of this walk.
Extended FillProfilePoints(const Profile& profile, int height, PointList& out,
                           const ChartScale& scale = ChartScale());

// Route lines and profile markers: at most one per checkpoint entry.
struct SegmentList {
    std::array<Segment, kCheckpointEntries> items{};
    int count = 0;
};

// Where the route's stretches end when the whole route is laid onto totalDistance [km].
void RouteLines(const Profile& profile, Extended totalDistance, int height, SegmentList& out,
                const ChartScale& scale = ChartScale());
// 40 px upright where the section after each recorded checkpoint begins.
void ProfileMarkers(const Profile& profile, int height, SegmentList& out,
                    const ChartScale& scale = ChartScale());
Segment CursorLine(std::int32_t cursorX, int height);

// Document line of the section under cursorDistance; none at or beyond the profile's end.
std::optional<std::int64_t> CaretTarget(const Profile& profile, Extended cursorDistance);
// [m] from the start altitude to the profile under the cursor. Left of the origin the first
// section's slope continues backwards; beyond the end the profile continues flat. Needs the
// profile's totals formed (profile.Cumulative.TotalsFormed). At the designed scale a cursor
// at or left of the chart's edge reads the start altitude.
Extended CursorRise(const Profile& profile, std::int32_t cursorX, const ChartScale& scale = ChartScale());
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

PixelRect OverlayRectangle(int pictureWidth, int pictureHeight, int chartHeight, const OverlayFields& fields);

} // namespace qex::view
