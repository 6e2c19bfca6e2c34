#include "view/race_book.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "view/chart_paint.h"

namespace qex::view {
namespace {

using analysis::GradientClass;

struct LegendEntry {
    GradientClass gradientClass;
    const char* text;
};

// From the steepest climbing down, as the colours read from top to bottom.
const LegendEntry kLegend[] = {
    {GradientClass::VerySteep, "≥ 12 %"}, {GradientClass::Steep, "9 – 12 %"}, {GradientClass::Hard, "6 – 9 %"},
    {GradientClass::Moderate, "3 – 6 %"}, {GradientClass::Easy, "−4 – 3 %"},  {GradientClass::Descent, "< −4 %"},
};

} // namespace

QRgb GradientColour(GradientClass gradientClass) {
    switch (gradientClass) {
    case GradientClass::Descent: return qRgb(112, 128, 144);
    case GradientClass::Easy: return qRgb(0, 128, 0);
    case GradientClass::Moderate: return qRgb(255, 215, 0);
    case GradientClass::Hard: return qRgb(255, 140, 0);
    case GradientClass::Steep: return qRgb(220, 20, 20);
    case GradientClass::VerySteep: return qRgb(139, 0, 0);
    }
    return qRgb(0, 128, 0);
}

void FillColumnColours(analysis::ProfileLine line, const PlotScale& scale, int width, std::vector<QRgb>& out) {
    out.assign(static_cast<std::size_t>(std::max(width, 0)), GradientColour(GradientClass::Easy));
    // Sections in turn, each colouring the columns whose centres lie over it; the distances
    // may run backwards, so each section takes its own left and right.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const analysis::ProfilePoint& a = line[i - 1];
        const analysis::ProfilePoint& b = line[i];
        if (a.km == b.km) continue;
        const double left = std::min(scale.X(a.km), scale.X(b.km)), right = std::max(scale.X(a.km), scale.X(b.km));
        // columns x with left <= x + 0.5 < right
        const double first = std::max(std::ceil(left - 0.5), 0.0),
                     end = std::min(std::ceil(right - 0.5), double(width));
        if (!(first < end)) continue;
        const QRgb colour = GradientColour(analysis::ClassOfGradient(analysis::Gradient(a, b)));
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(first), out.begin() + static_cast<std::ptrdiff_t>(end),
                  colour);
    }
}

void PaintLegend(QPainter& painter, const QFont& font, int chartWidth) {
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    int textWidth = 0;
    for (const LegendEntry& e : kLegend)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(QString::fromUtf8(e.text)));
    const int row = metrics.height() + 2, swatch = 14, pad = 4;
    const QRect box(chartWidth - textWidth - swatch - 3 * pad - 6, 6, textWidth + swatch + 3 * pad,
                    row * static_cast<int>(std::size(kLegend)) + 2 * pad - 2);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    int y = box.top() + pad;
    for (const LegendEntry& e : kLegend) {
        painter.fillRect(QRect(box.left() + pad, y + 1, swatch, metrics.height() - 2),
                         QColor(GradientColour(e.gradientClass)));
        painter.drawText(box.left() + 2 * pad + swatch, y + metrics.ascent(), QString::fromUtf8(e.text));
        y += row;
    }
    painter.restore();
}

QString ClimbCaption(const analysis::Climb& climb) {
    return QStringLiteral("%1  %2 km  %3 %")
        .arg(QString::fromUtf8(analysis::CategoryName(climb.category).data(),
                               static_cast<qsizetype>(analysis::CategoryName(climb.category).size())))
        .arg(climb.lengthKm, 0, 'f', 1)
        .arg(climb.avgSlope, 0, 'f', 1);
}

void PaintClimbLabels(QPainter& painter, const QFont& font, analysis::ProfileLine line,
                      std::span<const analysis::Climb> climbs, const PlotScale& scale) {
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (const analysis::Climb& c : climbs) {
        const analysis::ProfilePoint& summit = line[static_cast<std::size_t>(c.summit)];
        const double x = scale.X(summit.km), y = scale.Y(summit.m);
        // Far off the chart a label has nothing to mark.
        if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6)) continue;
        const QString text = ClimbCaption(c);
        PaintBoxedText(painter, metrics, static_cast<int>(std::lround(x)) - metrics.horizontalAdvance(text) / 2,
                  static_cast<int>(std::lround(y)) - metrics.height() - 4, text);
    }
    painter.restore();
}

void PaintTitle(QPainter& painter, const QFont& font, const QString& title) {
    if (title.isEmpty()) return;
    painter.save();
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    PaintBoxedText(painter, QFontMetrics(bold), 60, 4, title);
    painter.restore();
}

} // namespace qex::view
