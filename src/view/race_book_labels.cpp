/*
 * Finds places for climb captions and the legend around a chart's profile, paints them, and puts
 * back the pixels that later drawing covers. Placement measures the captions, gets a layout, and
 * records both the texts by label index and the rectangles the painting covers. Painting reads the
 * layout and texts, while restoring reads only the rectangles, so both need the same placement
 * result. The layer passed for restoring must already hold the painted labels, because pixels are
 * copied from it and no text is drawn again.
 */
#include "view/race_book_labels.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>

#include "view/chart_grid.h"
#include "view/chart_paint.h"
#include "view/chart_scale.h"
#include "view/race_book.h"

namespace qex::view {
namespace {

// Pixels far off the chart mark nothing there; this keeps them in an int.
int Clamped(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1'000'000, 1'000'000)); }

// PixelBox has exclusive right and bottom edges, so its width and height carry over without adding
// one.
QRect RectOf(const analysis::PixelBox& b) { return {b.left, b.top, b.Width(), b.Height()}; }

// The vertical part, then the horizontal one (empty when the leader goes straight up).
std::array<QRect, 2> LeaderRects(const analysis::LeaderLine& l) {
    // QRect built from two points includes both: x 50, fromY 80, toY 60 gives 1 x 21 pixels, and
    // toX 58 adds a 9 x 1 part sharing the corner pixel.
    return {QRect(QPoint(l.x, l.toY), QPoint(l.x, l.fromY)),
            l.toX == l.x ? QRect() : QRect(QPoint(std::min(l.x, l.toX), l.toY), QPoint(std::max(l.x, l.toX), l.toY))};
}

} // namespace

RaceBookLabels PlaceRaceBookLabels(TextAdvances& advances, std::span<const analysis::Climb> climbs,
                                   const PointList& polygon, int width, int height, const QRect& title) {
    RaceBookLabels labels;
    const QFontMetrics& metrics = advances.Metrics();
    const int plotBottom = height - kAxisBand;
    std::vector<analysis::OutlinePoint> outline;
    // The last two points are the base corners and stay out. With 12 points the outline has 10,
    // and summits 0 to 9 are accepted below; fewer than three points leave it empty and every
    // climb is skipped.
    for (int i = 0; i + 2 < polygon.count; ++i) {
        const PixelPoint& p = polygon.points[static_cast<std::size_t>(i)];
        outline.push_back({static_cast<double>(Clamped(p.x)), static_cast<double>(Clamped(p.y))});
    }
    const std::vector<int> tops = analysis::OutlineColumnTops(outline, width, plotBottom);
    std::vector<analysis::LabelRequest> requests;
    for (const analysis::Climb& c : climbs) {
        if (c.summit < 0 || c.summit >= static_cast<int>(outline.size())) continue;
        const analysis::OutlinePoint& summit = outline[static_cast<std::size_t>(c.summit)];
        analysis::LabelRequest r{
            static_cast<int>(summit.x), static_cast<int>(summit.y), {}, static_cast<int>(c.category)};
        // Captions, advances and requests grow together, after the skip above, so one index serves
        // all three even when a climb is left out.
        labels.captions.push_back(ClimbCaptions(c));
        labels.advances.emplace_back();
        for (std::size_t f = 0; f < analysis::kLabelForms; ++f) {
            labels.advances.back()[f] = advances.Of(labels.captions.back()[f]);
            r.forms[f] = {labels.advances.back()[f], metrics.height()};
        }
        requests.push_back(r);
    }
    const QSize legend = LegendSize(advances.Font());
    std::vector<analysis::PixelBox> keepClear;
    // QRect's right() and bottom() are the last pixels inside, a PixelBox's the first outside:
    // left 10 and width 20 give right() 29 and a box edge of 30.
    if (!title.isEmpty()) keepClear.push_back({title.left(), title.top(), title.right() + 1, title.bottom() + 1});
    labels.layout = analysis::PlaceLabels({{0, 0, width, height}, {kPlotLeft, 0, width, plotBottom}, tops, keepClear},
                                          {legend.width(), legend.height()}, requests);
    // The legend has to be first, since restoring takes it as areas.front().
    labels.areas.push_back(RectOf(labels.layout.legend));
    const analysis::PixelBox& box = labels.layout.legend;
    // Rows grow downwards and box.bottom is exclusive: with bottom 60, a profile top at row 59
    // overlaps the legend and one at row 60 does not. The column limits keep the index into tops
    // within the chart.
    for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x)
        labels.legendOverProfile |= tops[static_cast<std::size_t>(x)] < box.bottom;
    for (const analysis::PlacedLabel& l : labels.layout.labels) {
        // A label without a form keeps its slot, so later indices still match their captions, but
        // it covers no area.
        if (!l.form) continue;
        labels.areas.push_back(RectOf(l.box));
        if (l.leader)
            for (const QRect& part : LeaderRects(*l.leader))
                if (!part.isEmpty()) labels.areas.push_back(part);
    }
    return labels;
}

void PaintRaceBookLabels(QPainter& painter, const QFont& font, const RaceBookLabels& labels) {
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < labels.layout.labels.size(); ++i) {
        const analysis::PlacedLabel& l = labels.layout.labels[i];
        if (!l.form) continue;
        // The leader goes first so that the label's own box covers any part of it that runs
        // underneath.
        if (l.leader)
            for (const QRect& part : LeaderRects(*l.leader)) painter.fillRect(part, Qt::black);
        const auto form = static_cast<std::size_t>(*l.form);
        PaintBoxedText(painter, metrics, l.box.left, l.box.top, labels.advances[i][form], labels.captions[i][form]);
    }
    PaintLegend(painter, font, {labels.layout.legend.left, labels.layout.legend.top});
    painter.restore();
}

void RestoreRaceBookLabels(QImage& image, const QImage& layer, const RaceBookLabels& labels, const ProfileLayers& drawn,
                           const QRect& range, bool withLegend) {
    const QRect chart = image.rect();
    const qsizetype stride = image.bytesPerLine();
    // One stride and four bytes per pixel serve both images, hence the need for equal size and
    // format.
    uchar* const bits = image.bits();
    const uchar* const source = layer.constBits();
    const auto restore = [&](const QRect& area) {
        const QRect r = area.intersected(chart);
        for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y)
            std::memcpy(bits + y * stride + r.left() * 4, source + y * stride + r.left() * 4,
                        static_cast<std::size_t>(r.width()) * 4);
    };
    // The loop below looks only at segments, so a legend lying over the profile is copied back
    // whole.
    if (withLegend && labels.legendOverProfile) restore(labels.areas.front());
    // Every area lies within these rows: most segments pass them by.
    int top = chart.bottom(), bottom = chart.top();
    for (const QRect& area : labels.areas) {
        top = std::min(top, area.top());
        bottom = std::max(bottom, area.bottom());
    }
    for (const SegmentLayer& layer : drawn.segments)
        for (const Segment& s : layer.segments) {
            std::int64_t x0, x1, y0, y1;
            SegmentSpan(s.from.x, s.to.x, x0, x1);
            SegmentSpan(s.from.y, s.to.y, y0, y1);
            if (s.from == s.to || y1 < top || y0 > bottom) continue;
            // Only the overlap of the segment's bounding box with the area is copied: an area over
            // columns 100 to 150 and a segment over 140 to 900 give columns 140 to 150. Limiting
            // to the area first also keeps the 64-bit coordinates within int.
            for (const QRect& area : labels.areas)
                if (x0 <= area.right() && x1 >= area.left() && y0 <= area.bottom() && y1 >= area.top())
                    restore(
                        area.intersected(QRect(QPoint(static_cast<int>(std::max<std::int64_t>(x0, area.left())),
                                                      static_cast<int>(std::max<std::int64_t>(y0, area.top()))),
                                               QPoint(static_cast<int>(std::min<std::int64_t>(x1, area.right())),
                                                      static_cast<int>(std::min<std::int64_t>(y1, area.bottom()))))));
        }
    if (!range.isEmpty())
        for (const QRect& area : labels.areas) restore(area.intersected(range));
}

} // namespace qex::view
