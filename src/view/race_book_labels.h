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
#include "view/chart_paint.h"
#include "view/profile_raster.h"

class QPainter;

namespace qex::view {

struct RaceBookLabels {
    analysis::LabelLayout layout;
    std::vector<std::array<QString, analysis::kLabelForms>> captions; // per climb, by analysis::LabelForm
    std::vector<std::array<int, analysis::kLabelForms>> advances;     // [px] of each caption in the font
    std::vector<QRect> areas;       // what the painting covers: labels, leaders and legend
    bool legendOverProfile = false; // no free place was left for it
};

// The climbs' labels and the legend in advances' font on a width x height chart over the profile
// whose polygon (start, section ends, two base corners) the raster fills, clear of the kilometre
// band and of the title's area (none when empty).
RaceBookLabels PlaceRaceBookLabels(TextAdvances& advances, std::span<const analysis::Climb> climbs,
                                   const PointList& polygon, int width, int height, const QRect& title);

// Leaders, labels on their white boxes, and the legend, where placed.
void PaintRaceBookLabels(QPainter& painter, const QFont& font, const RaceBookLabels& labels);

// A redraw copies the labels with the background they are painted on (layer); the layers it
// draws over them again (route lines, markers, cursor, the range's columns, with withLegend a
// legend over the profile) are copied back from layer where they meet the labels: a few pixels
// for a drag. Both are 32-bit RGB of one size.
void RestoreRaceBookLabels(QImage& image, const QImage& layer, const RaceBookLabels& labels, const ProfileLayers& drawn,
                           const QRect& range, bool withLegend);

} // namespace qex::view
