// Saving the chart as a picture: PNG with the window's pixels, SVG as shapes and texts.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QByteArray>
#include <QString>

#include "view/chart_view.h"

namespace qex::view {

enum class PictureType { Png, Svg };

// By the name's extension, in any case: ".png" or ".svg"; none for any other.
std::optional<PictureType> PictureTypeOf(const QString& path);

// The chart's last redraw, encoded; with slope colours on, the chart's title heads it. Raises
// qex::Error when the picture cannot be encoded.
QByteArray EncodeChart(const ChartView& chart, PictureType type);

// An SVG picture of size pixels (one pixel one CSS pixel) that paint draws. title is written
// as it stands. Raises qex::Error naming what when it cannot be encoded.
QByteArray EncodeSvg(QSize size, const QString& title, const std::function<void(QPainter&)>& paint,
                     const std::string& what);

} // namespace qex::view
