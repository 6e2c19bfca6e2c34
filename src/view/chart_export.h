// Saving the chart as a picture: PNG with the window's pixels, SVG as shapes and texts.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "view/chart_view.h"

namespace qex::view {

enum class PictureType { Png, Svg };

// By the name's extension, in any case: ".png" or ".svg"; none for any other.
std::optional<PictureType> PictureTypeOf(const QString& path);

// The chart's last redraw, encoded. With slope colours on, title (the stage's name) heads
// it, without control characters. Raises qex::Error when the picture cannot be encoded.
QByteArray EncodeChart(const ChartView& chart, PictureType type, const QString& title);

} // namespace qex::view
