#include "analysis/label_placement.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace qex::analysis {
namespace {

constexpr int kEdge = 2;        // [px] between a label and the chart's edge
constexpr int kClear = 2;       // [px] between a label and the profile, another label or a leader
constexpr int kSummitGap = 4;   // [px] under a label straight over its summit
constexpr int kDirectRise = 8;  // [px] a label may stand higher than that before it needs a leader
constexpr int kOverSlack = 3;   // [px] a label this far beside its summit still stands over it
constexpr int kSideGap = 6;     // [px] between a summit and a label beside it
constexpr int kLegendInset = 6; // [px] between the legend and the plot's corner
constexpr int kReach = 2;       // [label widths] a leader may lead aside

// Rows beyond any chart: values this far out fit an int and change no comparison.
constexpr double kFar = 1e7;

int RowOf(double y) { return static_cast<int>(std::floor(std::clamp(y, -kFar, kFar) + 0.5)); }

// Least column top over a range in constant time, for the thousands of candidate boxes.
class RangeMin {
public:
    explicit RangeMin(std::span<const int> values) {
        levels_.emplace_back(values.begin(), values.end());
        for (std::size_t span = 2; span <= values.size(); span *= 2) {
            const std::vector<int>& below = levels_.back();
            std::vector<int> level(values.size() - span + 1);
            for (std::size_t i = 0; i < level.size(); ++i) level[i] = std::min(below[i], below[i + span / 2]);
            levels_.push_back(std::move(level));
        }
    }
    // Over columns [from, to); columns beyond the table are free.
    int operator()(int from, int to) const {
        from = std::max(from, 0);
        to = std::min(to, static_cast<int>(levels_[0].size()));
        if (from >= to) return INT_MAX;
        const auto count = static_cast<unsigned>(to - from);
        const int k = std::bit_width(count) - 1;
        const std::vector<int>& level = levels_[static_cast<std::size_t>(k)];
        return std::min(level[static_cast<std::size_t>(from)], level[static_cast<std::size_t>(to - (1 << k))]);
    }

private:
    std::vector<std::vector<int>> levels_;
};

// What a label must keep clear of, filed by strips of columns so that a box meets only its
// neighbours: a crowded chart asks about thousands of boxes.
class Obstacles {
public:
    static constexpr int kNoOwner = -1;

    explicit Obstacles(int width) : strips_(static_cast<std::size_t>(std::max(width, 0) / kStrip + 1)) {}

    // owner: the label that may overlap it (its own stem), else kNoOwner.
    void Add(const PixelBox& box, int owner = kNoOwner) {
        if (box.Width() <= 0 || box.Height() <= 0) return;
        const int index = static_cast<int>(boxes_.size());
        boxes_.push_back(box);
        owners_.push_back(owner);
        seen_.push_back(0);
        const auto [first, last] = Strips(box.left - kClear, box.right + kClear);
        for (std::size_t k = first; k <= last; ++k) strips_[k].push_back(index);
    }

    // The obstacles in the strips of columns [from, to) that label self must keep clear of.
    std::span<const int> Near(int from, int to, int self) {
        near_.clear();
        ++query_;
        const auto [first, last] = Strips(from, to);
        for (std::size_t k = first; k <= last; ++k)
            for (const int i : strips_[k]) {
                const auto u = static_cast<std::size_t>(i);
                if (seen_[u] != query_ && owners_[u] != self) near_.push_back(i);
                seen_[u] = query_;
            }
        return near_;
    }

    const PixelBox& operator[](int i) const { return boxes_[static_cast<std::size_t>(i)]; }

private:
    static constexpr int kStrip = 32; // [px]

    std::pair<std::size_t, std::size_t> Strips(int from, int to) const {
        const int last = static_cast<int>(strips_.size()) - 1;
        return {static_cast<std::size_t>(std::clamp(from / kStrip, 0, last)),
                static_cast<std::size_t>(std::clamp((to - 1) / kStrip, 0, last))};
    }

    std::vector<PixelBox> boxes_;
    std::vector<int> owners_;
    std::vector<unsigned> seen_; // the last query that listed each
    std::vector<std::vector<int>> strips_;
    std::vector<int> near_;
    unsigned query_ = 0;
};

class Placer {
public:
    explicit Placer(const PlacementArea& area)
        : tops_(area.columnTops), bounds_{std::max(area.chart.left + kEdge, area.plot.left), area.chart.top + kEdge,
                                          area.chart.right - kEdge,
                                          std::min(area.plot.bottom, area.chart.bottom - kEdge)},
          area_(area), obstacles_(area.chart.right) {
        for (const PixelBox& box : area.keepClear) obstacles_.Add(box);
    }

    PixelBox PlaceLegend(PixelSize size) {
        const int left = std::max(area_.chart.left, area_.plot.left) + kLegendInset;
        const int right = area_.chart.right - kLegendInset;
        const auto top = [&](int l) {
            int row = area_.chart.top + kLegendInset;
            for (const PixelBox& box : area_.keepClear)
                if (box.left < l + size.width + kLegendInset && l - kLegendInset < box.right)
                    row = std::max(row, box.bottom + kLegendInset);
            return row;
        };
        const auto room = [&](int l) { return tops_(l, l + size.width) - (top(l) + size.height); };
        const auto at = [&](int l) { return PixelBox{l, top(l), l + size.width, top(l) + size.height}; };
        const int rightCorner = right - size.width;
        PixelBox legend = at(rightCorner);
        if (rightCorner > left) {
            if (room(rightCorner) >= kClear || room(left) >= kClear) {
                if (room(left) > room(rightCorner)) legend = at(left);
            } else {
                int best = rightCorner;
                for (int l = rightCorner; l >= left; --l)
                    if (room(l) > room(best)) best = l;
                if (room(best) >= kClear) legend = at(best);
            }
        }
        obstacles_.Add(legend);
        return legend;
    }

    bool OnPlot(const LabelRequest& r) const {
        return r.summitX >= area_.plot.left && r.summitX < area_.chart.right && r.summitY >= area_.chart.top &&
               r.summitY <= area_.plot.bottom;
    }

    // The rows just over each summit stay free for its own label or leader: a neighbour's label
    // standing there would leave it no way out.
    void ReserveStems(std::span<const LabelRequest> labels) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const LabelRequest& r = labels[i];
            if (!OnPlot(r)) continue;
            const int height = r.forms[static_cast<std::size_t>(LabelForm::Category)].height;
            obstacles_.Add({r.summitX, r.summitY - kSummitGap - height, r.summitX + 1, r.summitY}, static_cast<int>(i));
        }
    }

    PlacedLabel Place(const LabelRequest& r, int self) {
        if (!OnPlot(r)) return {};
        self_ = self;
        // Every candidate box and leader of every form lies within this span of columns.
        int widest = 0;
        for (const PixelSize& form : r.forms) widest = std::max(widest, form.width);
        local_.clear();
        for (const int i : obstacles_.Near(r.summitX - kReach * widest - kSideGap - kClear,
                                           r.summitX + kReach * widest + kSideGap + kClear, self_))
            local_.push_back(obstacles_[i]);
        std::sort(local_.begin(), local_.end(),
                  [](const PixelBox& a, const PixelBox& b) { return a.bottom > b.bottom; });
        struct Pass {
            LabelForm form;
            bool leader;
        };
        static constexpr Pass kPasses[] = {{LabelForm::Full, false},
                                           {LabelForm::Short, false},
                                           {LabelForm::Short, true},
                                           {LabelForm::Category, false},
                                           {LabelForm::Category, true}};
        for (const Pass& pass : kPasses) {
            const PixelSize size = r.forms[static_cast<std::size_t>(pass.form)];
            if (const std::optional<PlacedLabel> placed = Best(r, size, pass.leader)) {
                PlacedLabel label = *placed;
                label.form = pass.form;
                obstacles_.Add(label.box);
                if (label.leader)
                    for (const PixelBox& part : LeaderBoxes(*label.leader)) obstacles_.Add(part);
                return label;
            }
        }
        return {};
    }

private:
    // The vertical and the horizontal part; the latter empty when the leader goes straight up.
    static std::array<PixelBox, 2> LeaderBoxes(const LeaderLine& l) {
        return {PixelBox{l.x, l.toY, l.x + 1, l.fromY + 1},
                l.toX == l.x ? PixelBox{} : PixelBox{std::min(l.x, l.toX), l.toY, std::max(l.x, l.toX) + 1, l.toY + 1}};
    }

    bool Hits(const PixelBox& box) const {
        if (box.Width() <= 0 || box.Height() <= 0) return false;
        return std::any_of(local_.begin(), local_.end(), [&](const PixelBox& o) { return box.Intersects(o); });
    }

    // The lowest bottom from `bottom` up to `highest` where a box of these columns meets no obstacle.
    std::optional<int> Slide(int left, int width, int height, int bottom, int highest) const {
        const int from = left - kClear, to = left + width + kClear;
        // local_ runs from the lowest obstacle up: the box moves over each one it meets, and
        // once one lies wholly above it, so do all the rest.
        for (const PixelBox& o : local_) {
            if (bottom < highest) return std::nullopt;
            if (o.right <= from || to <= o.left) continue;
            if (o.bottom <= bottom - height - kClear) break;
            if (o.top < bottom + kClear) bottom = o.top - kClear;
        }
        if (bottom < highest) return std::nullopt;
        return bottom;
    }

    std::optional<PlacedLabel> Best(const LabelRequest& r, PixelSize size, bool leaderAllowed) {
        const int w = size.width, h = size.height, sx = r.summitX, sy = r.summitY;
        if (w <= 0 || h <= 0 || w > bounds_.right - bounds_.left) return std::nullopt;
        std::optional<PlacedLabel> best;
        int bestCost = INT_MAX;
        const auto consider = [&](int left) {
            left = std::clamp(left, bounds_.left, bounds_.right - w);
            const bool over = left - kOverSlack <= sx && sx < left + w + kOverSlack;
            if (!over && !leaderAllowed) return;
            const int middle = h / 2; // the row of the box a side leader meets
            int bottom = std::min(bounds_.bottom, tops_(left, left + w) - kClear);
            int pathFrom = sx, pathTo = sx + 1; // the columns a side leader runs along
            if (over) {
                bottom = std::min(bottom, sy - kSummitGap);
            } else {
                pathFrom = left > sx ? sx : left + w;
                pathTo = left > sx ? left : sx + 1;
                bottom =
                    std::min({bottom, sy - kSummitGap + h - middle, tops_(pathFrom, pathTo) - kClear + h - middle});
            }
            // Without a leader the label may rise only a little over its summit.
            const int highest = std::max(bounds_.top + h, leaderAllowed ? INT_MIN : sy - kSummitGap - kDirectRise);
            const std::optional<int> slid = Slide(left, w, h, bottom, highest);
            if (!slid) return;
            const PixelBox box{left, *slid - h, left + w, *slid};
            const int rise = sy - kSummitGap - box.bottom;
            std::optional<LeaderLine> leader;
            if (!over)
                leader = LeaderLine{sx, sy - 2, box.top + middle, left > sx ? left - 1 : box.right};
            else if (rise > kDirectRise)
                leader = LeaderLine{sx, sy - 2, box.bottom, sx};
            if (leader && !leaderAllowed) return;
            if (leader)
                for (const PixelBox& part : LeaderBoxes(*leader))
                    if (Hits(part)) return;
            const int cost = rise + std::abs((box.left + box.right) / 2 - sx);
            if (cost < bestCost) {
                bestCost = cost;
                best = PlacedLabel{std::nullopt, box, leader};
            }
        };
        // Over the summit, then (with a leader) up to kReach widths aside, in quarter widths.
        const int steps = leaderAllowed ? 4 * kReach - 2 : 2;
        // Nearest first, and no farther than the best found so far costs: a box that far aside
        // could win only where the chart's edge pulls it in.
        for (int k = 0; k <= steps && k * w / 4 - kEdge < bestCost; ++k) {
            consider(sx - w / 2 + k * w / 4);
            if (k != 0) consider(sx - w / 2 - k * w / 4);
        }
        if (leaderAllowed) {
            consider(sx + kSideGap);
            consider(sx - kSideGap - w);
        }
        return best;
    }

    RangeMin tops_;
    PixelBox bounds_; // where a label may lie
    const PlacementArea& area_;
    Obstacles obstacles_;
    int self_ = Obstacles::kNoOwner; // the label being placed
    std::vector<PixelBox> local_;    // the obstacles near the summit being labelled, lowest first
};

} // namespace

std::vector<int> OutlineColumnTops(std::span<const OutlinePoint> outline, int width, int noProfile) {
    std::vector<int> tops(static_cast<std::size_t>(std::max(width, 0)), noProfile);
    const auto mark = [&](int column, double y) {
        if (column >= 0 && column < width) {
            int& top = tops[static_cast<std::size_t>(column)];
            top = std::min(top, RowOf(y));
        }
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const OutlinePoint& a = outline[i];
        const OutlinePoint& b = i + 1 < outline.size() ? outline[i + 1] : a;
        const double low = std::min(a.x, b.x), high = std::max(a.x, b.x);
        const int first = std::max(RowOf(low), -1), last = std::min(RowOf(high), width);
        if (high - low < 1e-9) {
            mark(first, std::min(a.y, b.y));
            continue;
        }
        const double slope = (b.y - a.y) / (b.x - a.x);
        // Each column takes the highest point of the edge within its half pixel either side.
        for (int c = first; c <= last; ++c) {
            const double from = std::max(c - 0.5, low), to = std::min(c + 0.5, high);
            if (from > to) continue;
            mark(c, std::min(a.y + (from - a.x) * slope, a.y + (to - a.x) * slope));
        }
    }
    return tops;
}

LabelLayout PlaceLabels(const PlacementArea& area, PixelSize legend, std::span<const LabelRequest> labels) {
    Placer placer(area);
    LabelLayout layout;
    layout.legend = placer.PlaceLegend(legend);
    layout.labels.resize(labels.size());
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].priority > labels[b].priority; });
    placer.ReserveStems(labels);
    for (const std::size_t i : order) layout.labels[i] = placer.Place(labels[i], static_cast<int>(i));
    return layout;
}

} // namespace qex::analysis
