/*
 * Holds the chart's basic painting steps for text and straight lines. PaintLabel measures a label,
 * turns its anchor into a left edge and hands it to PaintBoxedText, which clears a white box
 * before writing. FillSegment bypasses QPainter and writes the image's memory directly, so it
 * takes an image rather than a painter.
 */
#include "view/chart_paint.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace qex::view {

void PaintBoxedText(QPainter& painter, const QFontMetrics& metrics, int left, int top, const QString& text) {
    PaintBoxedText(painter, metrics, left, top, metrics.horizontalAdvance(text), text);
}

void PaintBoxedText(QPainter& painter, const QFontMetrics& metrics, int left, int top, int width, const QString& text) {
    painter.fillRect(QRect(left, top, width, metrics.height()), Qt::white);
    // drawText expects the baseline, so the ascent is added to keep the text inside the box that
    // starts at top.
    painter.drawText(left, top + metrics.ascent(), text);
}

// The cache is keyed by the text alone, so its widths hold only for the font of metrics_.
int TextAdvances::Of(const QString& text) {
    const auto known = known_.constFind(text);
    if (known != known_.constEnd()) return *known;
    const int advance = metrics_.horizontalAdvance(text);
    constexpr qsizetype kKept = 4096; // a long session's edits keep no more than these
    if (known_.size() >= kKept) known_.clear();
    known_.insert(text, advance);
    return advance;
}

void PaintLabel(QPainter& painter, const QFontMetrics& metrics, const TextAnchor& label) {
    const QString text = QString::fromStdString(label.text);
    const int width = metrics.horizontalAdvance(text);
    // For x = 47 and a width of 30, right-aligned text starts at 17 and centred text at 32; right
    // alignment wins if both are set.
    const int left = label.rightAligned ? label.x - width : label.centred ? label.x - width / 2 : label.x;
    PaintBoxedText(painter, metrics, left, label.y, text);
}

void FillSegment(QImage& image, const Segment& segment, const QColor& colour) {
    if (segment.from == segment.to) return;
    std::int64_t x0, x1, y0, y1;
    SegmentSpan(segment.from.x, segment.to.x, x0, x1);
    SegmentSpan(segment.from.y, segment.to.y, y0, y1);
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, image.width() - 1);
    y1 = std::min<std::int64_t>(y1, image.height() - 1);
    // True for a segment wholly outside the image, and for an empty image, whose last column is
    // -1.
    if (x0 > x1 || y0 > y1) return;
    const QRgb pixel = colour.rgb();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (std::int64_t y = y0; y <= y1; ++y) {
        // Needs an image of 32 bits per pixel. Both ends of the span are included, hence the + 1
        // in the fill.
        QRgb* const row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + x0, row + x1 + 1, pixel);
    }
}

QFont ChartFont() {
    // Loaded once per process; the family name never changes afterwards.
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // If the font file cannot be loaded the list is empty, and the family is asked for by name
        // instead.
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    QFont font(family);
    // A size in pixels keeps the text the same height whatever the resolution of the device
    // painted on.
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace qex::view
