/*
 * Turns the profile's section and checkpoint tables into pixel points and segments, and goes the
 * other way from a distance to a document line or a rise. Distances pass through the ChartScale to
 * columns, altitudes together with the chart's height to rows. Nothing is kept between calls: the
 * caller owns the lists, and each fill restarts them at count 0. Arithmetic on profile values
 * mostly runs through the Checked helpers, and the drawing walks call Require on a table entry
 * before using it.
 */
#include "view/chart_geometry.h"

#include "model/checked_math.h"
#include "model/number_text.h"

namespace qex::view {
namespace {

// There is no bounds check: both callers add at most one segment per checkpoint entry, which is
// the list's capacity.
void Push(SegmentList& list, Segment s) { list.items[static_cast<std::size_t>(list.count++)] = s; }

} // namespace

Extended FillProfilePoints(const Profile& profile, int height, PointList& out, const ChartScale& scale) {
    out.count = 0;
    // Room is for kMaxSections + 3 points: the start, one per section and two corners, so
    // table.Count must not exceed kMaxSections.
    auto add = [&out](PixelPoint p) { out.points[static_cast<std::size_t>(out.count++)] = p; };
    const std::int64_t start = scale.X(0);
    add({start, scale.Y(profile.StartAltitude, height)});
    const CumulativeTable& table = profile.Cumulative;
    Extended distance = 0;
    for (int i = 0; i < table.Count; ++i) {
        table.Distances.Require(i);
        table.PlotAltitudes.Require(i);
        const SectionFigures& section = table.Sections[static_cast<std::size_t>(i)];
        // Carries the last section's end out of the loop; with no sections it stays 0 and both
        // base corners fall under the start.
        distance = section.EndDistance;
        add({scale.X(distance), scale.Y(section.PlotAltitude, height)});
    }
    // The corner under the end comes first, so the outline runs back along the base without
    // crossing itself.
    add({scale.X(distance), height - 25});
    add({start, height - 25});
    return distance;
}

void RouteLines(const Profile& profile, Extended totalDistance, int height, SegmentList& out, const ChartScale& chart) {
    out.count = 0;
    const auto& stretches = profile.CheckpointRouteLength;
    Extended total = 0;
    int m = 0;
    while (m < kCheckpointEntries && stretches[m] != 0) total = CheckedAdd(total, stretches[m++]);
    if (m == 0) return; // the total is divided by only when something was summed
    // Stretches of 30 and 70 on a totalDistance of 50 give a scale of 0.5 and lines at 15 km and
    // 50 km. The first zero stretch ends the list, whatever follows it.
    const Extended scale = CheckedDiv(totalDistance, total);
    Extended sum = 0;
    for (int j = 0; j < m; ++j) {
        sum = CheckedAdd(sum, stretches[j]);
        const std::int64_t x = chart.X(CheckedMul(scale, sum));
        Push(out, {{x, 0}, {x, height - 20}});
    }
}

void ProfileMarkers(const Profile& profile, int height, SegmentList& out, const ChartScale& scale) {
    out.count = 0;
    const auto& checkpoints = profile.CheckpointSection;
    const CumulativeTable& table = profile.Cumulative;
    int k = 0;
    for (int i = 0; i < table.Count; ++i) {
        // One forward pass serves both tables, so the entries must ascend: k moves on only at a
        // match, and a zero, a repeat or an entry already passed ends the markers.
        if (k < kCheckpointEntries && checkpoints[k] != 0 && checkpoints[k] == i) {
            ++k;
            // A matched entry is not 0, so i is at least 1 and the section before exists; its
            // plotted altitude is where this one starts.
            table.PlotAltitudes.Require(i - 1);
            const auto& section = table.Sections[static_cast<std::size_t>(i)];
            const Extended altitude =
                i == 0 ? profile.StartAltitude : table.Sections[static_cast<std::size_t>(i - 1)].PlotAltitude;
            const PixelPoint foot{scale.X(section.StartDistance), scale.Y(altitude, height)};
            Push(out, {foot, {foot.x, PixelSub(foot.y, 40)}});
        }
    }
}

Segment CursorLine(std::int32_t cursorX, int height) { return {{cursorX, 0}, {cursorX, height}}; }

std::optional<std::int64_t> CaretTarget(const Profile& profile, Extended cursorDistance) {
    const CumulativeTable& table = profile.Cumulative;
    for (int i = 0; i < table.Count; ++i) {
        // the redraw's first walk sums the rises beside the distances and stops where either faults
        table.Distances.Require(i);
        table.RisesToEnd.Require(i);
        // The comparison is strict, so a boundary belongs to the section after it: with ends at 5
        // and 12 km, a cursor at 5 finds the second section and one at 12 finds none.
        if (table.Sections[static_cast<std::size_t>(i)].EndDistance > cursorDistance)
            return Round(profile.SectionTable[static_cast<std::size_t>(i)].LineIndex);
    }
    return std::nullopt;
}

Extended CursorRise(const Profile& profile, std::int32_t cursorX, const ChartScale& scale) {
    if (scale.Designed() && cursorX <= 0) return 0;
    return RiseAt(profile, scale.Km(cursorX));
}

Extended RiseAt(const Profile& profile, Extended distance) {
    const CumulativeTable& table = profile.Cumulative;
    Extended rest = distance;
    int i = 0;
    // Leaves rest as the way into section i: lengths 5 and 7 with distance 8 give i = 1 and rest
    // 3. A distance exactly on a boundary stays in the section it ends, and a negative one stays
    // in the first with a negative rest.
    while (i < table.Count && CheckedSub(rest, profile.SectionTable[static_cast<std::size_t>(i)].Length) > 0) {
        rest = CheckedSub(rest, profile.SectionTable[static_cast<std::size_t>(i)].Length);
        ++i;
    }
    const Extended rise = i == 0 ? 0 : table.Sections[static_cast<std::size_t>(i - 1)].RiseToEnd;
    // A free slot may still hold the slope of a section removed since; past the end is flat.
    const Extended slope = i < table.Count ? profile.SectionTable[static_cast<std::size_t>(i)].Slope : 0;
    // Dividing by 0.1 turns percent into metres per kilometre: a slope of 5 over a rest of 3 km
    // adds 3 * 50 = 150 m.
    return CheckedAdd(rise, CheckedMul(rest, CheckedDiv(slope, 0.1L)));
}

PixelRect OverlayRectangle(int pictureWidth, int pictureHeight, int chartHeight, const OverlayFields& f) {
    PixelRect r;
    // Puts picture column cutX on the plot's left edge: with cutX 40 and stretchX 0.5 the picture
    // begins 20 px left of kPlotLeft. The right edge is then measured from this rounded value.
    r.left = Round(CheckedSub(kPlotLeft, CheckedMul(f.cutX, f.stretchX)));
    r.right = Round(CheckedAdd(CheckedMul(pictureWidth, f.stretchX), static_cast<Extended>(r.left)));
    const Extended base = static_cast<Extended>(chartHeight) - f.yOffset;
    r.bottom = Round(CheckedAdd(base, CheckedMul(f.cutY, f.stretchY)));
    r.top = Round(CheckedSub(base, CheckedMul(pictureHeight, f.stretchY)));
    return r;
}

} // namespace qex::view
