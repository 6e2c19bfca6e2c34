// The climb labels and the legend placed on a chart: painted as shapes for SVG, stamped over each redraw's pixels.
#pragma once

#include <array>
#include <span>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "analysis/climbs.h"
#include "analysis/label_placement.h"
#include "view/chart_geometry.h"

class QPainter;

namespace qex::view {

struct RaceBookLabels {
    analysis::LabelLayout layout;
    std::vector<std::array<QString, analysis::kLabelForms>> captions; // per climb, by analysis::LabelForm
    std::vector<QRect> areas; // what the painting covers: labels, leaders and legend
};

// The climbs' labels and the legend on a width x height chart over the profile whose polygon
// (start, section ends, two base corners) the raster fills, clear of the kilometre band.
RaceBookLabels PlaceRaceBookLabels(const QFont& font, std::span<const analysis::Climb> climbs, const PointList& polygon,
                                   int width, int height);

// Leaders, labels on their white boxes, and the legend, where placed.
void PaintRaceBookLabels(QPainter& painter, const QFont& font, const RaceBookLabels& labels);

// The areas of layer (the labels painted there) copied over image: a few rows each, so that a
// redraw pays little for labels that stand over everything it draws. Both are 32-bit RGB of one size.
void StampRaceBookLabels(QImage& image, const QImage& layer, const RaceBookLabels& labels);

} // namespace qex::view
