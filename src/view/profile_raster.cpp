#include "view/profile_raster.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>
#include <numeric>

namespace qex::view {
namespace {

// Positions far off the row change no pixel; near it they fit an int.
double Near(double x, int width) { return std::clamp(x, -2.0, width + 2.0); }

int FloorInt(double x) {
    const int t = static_cast<int>(x);
    return t > x ? t - 1 : t;
}

// The first pixel whose centre is at or right of x: -floor(0.5 - x).
int FirstCentreFrom(double x) { return -FloorInt(0.5 - x); }

void FillRun(QRgb* row, std::int64_t from, std::int64_t to, int width, QRgb colour) {
    from = std::max<std::int64_t>(from, 0);
    to = std::min<std::int64_t>(to, width - 1);
    if (from <= to) std::fill(row + from, row + to + 1, colour);
}

// glibc's wmemset stores with the widest vectors the processor has; wchar_t is 32 bits here.
void FillPixels(QRgb* row, int from, int end, QRgb colour) {
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    std::wmemset(reinterpret_cast<wchar_t*>(row + from), static_cast<wchar_t>(colour),
                 static_cast<std::size_t>(end - from));
}

void CopyPixels(QRgb* row, const QRgb* source, int from, int end) {
    std::memcpy(row + from, source + from, static_cast<std::size_t>(end - from) * sizeof(QRgb));
}

} // namespace

void ProfileRaster::PrepareEdges(const PointList& polygon, int height) {
    edgeCount_ = next_ = activeCount_ = 0;
    // Counting sort by top row (rows above the image count as row 0), stable, so that each
    // row's new edges come in polygon order: first the count of each row one entry further on.
    rowEnd_.assign(static_cast<std::size_t>(height) + 1, 0);
    for (int i = 0; i < polygon.count; ++i) {
        const PixelPoint& a = polygon.points[static_cast<std::size_t>(i)];
        const PixelPoint& b = polygon.points[static_cast<std::size_t>((i + 1) % polygon.count)];
        const std::int64_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        if (bottom < 0 || top >= height) continue;
        const double x0 = static_cast<double>(a.x), y0 = static_cast<double>(a.y);
        const double x1 = static_cast<double>(b.x), y1 = static_cast<double>(b.y);
        edges_[static_cast<std::size_t>(edgeCount_++)] = {x0,  y0,    x1, y1, y0 == y1 ? 0 : (x1 - x0) / (y1 - y0),
                                                          top, bottom};
        ++rowEnd_[static_cast<std::size_t>(std::max<std::int64_t>(top, 0)) + 1];
    }
    std::partial_sum(rowEnd_.begin(), rowEnd_.end(), rowEnd_.begin()); // where each row's edges start
    for (int i = 0; i < edgeCount_; ++i) {
        const std::int64_t top = std::max<std::int64_t>(edges_[static_cast<std::size_t>(i)].top, 0);
        pending_[static_cast<std::size_t>(rowEnd_[static_cast<std::size_t>(top)]++)] = i; // ...and then end
    }
}

void ProfileRaster::ActivateEdges(int y) {
    const int first = next_;
    next_ = rowEnd_[static_cast<std::size_t>(y)];
    if (next_ == first) return;
    const auto end = std::merge(active_.begin(), active_.begin() + activeCount_, pending_.begin() + first,
                                pending_.begin() + next_, merged_.begin());
    activeCount_ = static_cast<int>(end - merged_.begin());
    std::copy(merged_.begin(), end, active_.begin());
}

void ProfileRaster::DrawPolygonRow(QRgb* row, const QRgb* source, int y, int width, QRgb colour,
                                   const QRgb* fillColumns) {
    const double centre = y + 0.5;
    int crossings = 0, kept = 0;
    for (int k = 0; k < activeCount_; ++k) {
        const int index = active_[static_cast<std::size_t>(k)];
        const Edge& e = edges_[static_cast<std::size_t>(index)];
        // Fill: pixel centres between pairs of crossings of the row's centre line.
        if (e.y0 != e.y1 && centre <= static_cast<double>(e.bottom)) {
            const double x = Near(e.x0 + (centre - e.y0) * e.dxdy, width);
            int i = crossings++; // insertion sort: the crossings come nearly sorted
            for (; i > 0 && crossings_[static_cast<std::size_t>(i - 1)] > x; --i)
                crossings_[static_cast<std::size_t>(i)] = crossings_[static_cast<std::size_t>(i - 1)];
            crossings_[static_cast<std::size_t>(i)] = x;
        }
        // Outline: the part of the edge within half a row of the centre line, both vertices included.
        double xa = e.x0, xb = e.x1;
        if (e.y0 != e.y1) {
            const double upper = std::max(y - 0.5, static_cast<double>(e.top));
            const double lower = std::min(y + 0.5, static_cast<double>(e.bottom));
            xa = e.x0 + (upper - e.y0) * e.dxdy;
            xb = e.x0 + (lower - e.y0) * e.dxdy;
        }
        outline_[static_cast<std::size_t>(k)] = {FloorInt(Near(std::min(xa, xb), width) + 0.5),
                                                 FloorInt(Near(std::max(xa, xb), width) + 0.5)};
        if (e.bottom > y) active_[static_cast<std::size_t>(kept++)] = index;
    }
    // The spans come sorted and apart; the background shows only between them.
    int copied = 0;
    for (int k = 0; k + 1 < crossings; k += 2) {
        const int from = std::max(FirstCentreFrom(crossings_[static_cast<std::size_t>(k)]), copied);
        const int end = std::min(FirstCentreFrom(crossings_[static_cast<std::size_t>(k + 1)]), width);
        if (from >= end) continue;
        CopyPixels(row, source, copied, from);
        if (fillColumns)
            CopyPixels(row, fillColumns, from, end);
        else
            FillPixels(row, from, end, colour);
        copied = end;
    }
    CopyPixels(row, source, copied, width);
    for (int k = 0; k < activeCount_; ++k)
        FillRun(row, outline_[static_cast<std::size_t>(k)].left, outline_[static_cast<std::size_t>(k)].right, width,
                colour);
    activeCount_ = kept;
}

void ProfileRaster::PrepareBoxes(const SegmentLayer& layer, int width, int height, BoxLayer& out) {
    out.count = out.next = out.activeCount = out.columnCount = out.runCount = out.nextChange = 0;
    out.colour = layer.colour;
    for (const Segment& s : layer.segments) {
        if (s.from == s.to || out.count == kCheckpointEntries) continue;
        std::int64_t top, bottom, left, right;
        SegmentSpan(s.from.y, s.to.y, top, bottom);
        SegmentSpan(s.from.x, s.to.x, left, right);
        top = std::max<std::int64_t>(top, 0);
        left = std::max<std::int64_t>(left, 0);
        bottom = std::min<std::int64_t>(bottom, height - 1);
        right = std::min<std::int64_t>(right, width - 1);
        if (top > bottom || left > right) continue;
        out.boxes[static_cast<std::size_t>(out.count++)] = {static_cast<int>(top), static_cast<int>(bottom),
                                                            static_cast<int>(left), static_cast<int>(right)};
    }
    std::sort(out.boxes.begin(), out.boxes.begin() + out.count,
              [](const Box& l, const Box& r) { return l.top < r.top; });
}

void ProfileRaster::CollectBoxes(int y, BoxLayer& layer) {
    int kept = 0;
    for (int k = 0; k < layer.activeCount; ++k)
        if (layer.active[static_cast<std::size_t>(k)].bottom >= y)
            layer.active[static_cast<std::size_t>(kept++)] = layer.active[static_cast<std::size_t>(k)];
    while (layer.next < layer.count && layer.boxes[static_cast<std::size_t>(layer.next)].top <= y)
        layer.active[static_cast<std::size_t>(kept++)] = layer.boxes[static_cast<std::size_t>(layer.next++)];
    layer.activeCount = kept;
    layer.columnCount = layer.runCount = 0;
    layer.nextChange = layer.next < layer.count ? layer.boxes[static_cast<std::size_t>(layer.next)].top
                                                : std::numeric_limits<int>::max();
    for (int k = 0; k < kept; ++k) {
        const Box& box = layer.active[static_cast<std::size_t>(k)];
        layer.nextChange = std::min(layer.nextChange, box.bottom + 1);
        if (box.left == box.right)
            layer.columns[static_cast<std::size_t>(layer.columnCount++)] = box.left;
        else
            layer.runs[static_cast<std::size_t>(layer.runCount++)] = {box.left, box.right};
    }
}

void ProfileRaster::DrawBoxesRow(QRgb* row, int y, BoxLayer& layer) {
    if (y == layer.nextChange) CollectBoxes(y, layer);
    // Locals, since a pixel store might otherwise alias the layer's fields.
    const QRgb colour = layer.colour;
    const int* const columns = layer.columns.data();
    // Up to a hundred route lines cross most rows: unrolled, the stores alone set the pace.
#pragma GCC unroll 8
    for (int k = 0, n = layer.columnCount; k < n; ++k) row[columns[k]] = colour;
    const Run* const runs = layer.runs.data();
    for (int k = 0, n = layer.runCount; k < n; ++k) std::fill(row + runs[k].left, row + runs[k].right + 1, colour);
}

void ProfileRaster::Render(QImage& image, const QImage& background, const ProfileLayers& layers) {
    const int width = image.width(), height = image.height();
    if (layers.polygon) PrepareEdges(*layers.polygon, height);
    for (std::size_t i = 0; i < boxLayers_.size(); ++i) PrepareBoxes(layers.segments[i], width, height, boxLayers_[i]);
    uchar* const bits = image.bits();
    const uchar* const sourceBits = background.constBits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        QRgb* const row = reinterpret_cast<QRgb*>(bits + y * stride);
        const QRgb* const source = reinterpret_cast<const QRgb*>(sourceBits + y * stride);
        if (layers.polygon) {
            ActivateEdges(y);
            DrawPolygonRow(row, source, y, width, layers.polygonColour, layers.fillColumns);
        } else {
            CopyPixels(row, source, 0, width);
        }
        for (BoxLayer& layer : boxLayers_) DrawBoxesRow(row, y, layer);
    }
}

} // namespace qex::view
