#include "view/chart_geometry.h"

#include "model/checked_math.h"
#include "model/number_text.h"
#include "model/profile_totals.h"

namespace qex::view {
namespace {

// Used slots stop at the first free slot; the table never holds more than kMaxSections.
bool Used(const ProfileState& state, int i) { return i < kMaxSections && !IsFree(state.SectionTable[i]); }

void Push(SegmentList& list, Segment s) { list.items[static_cast<std::size_t>(list.count++)] = s; }

} // namespace

void SegmentSpan(std::int64_t a, std::int64_t b, std::int64_t& low, std::int64_t& high) {
    if (b > a) {
        low = a;
        high = b - 1;
    } else if (b < a) {
        low = b + 1;
        high = a;
    } else {
        low = high = a;
    }
}

std::vector<Segment> HorizontalGridLines(int width, int height) {
    std::vector<Segment> lines;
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

std::vector<TextAnchor> KilometreLabels(int width, int height) {
    std::vector<TextAnchor> labels;
    for (int i = 1; i <= width / 60; ++i) labels.push_back({IntToStr(20 * (i - 1)) + " km", 60 * i - 20, height - 20});
    return labels;
}

std::vector<TextAnchor> MetreLabels(int height) {
    std::vector<TextAnchor> labels;
    for (int i = 1; i <= (height - 20) / 20; ++i) labels.push_back({IntToStr(200 * i - 600) + " m", 5, height - 20 * i - 27});
    return labels;
}

void FillSectionRises(const ProfileState& state, SectionRises& out) {
    out.count = 0;
    for (int i = 0; Used(state, i); ++i) out.values[static_cast<std::size_t>(out.count++)] = SectionRise(state.SectionTable[i]);
}

SectionSums SumSections(const ProfileState& state, const SectionRises& rises) {
    SectionSums sums;
    for (int i = 0; i < rises.count; ++i) {
        sums.distance = CheckedAdd(sums.distance, state.SectionTable[i].Length);
        sums.rise = CheckedAdd(sums.rise, rises.values[static_cast<std::size_t>(i)]);
    }
    return sums;
}

Extended FillProfilePoints(const ProfileState& state, const SectionRises& rises, int height, PointList& out) {
    out.count = 0;
    auto add = [&out](PixelPoint p) { out.points[static_cast<std::size_t>(out.count++)] = p; };
    add({kPlotLeft, ChartY(state.StartAltitude, height)});
    Extended distance = 0, altitude = state.StartAltitude;
    for (int i = 0; i < rises.count; ++i) {
        distance = CheckedAdd(distance, state.SectionTable[i].Length);
        altitude = CheckedAdd(altitude, rises.values[static_cast<std::size_t>(i)]);
        add({ChartX(distance), ChartY(altitude, height)});
    }
    add({ChartX(distance), height - 25});
    add({kPlotLeft, height - 25});
    return distance;
}

void RouteLines(const ProfileState& state, Extended totalDistance, int height, SegmentList& out) {
    out.count = 0;
    const auto& stretches = state.CheckpointRouteLength;
    Extended total = 0;
    int m = 0;
    while (m < kCheckpointEntries && stretches[m] != 0) total = CheckedAdd(total, stretches[m++]);
    if (m == 0) return; // the total is divided by only when something was summed
    const Extended scale = CheckedDiv(totalDistance, total);
    Extended sum = 0;
    for (int j = 0; j < m; ++j) {
        sum = CheckedAdd(sum, stretches[j]);
        const std::int64_t x = PixelRound(CheckedAdd(CheckedMul(CheckedMul(scale, sum), 3), kPlotLeft));
        Push(out, {{x, 0}, {x, height - 20}});
    }
}

void ProfileMarkers(const ProfileState& state, const SectionRises& rises, int height, SegmentList& out) {
    out.count = 0;
    const auto& checkpoints = state.CheckpointSection;
    Extended distance = 0, altitude = state.StartAltitude;
    int k = 0;
    for (int i = 0; i < rises.count; ++i) {
        if (k < kCheckpointEntries && checkpoints[k] != 0 && checkpoints[k] == i) {
            ++k;
            const PixelPoint foot{ChartX(distance), ChartY(altitude, height)};
            Push(out, {foot, {foot.x, PixelSub(foot.y, 40)}});
        }
        distance = CheckedAdd(distance, state.SectionTable[i].Length);
        altitude = CheckedAdd(altitude, rises.values[static_cast<std::size_t>(i)]);
    }
}

Segment CursorLine(std::int32_t cursorX, int height) { return {{cursorX, 0}, {cursorX, height}}; }

Extended CursorDistance(std::int32_t cursorX) { return CheckedDiv(static_cast<Extended>(cursorX) - kPlotLeft, 3); }

std::optional<std::int64_t> CaretTarget(const ProfileState& state, Extended cursorDistance) {
    Extended distance = 0, rise = 0;
    for (int i = 0; Used(state, i); ++i) {
        distance = CheckedAdd(distance, state.SectionTable[i].Length);
        rise = CheckedAdd(rise, SectionRise(state.SectionTable[i]));
        if (distance > cursorDistance) return Round(state.SectionTable[i].LineIndex);
    }
    return std::nullopt;
}

Extended CursorRise(const ProfileState& state, const SectionRises& rises, std::int32_t cursorX) {
    if (cursorX <= 0) return 0;
    Extended rise = 0, rest = CursorDistance(cursorX);
    int i = 0;
    while (i < rises.count && CheckedSub(rest, state.SectionTable[i].Length) > 0) {
        rest = CheckedSub(rest, state.SectionTable[i].Length);
        rise = CheckedAdd(rise, rises.values[static_cast<std::size_t>(i)]);
        ++i;
    }
    // A free slot may still hold the slope of a section removed since; past the end is flat.
    const Extended slope = i < rises.count ? state.SectionTable[i].Slope : 0;
    return CheckedAdd(rise, CheckedMul(rest, CheckedDiv(slope, 0.1L)));
}

PixelRect OverlayRectangle(int pictureWidth, int pictureHeight, int chartHeight, const OverlayFields& f) {
    PixelRect r;
    r.left = Round(CheckedSub(kPlotLeft, CheckedMul(f.cutX, f.stretchX)));
    r.right = Round(CheckedAdd(CheckedMul(pictureWidth, f.stretchX), static_cast<Extended>(r.left)));
    const Extended base = static_cast<Extended>(chartHeight) - f.yOffset;
    r.bottom = Round(CheckedAdd(base, CheckedMul(f.cutY, f.stretchY)));
    r.top = Round(CheckedSub(base, CheckedMul(pictureHeight, f.stretchY)));
    return r;
}

} // namespace qex::view
