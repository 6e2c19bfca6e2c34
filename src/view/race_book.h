// The profile as a race book shows it: areas coloured by gradient, their legend, the climbs'
// categories and figures at their summits, and a title line.
#pragma once

#include <span>
#include <vector>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "analysis/climbs.h"
#include "analysis/gradient_class.h"
#include "analysis/profile_point.h"
#include "view/chart_scale.h"

class QPainter;

namespace qex::view {

// Fill colour of a gradient class; Easy is the designed profile green.
QRgb GradientColour(analysis::GradientClass gradientClass);

// Per pixel column of a chart `width` wide, the fill colour of the section under the column's
// centre; the designed green where no section of non-zero length lies.
void FillColumnColours(analysis::ProfileLine line, const PlotScale& scale, int width, std::vector<QRgb>& out);

// Legend of the gradient classes in the chart's top-right corner.
void PaintLegend(QPainter& painter, const QFont& font, int chartWidth);

// "HC  15.0 km  6.0 %": category, length and average gradient.
QString ClimbCaption(const analysis::Climb& climb);

// Each climb's caption centred above its summit, on a white box like the axis labels.
void PaintClimbLabels(QPainter& painter, const QFont& font, analysis::ProfileLine line,
                      std::span<const analysis::Climb> climbs, const PlotScale& scale);

// The stage's name at the top of the chart, right of the metre labels.
void PaintTitle(QPainter& painter, const QFont& font, const QString& title);

} // namespace qex::view
