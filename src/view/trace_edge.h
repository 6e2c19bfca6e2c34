// Finding the top edge of a profile drawn in the overlay picture, chart column by chart column.
#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "model/messages.h"
#include "view/chart_geometry.h"

namespace qex::view {

// Which picture pixel each chart pixel shows, exactly as the background build draws the picture.
struct OverlayPixelMap {
    std::vector<int> columns; // per chart column: picture column; -1 where the picture is not drawn
    std::vector<int> rows;    // per chart row: picture row; -1 likewise
};
OverlayPixelMap MapOverlayPixels(QSize picture, const PixelRect& rect, QSize chart);

// Colour of the picture pixel drawn under a chart click. Raises when the click misses the picture.
// The messages of the faults are parts of MsgTracePictureFaults in messages.
QRgb PickOverlayColour(const QImage& picture, const OverlayFields& fields, QSize chart, QPoint click,
                       const MessageTable& messages);

struct TracedEdge {
    int firstColumn = 0; // chart column of entry 0: the first column with profile
    // [chart column, not rounded] per column up to the last with profile: where the middle of
    // the picture column it shows lies on the chart (chart column x spans x - 0.5 to x + 0.5)
    std::vector<double> x;
    std::vector<double> top; // [chart px, y down, not rounded] the area's top edge
    std::vector<bool> found; // per column: false where top was interpolated between its neighbours
    // [chart column, not rounded] where the area ends on the right: its last column's far edge
    // and half of the outline that runs down its side
    double end = 0;
    QRgb profileColour = 0;
    QRgb backgroundColour = 0;
};

// The top edge of the profile area in the picture laid onto a chart of the given size, in the
// chart columns of the plot area (right of distance 0). The area is the one of profileColour,
// or without it the picture's most common colour in areas (not in lines or text) besides its
// background. Grid and dashed lines, labels, anti-aliasing and JPEG noise are passed over; a
// darker outline above the area counts as part of it. Raises qex::Error when the picture lies
// off the plot area, when it holds no profile, or when the profile colour is its background,
// worded by MsgTracePictureFaults of messages.
// masked: rectangles of the picture (its own rows, as stored) that are not read, such as the
// scale's labels standing inside the plot on patches of the background's colour: a column's top
// is found with their rows left out, and a top in or right next to one is unknown there and
// bridged from the columns around it.
TracedEdge TraceOverlayEdge(const QImage& picture, const OverlayFields& fields, QSize chart,
                            std::optional<QRgb> profileColour, const MessageTable& messages,
                            const std::vector<QRect>& masked = {});

// A point of the traced line on the chart's scale.
struct TracePoint {
    double distance = 0; // [km]
    double altitude = 0; // [m]
};

// The traced edge through the designed scale (analysis::ChartDesign): one point per picture column.
std::vector<TracePoint> EdgeProfile(const TracedEdge& edge, int chartHeight);

} // namespace qex::view
