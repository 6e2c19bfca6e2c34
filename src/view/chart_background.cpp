// The background layer: white ground, overlay picture, grid and axis labels.
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include "view/chart_grid.h"
#include "view/chart_paint.h"
#include "view/chart_view.h"
#include "view/overlay_picture.h"

namespace qex::view {

// Rebuilds the layer at the size of image1_. The order matters: the fill wipes the last drawing,
// and the grid goes on after the overlay so that the picture cannot hide its lines and labels.
void ChartView::DrawChartBackground() {
    if (chartBackground_.size() != image1_.size()) {
        // The old pixels are let go before the new image is allocated, so this layer does not hold
        // two full-size images at once.
        chartBackground_ = QImage();
        chartBackground_ = ChartImage(image1_.size());
    }
    chartBackground_.fill(Qt::white);
    // OverlayPictureAt maps through this copy, so its answers match the picture as drawn even
    // after scale_ has changed and until the next redraw.
    backgroundScale_ = scale_;
    QPainter painter;
    // A null image leaves the painter inactive: DrawOverlay then skips its drawing and DrawGrid is
    // not entered.
    if (!chartBackground_.isNull()) painter.begin(&chartBackground_);
    if (overlay_.enabled) DrawOverlay(painter);
    if (painter.isActive()) DrawGrid(painter);
}

void ChartView::DrawOverlay(QPainter& painter) {
    if (!QFileInfo(overlay_.path).isFile()) return;
    const QImage picture = LoadOverlayPicture(overlay_.path);
    const OverlayFields fields = ReadOverlayFields(overlay_);
    const int h = chartBackground_.height();
    const PixelRect r = scale_.FromDesigned(OverlayRectangle(picture.width(), picture.height(), h, fields), h);
    if (painter.isActive()) StretchDraw(painter, picture, r);
}

std::optional<QPointF> ChartView::OverlayPictureAt(QPoint at) const {
    if (!QFileInfo(overlay_.path).isFile()) return std::nullopt;
    const QImage picture = LoadOverlayPicture(overlay_.path);
    const int h = chartBackground_.height();
    const PixelRect r =
        backgroundScale_.FromDesigned(OverlayRectangle(picture.width(), picture.height(), h, ReadOverlayFields(overlay_)), h);
    // An empty rectangle has no picture pixel to name, and its width or height is a divisor below.
    if (r.right == r.left || r.bottom == r.top) return std::nullopt;
    // Pixel edges map to picture edges: column x spans x to x + 1 on the chart.
    const double column = static_cast<double>(at.x() - r.left) * picture.width() / static_cast<double>(r.right - r.left);
    // With top 100, bottom 300 and a picture 400 rows high, y = 150 gives 50 * 400 / 200 = row
    // 100.
    const double row = static_cast<double>(at.y() - r.top) * picture.height() / static_cast<double>(r.bottom - r.top);
    // The upper bounds are exclusive: the chart column r.right maps to exactly picture.width(),
    // one past the last picture column.
    if (column < 0 || row < 0 || column >= picture.width() || row >= picture.height()) return std::nullopt;
    return QPointF(column, row);
}

void ChartView::DrawGrid(QPainter& painter) {
    const int w = chartBackground_.width(), h = chartBackground_.height();
    painter.end(); // the lines go straight into the pixel rows
    const ChartGrid grid = GridOf(scale_, w, h);
    for (const Segment& s : grid.horizontal) FillSegment(chartBackground_, s, Qt::black);
    for (const Segment& s : grid.vertical) FillSegment(chartBackground_, s, Qt::black);
    // A restarted painter has default settings, so font and pen are set only after this.
    painter.begin(&chartBackground_);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const TextAnchor& label : grid.kilometres) PaintLabel(painter, metrics, label);
    QFont small = font_;
    small.setPixelSize(kMetreLabelPixels);
    painter.setFont(small);
    const QFontMetrics smallMetrics = painter.fontMetrics();
    for (const TextAnchor& label : grid.metres) PaintLabel(painter, smallMetrics, label);
}

} // namespace qex::view
