// The chart's background grid and axis labels: the designed ones, or those of a fitted scale.
#pragma once

#include <vector>

#include "view/chart_pixels.h"
#include "view/chart_scale.h"

namespace qex::view {

// The kilometre labels stand in the strip of the chart's last rows, which the plot never covers.
inline constexpr int kAxisBand = 20; // [px]

// The altitude labels stand right-aligned in the margin left of distance 0, each centred on its
// grid line, in a font whose lines are this high [px]; a label that the top edge would cut is
// left out.
inline constexpr int kMetreLabelHeight = 13;
inline constexpr int kMetreLabelPixels = 11; // [px] the size of the altitude labels' font
inline constexpr int kMetreLabelRight = 47;

// Designed grid and labels of a W x H chart. Lines may lie beyond the right edge; drawing clips them.
std::vector<Segment> HorizontalGridLines(int width, int height);
std::vector<Segment> VerticalGridLines(int width, int height);
std::vector<TextAnchor> KilometreLabels(int width, int height);
std::vector<TextAnchor> MetreLabels(int height);

// Background grid and axis labels of a chart at this scale; the designed ones when it is the
// designed scale.
struct ChartGrid {
    std::vector<Segment> horizontal;
    std::vector<Segment> vertical;
    std::vector<TextAnchor> kilometres;
    std::vector<TextAnchor> metres;
};
ChartGrid GridOf(const ChartScale& scale, int width, int height);

} // namespace qex::view
