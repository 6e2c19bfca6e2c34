// The profile as a race book shows it: areas coloured by gradient, their legend, the climbs'
// captions, and a title line.
#pragma once

#include <array>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "analysis/climbs.h"
#include "analysis/gradient_class.h"
#include "analysis/label_placement.h"
#include "analysis/profile_point.h"
#include "view/chart_scale.h"

class QPainter;

namespace qex::view {

// Fill colour of a gradient class; Easy is the designed profile green.
QRgb GradientColour(analysis::GradientClass gradientClass);

// Per pixel column of a chart `width` wide, the fill colour of the section under the column's
// centre; the designed green where no section of non-zero length lies.
void FillColumnColours(analysis::ProfileLine line, const PlotScale& scale, int width, std::vector<QRgb>& out);

// Legend of the gradient classes: its size with the frame, and painted with its top-left corner at `at`.
QSize LegendSize(const QFont& font);
void PaintLegend(QPainter& painter, const QFont& font, QPoint at);

// "HC  15.0 km  6.0 %": category, length and average gradient.
QString ClimbCaption(const analysis::Climb& climb);
// The caption in each analysis::LabelForm: as above, "HC  15.0 km", "HC".
std::array<QString, analysis::kLabelForms> ClimbCaptions(const analysis::Climb& climb);

// The stage's name at the top of the chart, right of the metre labels: where it stands (empty
// for no title), and painted there.
QRect TitleArea(const QFont& font, const QString& title);
void PaintTitle(QPainter& painter, const QFont& font, const QString& title);

} // namespace qex::view
