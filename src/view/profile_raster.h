// Draws a redraw's layers over the background row by row, each row while it is in the cache.
#pragma once

#include <array>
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
    std::array<SegmentLayer, 3> segments{}; // stacked in this order over the polygon
};

class ProfileRaster {
public:
    // image and background are 32-bit RGB images of the same size.
    void Render(QImage& image, const QImage& background, const ProfileLayers& layers);

private:
    struct Edge {
        double x0, y0, x1, y1;
        double dxdy;              // 0 for a horizontal edge
        std::int64_t top, bottom; // rows the edge touches
    };
    // The pixels of one layer's segments, clipped, each drawn from its top row to its bottom row.
    struct Box {
        int top, bottom, left, right;
    };
    struct Run {
        int left, right;
    };
    // The boxes a row crosses change only at a box's top or below its bottom; between such
    // rows the row loop stores from flat lists, one pixel per line for the usual upright lines.
    struct BoxLayer {
        std::array<Box, kCheckpointEntries> boxes{}; // sorted by top row
        std::array<Box, kCheckpointEntries> active{};
        std::array<int, kCheckpointEntries> columns{}; // the active boxes one pixel wide
        std::array<Run, kCheckpointEntries> runs{};    // the wider ones
        int count = 0, next = 0, activeCount = 0, columnCount = 0, runCount = 0;
        int nextChange = 0; // the next row where the boxes crossed change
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

    std::array<Edge, kMaxProfilePoints> edges_{};
    std::array<int, kMaxProfilePoints> pending_{}; // edge indices by top row, then by index
    std::vector<int> rowEnd_; // end in pending_ of the edges whose top is each row; grows only with the chart
    // Active edges kept in polygon order: along a profile that is nearly left to right, so
    // their crossings come almost sorted.
    std::array<int, kMaxProfilePoints> active_{};
    std::array<int, kMaxProfilePoints> merged_{};
    std::array<double, kMaxProfilePoints> crossings_{};
    std::array<Run, kMaxProfilePoints> outline_{}; // per active edge, unclipped
    int edgeCount_ = 0, next_ = 0, activeCount_ = 0;
    std::array<BoxLayer, 3> boxLayers_{};
};

} // namespace qex::view
