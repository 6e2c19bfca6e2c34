// Turning chart geometry into pixels: the chart's colours and its line and polygon drawing.
#pragma once

#include <QColor>
#include <QFont>

#include "view/chart_geometry.h"

class QPainter;

namespace qex::view {

inline const QColor kProfileGreen(0, 128, 0);
inline const QColor kRouteLime(0, 255, 0);
inline const QColor kMarkerRed(255, 0, 0);
inline const QColor kCursorMaroon(128, 0, 0);

// Fills the pixels of an axis-parallel segment, its end point left out, clipped to the device.
void FillSegment(QPainter& painter, const Segment& segment, const QColor& colour);

// The fixed text face of the axis labels, the same on every machine: DejaVu Sans, 13 px, aliased.
QFont ChartFont();

} // namespace qex::view
