// Turning chart geometry into pixels: the chart's colours and its line and polygon drawing.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QString>

#include "view/chart_pixels.h"

class QPainter;

namespace qex::view {

inline const QColor kProfileGreen(0, 128, 0);
inline const QColor kRouteLime(0, 255, 0);
inline const QColor kMarkerRed(255, 0, 0);
inline const QColor kCursorMaroon(128, 0, 0);

// Sets the pixels of an axis-parallel segment, its end point left out, clipped to the image
// (32-bit RGB). Written straight into the pixel rows: a painter call per line costs ten times more.
void FillSegment(QImage& image, const Segment& segment, const QColor& colour);

// Text with its top-left corner at (left, top) on an opaque white box that hides what lies under it;
// width: its advance in the painter's font, when known.
void PaintBoxedText(QPainter& painter, const QFontMetrics& metrics, int left, int top, const QString& text);
void PaintBoxedText(QPainter& painter, const QFontMetrics& metrics, int left, int top, int width, const QString& text);

// Advances of texts in one font, each text measured once: the race book's captions come back
// with every edit of the profile.
class TextAdvances {
public:
    explicit TextAdvances(const QFont& font) : font_(font), metrics_(font) {}
    const QFont& Font() const { return font_; }
    const QFontMetrics& Metrics() const { return metrics_; }
    int Of(const QString& text);

private:
    QFont font_;
    QFontMetrics metrics_;
    QHash<QString, int> known_;
};
// An axis or chart label where its anchor puts it, on its white box.
void PaintLabel(QPainter& painter, const QFontMetrics& metrics, const TextAnchor& label);

// The fixed text face of the axis labels, the same on every machine: DejaVu Sans, 13 px, aliased.
QFont ChartFont();

} // namespace qex::view
