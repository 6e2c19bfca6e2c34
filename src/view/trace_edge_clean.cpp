#include "view/trace_edge_clean.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace qex::view {
namespace {

struct Course {
    double row;   // [picture rows] where the course runs at the column asked about
    double slope; // [rows per column]
};

// The course of the profile at entry j of columns as the found columns on one side show it,
// the nearest `skip` of them passed over: a line through up to kSide of them, nearest first, by
// the median of their pairwise slopes (and the median of what each then says at j), so that one
// or two columns of a line or a label among them do not bend it. None where fewer than three
// are found within reach.
std::optional<Course> SideCourse(const std::vector<int>& columns, const std::vector<double>& edgeRow, std::ptrdiff_t j,
                                 std::ptrdiff_t step, int skip) {
    constexpr int kSide = 6;
    const int reach = 12 + 2 * skip;
    const auto n = static_cast<std::ptrdiff_t>(columns.size());
    std::array<double, kSide> u{}, v{};
    int count = 0, skipped = 0;
    for (std::ptrdiff_t k = j + step; k >= 0 && k < n && count < kSide && std::abs(k - j) <= reach; k += step) {
        const double row = edgeRow[static_cast<std::size_t>(columns[static_cast<std::size_t>(k)])];
        if (row < 0 || skipped++ < skip) continue;
        u[static_cast<std::size_t>(count)] = columns[static_cast<std::size_t>(k)];
        v[static_cast<std::size_t>(count)] = row;
        ++count;
    }
    if (count < 3) return std::nullopt;
    std::array<double, kSide*(kSide - 1) / 2> slopes{};
    std::size_t pairs = 0;
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b)
            slopes[pairs++] = (v[static_cast<std::size_t>(b)] - v[static_cast<std::size_t>(a)]) /
                              (u[static_cast<std::size_t>(b)] - u[static_cast<std::size_t>(a)]);
    const auto median = [](auto first, std::size_t size) {
        std::sort(first, first + static_cast<std::ptrdiff_t>(size));
        return size % 2 ? first[size / 2] : (first[size / 2 - 1] + first[size / 2]) / 2;
    };
    const double slope = median(slopes.begin(), pairs);
    const double at = columns[static_cast<std::size_t>(j)];
    std::array<double, kSide> says{};
    for (int a = 0; a < count; ++a)
        says[static_cast<std::size_t>(a)] =
            v[static_cast<std::size_t>(a)] + slope * (at - u[static_cast<std::size_t>(a)]);
    return Course{median(says.begin(), static_cast<std::size_t>(count)), slope};
}

// Whether entry j is the first or the last found one.
bool Outermost(const std::vector<int>& columns, const std::vector<double>& edgeRow, std::ptrdiff_t j) {
    const auto found = [&](std::ptrdiff_t k) {
        return edgeRow[static_cast<std::size_t>(columns[static_cast<std::size_t>(k)])] >= 0;
    };
    bool earlier = false, later = false;
    for (std::ptrdiff_t k = 0; k < j && !earlier; ++k) earlier = found(k);
    for (auto k = static_cast<std::ptrdiff_t>(columns.size()) - 1; k > j && !later; --k) later = found(k);
    return !earlier || !later;
}

} // namespace

// An upright line across the area (a grid line, a dashed line, a flag's pole) or a mark on the
// line hides the edge in a column or a few and shows a false one: a value that agrees with
// neither side's course by more than threshold rows. A corner always continues one side's
// course. Such values are dropped, to be filled in. With the courses read beyond `skip` columns
// either side, a mark wider than a column or two is told too; there the corner the two courses
// make may come out rounded, so only values beyond both courses on its outer side are dropped.
void DropSpikes(const std::vector<int>& columns, std::vector<double>& edgeRow, double threshold, int skip) {
    const auto n = static_cast<std::ptrdiff_t>(columns.size());
    std::vector<std::ptrdiff_t> spikes;
    for (std::ptrdiff_t j = 0; j < n; ++j) {
        const double row = edgeRow[static_cast<std::size_t>(columns[static_cast<std::size_t>(j)])];
        if (row < 0) continue;
        const std::optional<Course> before = SideCourse(columns, edgeRow, j, -1, skip);
        const std::optional<Course> after = SideCourse(columns, edgeRow, j, 1, skip);
        if (!before || !after) {
            // The line's first and last column have one side: far off its course (a hard edge's
            // staircase may lead it there by a row or two), they show a line along the area's side.
            const std::optional<Course>& side = before ? before : after;
            if (side && skip == 0 && Outermost(columns, edgeRow, j) && std::fabs(row - side->row) > 4 * threshold)
                spikes.push_back(j);
            continue;
        }
        const double offBefore = row - before->row, offAfter = row - after->row;
        if (std::fabs(offBefore) <= threshold || std::fabs(offAfter) <= threshold) continue;
        if (skip > 0) {
            // Rows grow downwards: a summit's courses rise (slope < 0) then fall.
            const double bend = after->slope - before->slope; // > 0: a summit, < 0: a valley
            const bool inner = bend > 0 ? offBefore > 0 && offAfter > 0 : bend < 0 && offBefore < 0 && offAfter < 0;
            if (inner) continue;
        }
        spikes.push_back(j);
    }
    for (std::ptrdiff_t j : spikes) edgeRow[static_cast<std::size_t>(columns[static_cast<std::size_t>(j)])] = -1;
}

namespace {

// The found column before i (forwards: after i) that stands for another picture column than i.
int NextFound(const TracedEdge& edge, int i, int step) {
    const auto n = static_cast<int>(edge.top.size());
    for (int j = i + step; j >= 0 && j < n; j += step)
        if (edge.found[static_cast<std::size_t>(j)] &&
            edge.x[static_cast<std::size_t>(j)] != edge.x[static_cast<std::size_t>(i)])
            return j;
    return -1;
}

} // namespace

// Columns without an edge get the straight line between the found ones around them. A short
// gap where both sides' courses, continued, agree on a peak or a valley (an upright line over
// a summit) gets the mean of the two courses instead, so the summit is not cut off.
void FillGaps(TracedEdge& edge) {
    const auto n = static_cast<int>(edge.top.size());
    auto x = [&](int i) { return edge.x[static_cast<std::size_t>(i)]; };
    auto top = [&](int i) { return edge.top[static_cast<std::size_t>(i)]; };
    for (int a = 0; a < n;) {
        int b = a + 1;
        while (b < n && !edge.found[static_cast<std::size_t>(b)]) ++b;
        if (b >= n) break;
        const int before = NextFound(edge, a, -1), after = NextFound(edge, b, 1);
        const bool shortGap = x(b) - x(a) <= 4;
        for (int j = a + 1; j < b; ++j) {
            const double t = x(b) == x(a) ? 0 : (x(j) - x(a)) / (x(b) - x(a));
            const double line = top(a) * (1 - t) + top(b) * t;
            double value = line;
            if (shortGap && before >= 0 && after >= 0) {
                const double left = top(a) + (top(a) - top(before)) * (x(j) - x(a)) / (x(a) - x(before));
                const double right = top(b) + (top(b) - top(after)) * (x(j) - x(b)) / (x(b) - x(after));
                if ((left - line) * (right - line) > 0) value = (left + right) / 2;
            }
            edge.top[static_cast<std::size_t>(j)] = value;
        }
        a = b;
    }
}

// The least-squares line through the nearest (up to six) found entries from `from` on in the
// direction of step, each picture column once; a level one through a single one.
void ContinueEnds(TracedEdge& edge) {
    constexpr int kNearest = 6;
    const auto n = static_cast<int>(edge.top.size());
    // The entries from `to` up to `from` (not itself) get it.
    const auto continueFrom = [&](int from, int step, int to) {
        double count = 0, sx = 0, st = 0, sxx = 0, sxt = 0, lastX = NAN;
        for (int i = from; i >= 0 && i < n && count < kNearest; i += step) {
            const auto k = static_cast<std::size_t>(i);
            if (!edge.found[k] || edge.x[k] == lastX) continue;
            lastX = edge.x[k];
            ++count;
            sx += edge.x[k];
            st += edge.top[k];
            sxx += edge.x[k] * edge.x[k];
            sxt += edge.x[k] * edge.top[k];
        }
        if (count == 0) return;
        const double spread = count * sxx - sx * sx;
        const double slope = spread > 0 ? (count * sxt - sx * st) / spread : 0;
        for (int i = to; i != from; i += step)
            edge.top[static_cast<std::size_t>(i)] = (st - slope * sx) / count + slope * edge.x[static_cast<std::size_t>(i)];
    };
    int first = 0, last = n - 1;
    while (first < n && !edge.found[static_cast<std::size_t>(first)]) ++first;
    while (last >= 0 && !edge.found[static_cast<std::size_t>(last)]) --last;
    if (first >= n) return;
    if (first > 0) continueFrom(first, 1, 0);
    if (last < n - 1) continueFrom(last, -1, n - 1);
}

// How many rows an outline drawn along the area's top covers in each entry of columns: its
// thickness across the line, read where the line runs about level, times the root of 1 plus the
// slope squared, plus the line's rise across the column, the slope read off the area's top two
// found columns either side, the steeper side's (at a summit, the join is as thick as that). A run above the area
// thicker than that is a label, a flag or a mark standing on the line, not outline. No cap (infinity) near the area's
// ends.
std::vector<double> OutlineCaps(const std::vector<int>& columns, const std::vector<ColumnTop>& tops) {
    const auto n = static_cast<std::ptrdiff_t>(columns.size());
    auto top = [&](std::ptrdiff_t j) { return tops[static_cast<std::size_t>(columns[static_cast<std::size_t>(j)])]; };
    auto found = [&](std::ptrdiff_t j, std::ptrdiff_t step) {
        for (int seen = 0; j + step >= 0 && j + step < n;) {
            j += step;
            if (top(j).row >= 0 && ++seen == 2) return j;
        }
        return j;
    };
    std::vector<double> slopes(columns.size(), 0), level;
    for (std::ptrdiff_t j = 0; j < n; ++j) {
        if (top(j).row < 0) continue;
        const std::ptrdiff_t a = found(j, -1), b = found(j, 1);
        const auto rise = [&](std::ptrdiff_t k) {
            return k == j || top(k).row < 0
                       ? 0.0
                       : std::fabs(static_cast<double>(top(k).row - top(j).row) /
                                   (columns[static_cast<std::size_t>(k)] - columns[static_cast<std::size_t>(j)]));
        };
        const double s = std::max(rise(a), rise(b));
        slopes[static_cast<std::size_t>(j)] = s;
        if (s <= 0.5) level.push_back(top(j).outline / std::sqrt(1 + s * s));
    }
    double across = 0;
    if (!level.empty()) {
        std::nth_element(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(level.size() / 2), level.end());
        across = level[level.size() / 2];
    }
    // At the area's two ends the outline turns down its sides, and its runs there are the sides'.
    std::ptrdiff_t first = 0, last = n - 1;
    while (first < n && top(first).row < 0) ++first;
    while (last >= 0 && top(last).row < 0) --last;
    const auto side = static_cast<std::ptrdiff_t>(std::ceil(across)) + 1;
    std::vector<double> caps(columns.size(), INFINITY);
    for (std::ptrdiff_t j = first + side; j <= last - side; ++j) {
        const double s = slopes[static_cast<std::size_t>(j)];
        caps[static_cast<std::size_t>(j)] = across * std::sqrt(1 + s * s) + s + 1;
    }
    return caps;
}

} // namespace qex::view
