// Where a chart's legend and climb labels go: above their summits, clear of the profile, of each other and of the
// chart's edges.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qex::analysis {

// [px] right and bottom are one past the last column and row.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Intersects(const PixelBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool operator==(const PixelBox&) const = default;
};

struct PixelSize {
    int width = 0, height = 0; // [px]
};

// A vertex of the profile's top outline [px], as the chart's raster puts it: in pixel (round x, round y).
struct OutlinePoint {
    double x = 0, y = 0;
};

// Per chart column 0 ... width - 1, the first row the outline through `outline` covers (all rows
// below it belong to the profile); noProfile where the outline does not reach.
std::vector<int> OutlineColumnTops(std::span<const OutlinePoint> outline, int width, int noProfile);

// "HC  15.0 km  7.0 %", "HC  15.0 km", "HC": the forms a label shrinks through.
enum class LabelForm { Full, Short, Category };
inline constexpr int kLabelForms = 3;

struct LabelRequest {
    int summitX = 0, summitY = 0;               // [px] the pixel the label marks
    std::array<PixelSize, kLabelForms> forms{}; // by LabelForm
    int priority = 0;                           // higher ones claim room first (the steeper category)
};

// From the summit straight up to row `toY`, then along that row to column `toX` (== x when the
// label stands over the summit); both ends included.
struct LeaderLine {
    int x = 0, fromY = 0, toY = 0, toX = 0;
    bool operator==(const LeaderLine&) const = default;
};

struct PlacedLabel {
    std::optional<LabelForm> form; // none: no room for even the category
    PixelBox box;
    std::optional<LeaderLine> leader;
};

struct LabelLayout {
    PixelBox legend;
    std::vector<PlacedLabel> labels; // in the order requested
};

struct PlacementArea {
    PixelBox chart;
    PixelBox plot;                            // labels stay right of its left edge and above its bottom
    std::span<const int> columnTops;          // OutlineColumnTops of the chart's columns
    std::span<const PixelBox> keepClear = {}; // what neither the legend nor a label may cover (a title)
};

// The legend goes to the top corner of the plot where the profile leaves the most room, else
// to the freest place along the top, else to the top right (over the profile); below what it
// must keep clear of in its columns. Then each label
// in turn, by priority: the full form just above its summit, else the short form there, else
// the short form with a leader line to free space, else the category alone there or with a
// leader; a label that fits nowhere is left out.
LabelLayout PlaceLabels(const PlacementArea& area, PixelSize legend, std::span<const LabelRequest> labels);

} // namespace qex::analysis
