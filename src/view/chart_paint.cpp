#include "view/chart_paint.h"

#include <algorithm>

#include <QFontDatabase>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QStringList>

namespace qex::view {
namespace {

// Pixels from a up to, not including, b; a alone when they coincide.
void Span(std::int64_t a, std::int64_t b, std::int64_t& low, std::int64_t& high) {
    if (b > a) {
        low = a;
        high = b - 1;
    } else if (b < a) {
        low = b + 1;
        high = a;
    } else {
        low = high = a;
    }
}

// Far beyond any chart: lines with an end out there go to the painter, which clips them.
constexpr std::int64_t kNear = 1 << 20;

bool Near(const PixelPoint& p) { return p.x > -kNear && p.x < kNear && p.y > -kNear && p.y < kNear; }

// A 1 px line including both ends, clipped pixel by pixel.
void DrawLine(QImage& image, PixelPoint a, PixelPoint b, QRgb pixel) {
    const std::int64_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const std::int64_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    std::int64_t error = dx + dy;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (;;) {
        if (a.x >= 0 && a.y >= 0 && a.x < image.width() && a.y < image.height())
            reinterpret_cast<QRgb*>(bits + a.y * stride)[a.x] = pixel;
        if (a == b) return;
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            a.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            a.y += sy;
        }
    }
}

} // namespace

void FillPolygon(QImage& image, const PointList& polygon, const QColor& colour) {
    std::array<QPointF, kMaxProfilePoints> vertices;
    for (int i = 0; i < polygon.count; ++i) {
        const PixelPoint& p = polygon.points[static_cast<std::size_t>(i)];
        vertices[static_cast<std::size_t>(i)] = QPointF(static_cast<qreal>(p.x), static_cast<qreal>(p.y));
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(vertices.data(), polygon.count, Qt::OddEvenFill);
    // The outline: the painter's own pen would cost as much as the whole fill.
    QPen pen(colour);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (int i = 0; i < polygon.count; ++i) {
        const std::size_t from = static_cast<std::size_t>(i), to = static_cast<std::size_t>((i + 1) % polygon.count);
        if (Near(polygon.points[from]) && Near(polygon.points[to]))
            DrawLine(image, polygon.points[from], polygon.points[to], colour.rgb());
        else
            painter.drawLine(vertices[from], vertices[to]);
    }
}

void FillSegment(QImage& image, const Segment& segment, const QColor& colour) {
    if (segment.from == segment.to) return;
    std::int64_t x0, x1, y0, y1;
    Span(segment.from.x, segment.to.x, x0, x1);
    Span(segment.from.y, segment.to.y, y0, y1);
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, image.width() - 1);
    y1 = std::min<std::int64_t>(y1, image.height() - 1);
    if (x0 > x1 || y0 > y1) return;
    const QRgb pixel = colour.rgb();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (std::int64_t y = y0; y <= y1; ++y) {
        QRgb* const row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + x0, row + x1 + 1, pixel);
    }
}

QFont ChartFont() {
    // Loaded once per process; the family name never changes afterwards.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    QFont font(family);
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace qex::view
