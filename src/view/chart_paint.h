// Turning chart geometry into pixels: the chart's colours and its line and polygon drawing.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "view/chart_geometry.h"

namespace qex::view {

inline const QColor kProfileGreen(0, 128, 0);
inline const QColor kRouteLime(0, 255, 0);
inline const QColor kMarkerRed(255, 0, 0);
inline const QColor kCursorMaroon(128, 0, 0);

// Sets the pixels of an axis-parallel segment, its end point left out, clipped to the image
// (32-bit RGB). Written straight into the pixel rows: a painter call per line costs ten times more.
void FillSegment(QImage& image, const Segment& segment, const QColor& colour);

// The fixed text face of the axis labels, the same on every machine: DejaVu Sans, 13 px, aliased.
QFont ChartFont();

} // namespace qex::view
