// The chart painted as shapes and texts (for SVG): the same grid, labels and redraw layers
// that the window's pixels are made of, and the race book on top.
#pragma once

#include <span>

#include <QFont>
#include <QString>

#include "view/chart_scale.h"
#include "view/profile_raster.h"
#include "view/race_book_labels.h"

class QPainter;

namespace qex::view {

// What a chart shows beyond the designed look; with slopeColours off nothing of it is painted.
struct RaceBookScene {
    bool slopeColours = false;
    std::span<const QRgb> columnColours;    // per chart column, the fill by gradient
    const RaceBookLabels* labels = nullptr; // climb labels and legend where placed
    ChartScale chart;                       // where the grid and its labels stand
    QString title;                          // the stage's name; empty for none
};

// White ground, grid and axis labels of a width x height chart, then the layers of a redraw
// (the profile filled by gradient when the scene asks for it) above the kilometre band, then
// climb labels, legend and title: the stacking of the window's pixels. The overlay picture is
// not part of it.
void PaintChartVector(QPainter& painter, const QFont& font, int width, int height, const ProfileLayers& layers,
                      const RaceBookScene& scene);

} // namespace qex::view
