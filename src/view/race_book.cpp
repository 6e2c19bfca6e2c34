/*
 * Colours the profile by gradient and paints the legend and title that go with it, and words the
 * captions of climbs. The column fill and the legend's swatches take their colours from one
 * function, so they cannot disagree. Legend and title each have one measurement shared by the size
 * query and the painting, so the space a caller is told of matches what is drawn. Both painting
 * functions leave the painter's state as they found it.
 */
#include "view/race_book.h"

#include <algorithm>
#include <string_view>

#include <QFontMetrics>
#include <QPainter>

#include "view/chart_paint.h"

namespace qex::view {
namespace {

using analysis::GradientClass;

struct LegendEntry {
    GradientClass gradientClass;
    // UTF-8, since the signs go beyond ASCII; measuring and painting both decode it with fromUtf8.
    const char* text;
};

// From the steepest climbing down, as the colours read from top to bottom.
const LegendEntry kLegend[] = {
    {GradientClass::VerySteep, "≥ 12 %"}, {GradientClass::Steep, "9 – 12 %"}, {GradientClass::Hard, "6 – 9 %"},
    {GradientClass::Moderate, "3 – 6 %"}, {GradientClass::Easy, "−4 – 3 %"},  {GradientClass::Descent, "< −4 %"},
};

struct LegendMetrics {
    int row, swatch, pad, width, height; // [px] the frame's inner size
};

LegendMetrics LegendMetricsOf(const QFontMetrics& metrics) {
    int textWidth = 0;
    for (const LegendEntry& e : kLegend)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(QString::fromUtf8(e.text)));
    // Each row is the font height plus a gap of 2, and the last gap is taken off the height again:
    // a font 16 high gives rows of 18 and 6 * 18 + 2 * 4 - 2 = 114. The width holds three pads:
    // before the swatch, between it and the text, and after the text.
    const int row = metrics.height() + 2, swatch = 14, pad = 4;
    return {row, swatch, pad, textWidth + swatch + 3 * pad, row * static_cast<int>(std::size(kLegend)) + 2 * pad - 2};
}

QString CategoryText(const analysis::Climb& climb) {
    const std::string_view name = analysis::CategoryName(climb.category);
    // A string_view need not end in a null character, so its length goes along.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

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
    // Reached only by a value outside the enumerators.
    return qRgb(0, 128, 0);
}

void FillColumnColours(analysis::ProfileLine line, const PlotScale& scale, int width, std::vector<QRgb>& out) {
    out.assign(static_cast<std::size_t>(std::max(width, 0)), GradientColour(GradientClass::Easy));
    // Sections in turn, each colouring the columns whose centres lie over it; the distances
    // may run backwards, so each section takes its own left and right.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const analysis::ProfilePoint& a = line[i - 1];
        const analysis::ProfilePoint& b = line[i];
        // A section of no length covers no column and has no slope to classify.
        if (a.km == b.km) continue;
        // Left 10.2 and right 12.5 give first = ceil(9.7) = 10 and end = ceil(12.0) = 12: columns
        // 10 and 11. Column 12, centred on 12.5, falls to a section starting there, so neighbours
        // neither overlap nor leave a gap. Where distances run back, the later section overwrites.
        const double left = std::min(scale.X(a.km), scale.X(b.km)), right = std::max(scale.X(a.km), scale.X(b.km));
        // columns x with left <= x + 0.5 < right
        const double first = std::max(std::ceil(left - 0.5), 0.0),
                     end = std::min(std::ceil(right - 0.5), double(width));
        // Also drops sections off the chart and, being negated, NaN positions, before the casts to
        // an index.
        if (!(first < end)) continue;
        const QRgb colour = GradientColour(analysis::ClassOfGradient(analysis::Gradient(a, b)));
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(first), out.begin() + static_cast<std::ptrdiff_t>(end),
                  colour);
    }
}

QSize LegendSize(const QFont& font) {
    const LegendMetrics m = LegendMetricsOf(QFontMetrics(font));
    return {m.width + 1, m.height + 1}; // the frame's pen lies on the pixels right of and below it
}

void PaintLegend(QPainter& painter, const QFont& font, QPoint at) {
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const LegendMetrics m = LegendMetricsOf(metrics);
    const QRect box(at, QSize(m.width, m.height));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The frame goes first, as its white brush would cover the entries.
    painter.drawRect(box);
    int y = box.top() + m.pad;
    for (const LegendEntry& e : kLegend) {
        painter.fillRect(QRect(box.left() + m.pad, y + 1, m.swatch, metrics.height() - 2),
                         QColor(GradientColour(e.gradientClass)));
        // drawText takes the baseline, hence the ascent added to the row's top.
        painter.drawText(box.left() + 2 * m.pad + m.swatch, y + metrics.ascent(), QString::fromUtf8(e.text));
        y += m.row;
    }
    painter.restore();
}

QString ClimbCaption(const analysis::Climb& climb) { return ClimbCaptions(climb)[0]; }

std::array<QString, analysis::kLabelForms> ClimbCaptions(const analysis::Climb& climb) {
    const QString category = CategoryText(climb);
    const QString withLength = QStringLiteral("%1  %2 km").arg(category).arg(climb.lengthKm, 0, 'f', 1);
    // The last percent sign has no digit after it, so arg leaves it as text.
    return {QStringLiteral("%1  %2 %").arg(withLength).arg(climb.avgSlope, 0, 'f', 1), withLength, category};
}

namespace {

QFont TitleFont(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

} // namespace

QRect TitleArea(const QFont& font, const QString& title) {
    if (title.isEmpty()) return {};
    // Measured in the bold font PaintTitle draws with; the plain one would give a wrong width.
    const QFontMetrics metrics(TitleFont(font));
    return {60, 4, metrics.horizontalAdvance(title), metrics.height()};
}

void PaintTitle(QPainter& painter, const QFont& font, const QString& title) {
    if (title.isEmpty()) return;
    painter.save();
    const QFont bold = TitleFont(font);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    // Takes the plain font, as TitleArea makes it bold itself.
    const QRect area = TitleArea(font, title);
    PaintBoxedText(painter, QFontMetrics(bold), area.left(), area.top(), title);
    painter.restore();
}

} // namespace qex::view
