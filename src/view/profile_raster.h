// Draws a redraw's layers over the background row by row, each row while it is in the cache.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <QImage>

#include "view/chart_geometry.h"

namespace qex::view {

// Axis-parallel segments of one colour, end points left out.
struct SegmentLayer {
    std::span<const Segment> segments;
    QRgb colour = 0;
};

// What a redraw got as far as computing; a layer left empty is not drawn.
struct ProfileLayers {
    const PointList* polygon = nullptr; // filled even-odd at pixel centres and outlined
    QRgb polygonColour = 0;
    // When set, the fill takes each column's colour from here (one entry per column); the
    // outline keeps polygonColour.
    const QRgb* fillColumns = nullptr;
    int polygonRows = INT_MAX;              // the polygon is drawn in the rows above this one only
    int polygonLeft = 0;                    // and in the columns from this one on
    std::array<SegmentLayer, 3> segments{}; // stacked in this order over the polygon
};

// Every list is reserved once for the largest profile, so a redraw allocates nothing but the
// per-row table, which grows only with the chart's height.
class ProfileRaster {
public:
    ProfileRaster();
    // image and background are 32-bit RGB images of the same size.
    void Render(QImage& image, const QImage& background, const ProfileLayers& layers);

private:
    struct Edge {
        double x0, y0, x1, y1;
        double dxdy;              // 0 for a horizontal edge
        std::int64_t top, bottom; // rows the edge touches
    };
    // Pixel columns from left to right, both included.
    struct Run {
        int left, right;
    };
    // The pixels of one layer's segments, clipped, each drawn from its top row to its bottom row.
    struct Box {
        int top, bottom;
        Run columns;
    };
    // The boxes a row crosses change only at a box's top or below its bottom; between such
    // rows the row loop stores from flat lists, one pixel per line for the usual upright lines.
    struct BoxLayer {
        std::vector<Box> boxes;   // sorted by top row
        std::size_t next = 0;     // the first box not yet reached
        std::vector<Box> active;  // boxes crossing the current row
        std::vector<int> columns; // the active boxes one pixel wide
        std::vector<Run> runs;    // the wider ones
        int nextChange = 0;       // the next row where the boxes crossed change
        QRgb colour = 0;
    };

    void PrepareEdges(const PointList& polygon, int height);
    void ActivateEdges(int y);
    // Copies the background row with the polygon's fill in place of the pixels it covers, then
    // outlines the polygon.
    void DrawPolygonRow(QRgb* row, const QRgb* source, int y, int width, QRgb colour, const QRgb* fillColumns);
    static void PrepareBoxes(const SegmentLayer& layer, int width, int height, BoxLayer& out);
    static void CollectBoxes(int y, BoxLayer& layer);
    static void DrawBoxesRow(QRgb* row, int y, BoxLayer& layer);

    std::vector<Edge> edges_;
    std::vector<std::size_t> pending_; // edge indices by top row, then by index
    std::vector<std::size_t> rowEnd_;  // end in pending_ of the edges whose top is each row
    std::size_t next_ = 0;             // the first pending edge not yet active
    // Active edges kept in polygon order: along a profile that is nearly left to right, so
    // their crossings come almost sorted.
    std::vector<std::size_t> active_;
    std::vector<std::size_t> merged_;
    std::vector<double> crossings_;
    std::vector<Run> outline_; // per active edge, unclipped
    std::array<BoxLayer, 3> boxLayers_;
};

} // namespace qex::view
