#include "view/profile_raster.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>
#include <numeric>

namespace qex::view {
namespace {

// A layer draws at most one box per checkpoint entry: the route lines and markers it carries.
constexpr std::size_t kMaxBoxes = kCheckpointEntries;
constexpr std::size_t kMaxEdges = kMaxProfilePoints;

// Positions far off the row change no pixel; near it they fit an int.
double Near(double x, int width) { return std::clamp(x, -2.0, width + 2.0); }

int FloorInt(double x) {
    const int t = static_cast<int>(x);
    return t > x ? t - 1 : t;
}

// The first pixel whose centre is at or right of x: -floor(0.5 - x).
int FirstCentreFrom(double x) { return -FloorInt(0.5 - x); }

// Rows above the image count as row 0.
std::size_t RowIndex(std::int64_t row) { return static_cast<std::size_t>(std::max<std::int64_t>(row, 0)); }

void FillRun(QRgb* row, int from, int to, int width, QRgb colour) {
    from = std::max(from, 0);
    to = std::min(to, width - 1);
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

ProfileRaster::ProfileRaster() {
    edges_.reserve(kMaxEdges);
    pending_.reserve(kMaxEdges);
    active_.reserve(kMaxEdges);
    merged_.reserve(kMaxEdges);
    crossings_.reserve(kMaxEdges);
    outline_.reserve(kMaxEdges);
    for (BoxLayer& layer : boxLayers_) {
        layer.boxes.reserve(kMaxBoxes);
        layer.active.reserve(kMaxBoxes);
        layer.columns.reserve(kMaxBoxes);
        layer.runs.reserve(kMaxBoxes);
    }
}

void ProfileRaster::PrepareEdges(const PointList& polygon, int height) {
    edges_.clear();
    active_.clear();
    next_ = 0;
    // Counting sort by top row, stable, so that each row's new edges come in polygon order:
    // first the count of each row one entry further on.
    rowEnd_.assign(static_cast<std::size_t>(height) + 1, 0);
    const std::span<const PixelPoint> points(polygon.points.data(), static_cast<std::size_t>(polygon.count));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % points.size()];
        const std::int64_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        if (bottom < 0 || top >= height) continue;
        const double x0 = static_cast<double>(a.x), y0 = static_cast<double>(a.y);
        const double x1 = static_cast<double>(b.x), y1 = static_cast<double>(b.y);
        edges_.push_back({x0, y0, x1, y1, y0 == y1 ? 0 : (x1 - x0) / (y1 - y0), top, bottom});
        ++rowEnd_[RowIndex(top) + 1];
    }
    std::partial_sum(rowEnd_.begin(), rowEnd_.end(), rowEnd_.begin()); // where each row's edges start
    pending_.resize(edges_.size());
    for (std::size_t i = 0; i < edges_.size(); ++i) pending_[rowEnd_[RowIndex(edges_[i].top)]++] = i; // ...then end
}

void ProfileRaster::ActivateEdges(int y) {
    const std::size_t first = next_;
    next_ = rowEnd_[static_cast<std::size_t>(y)];
    if (next_ == first) return;
    const auto from = pending_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = pending_.begin() + static_cast<std::ptrdiff_t>(next_);
    merged_.clear();
    std::merge(active_.begin(), active_.end(), from, to, std::back_inserter(merged_));
    active_.swap(merged_);
}

void ProfileRaster::DrawPolygonRow(QRgb* row, const QRgb* source, int y, int width, QRgb colour,
                                   const QRgb* fillColumns) {
    const double centre = y + 0.5;
    crossings_.clear();
    outline_.resize(active_.size());
    std::size_t kept = 0;
    for (std::size_t k = 0; k < active_.size(); ++k) {
        const std::size_t index = active_[k];
        const Edge& e = edges_[index];
        // Fill: pixel centres between pairs of crossings of the row's centre line. They come
        // nearly sorted, so each goes in near the end.
        if (e.y0 != e.y1 && centre <= static_cast<double>(e.bottom)) {
            const double x = Near(e.x0 + (centre - e.y0) * e.dxdy, width);
            crossings_.insert(std::upper_bound(crossings_.begin(), crossings_.end(), x), x);
        }
        // Outline: the part of the edge within half a row of the centre line, both vertices included.
        double xa = e.x0, xb = e.x1;
        if (e.y0 != e.y1) {
            const double upper = std::max(y - 0.5, static_cast<double>(e.top));
            const double lower = std::min(y + 0.5, static_cast<double>(e.bottom));
            xa = e.x0 + (upper - e.y0) * e.dxdy;
            xb = e.x0 + (lower - e.y0) * e.dxdy;
        }
        outline_[k] = {FloorInt(Near(std::min(xa, xb), width) + 0.5), FloorInt(Near(std::max(xa, xb), width) + 0.5)};
        if (e.bottom > y) active_[kept++] = index; // in place: kept never passes k
    }
    // The spans come sorted and apart; the background shows only between them.
    int copied = 0;
    for (std::size_t k = 0; k + 1 < crossings_.size(); k += 2) {
        const int from = std::max(FirstCentreFrom(crossings_[k]), copied);
        const int end = std::min(FirstCentreFrom(crossings_[k + 1]), width);
        if (from >= end) continue;
        CopyPixels(row, source, copied, from);
        if (fillColumns)
            CopyPixels(row, fillColumns, from, end);
        else
            FillPixels(row, from, end, colour);
        copied = end;
    }
    CopyPixels(row, source, copied, width);
    for (const Run& run : outline_) FillRun(row, run.left, run.right, width, colour);
    active_.resize(kept);
}

void ProfileRaster::PrepareBoxes(const SegmentLayer& layer, int width, int height, BoxLayer& out) {
    out.boxes.clear();
    out.active.clear();
    out.next = 0;
    out.nextChange = 0;
    out.colour = layer.colour;
    for (const Segment& s : layer.segments) {
        if (s.from == s.to || out.boxes.size() == kMaxBoxes) continue;
        std::int64_t top, bottom, left, right;
        SegmentSpan(s.from.y, s.to.y, top, bottom);
        SegmentSpan(s.from.x, s.to.x, left, right);
        top = std::max<std::int64_t>(top, 0);
        left = std::max<std::int64_t>(left, 0);
        bottom = std::min<std::int64_t>(bottom, height - 1);
        right = std::min<std::int64_t>(right, width - 1);
        if (top > bottom || left > right) continue;
        // Clipped to the image, so each fits an int.
        out.boxes.push_back(
            {static_cast<int>(top), static_cast<int>(bottom), {static_cast<int>(left), static_cast<int>(right)}});
    }
    std::sort(out.boxes.begin(), out.boxes.end(), [](const Box& l, const Box& r) { return l.top < r.top; });
}

void ProfileRaster::CollectBoxes(int y, BoxLayer& layer) {
    std::erase_if(layer.active, [y](const Box& box) { return box.bottom < y; });
    for (; layer.next < layer.boxes.size() && layer.boxes[layer.next].top <= y; ++layer.next)
        layer.active.push_back(layer.boxes[layer.next]);
    layer.columns.clear();
    layer.runs.clear();
    layer.nextChange = layer.next < layer.boxes.size() ? layer.boxes[layer.next].top : std::numeric_limits<int>::max();
    for (const Box& box : layer.active) {
        layer.nextChange = std::min(layer.nextChange, box.bottom + 1);
        if (box.columns.left == box.columns.right)
            layer.columns.push_back(box.columns.left);
        else
            layer.runs.push_back(box.columns);
    }
}

void ProfileRaster::DrawBoxesRow(QRgb* row, int y, BoxLayer& layer) {
    if (y == layer.nextChange) CollectBoxes(y, layer);
    // Locals, since a pixel store might otherwise alias the layer's fields.
    const QRgb colour = layer.colour;
    const int* const columns = layer.columns.data();
    const std::size_t columnCount = layer.columns.size();
    // Up to a hundred route lines cross most rows: unrolled, the stores alone set the pace.
#pragma GCC unroll 8
    for (std::size_t k = 0; k < columnCount; ++k) row[columns[k]] = colour;
    for (const Run& run : layer.runs) std::fill(row + run.left, row + run.right + 1, colour);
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
        if (layers.polygon && y < layers.polygonRows) {
            ActivateEdges(y);
            DrawPolygonRow(row, source, y, width, layers.polygonColour, layers.fillColumns);
            if (layers.polygonLeft > 0) CopyPixels(row, source, 0, std::min(layers.polygonLeft, width));
        } else {
            CopyPixels(row, source, 0, width);
        }
        for (BoxLayer& layer : boxLayers_) DrawBoxesRow(row, y, layer);
    }
}

} // namespace qex::view
