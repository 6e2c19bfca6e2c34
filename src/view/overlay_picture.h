// The overlay picture: reading it, converting the overlay page's fields, and laying it onto the chart.
#pragma once

#include <string>

#include <QImage>
#include <QString>

#include "view/chart_geometry.h"

class QPainter;

namespace qex::view {

struct OverlaySettings;

// Raises qex::Error naming the file (shownPath when given, else path) when it is no BMP, PNG or
// JPEG picture, does not decode, or decodes only with faults: a picture cut short or damaged
// would otherwise be drawn and traced with made-up parts.
QImage LoadOverlayPicture(const QString& path, const std::string& shownPath = {});

// Raises the conversion error of the first field that does not convert, in the order the
// background build reads them.
OverlayFields ReadOverlayFields(const OverlaySettings& settings);

// Stretch-draws the picture into r (reversed corners mirror it). Only the visible part goes
// to the painter, so absurd stretch factors never reach it as huge coordinates.
void StretchDraw(QPainter& painter, const QImage& picture, PixelRect r);

} // namespace qex::view
