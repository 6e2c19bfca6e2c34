#include "view/chart_paint.h"

#include <algorithm>

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>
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

} // namespace

void FillSegment(QPainter& painter, const Segment& segment, const QColor& colour) {
    if (segment.from == segment.to) return;
    std::int64_t x0, x1, y0, y1;
    Span(segment.from.x, segment.to.x, x0, x1);
    Span(segment.from.y, segment.to.y, y0, y1);
    const QPaintDevice* device = painter.device();
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, device->width() - 1);
    y1 = std::min<std::int64_t>(y1, device->height() - 1);
    if (x0 > x1 || y0 > y1) return;
    painter.fillRect(QRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 1),
                           static_cast<int>(y1 - y0 + 1)),
                     colour);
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
