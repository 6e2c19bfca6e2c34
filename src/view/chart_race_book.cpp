// The race book of the chart: gradient fill, legend and climb labels; and the vector painting.
#include <exception>

#include <QPainter>

#include "analysis/profile_line.h"
#include "view/chart_vector.h"
#include "view/chart_view.h"
#include "view/race_book.h"

namespace qex::view {

void ChartView::PrepareRaceBook(const Profile& profile, ProfileLayers& layers) {
    try {
        analysis::FillProfileLine(profile, line_);
        climbs_ = analysis::FindClimbs(line_);
        FillColumnColours(line_, scale_.Plot(image1_.height()), image1_.width(), columnColours_);
    } catch (const std::exception&) {
        // A profile whose sums fault keeps the designed fill, as far as the redraw gets.
        line_.clear();
        climbs_.clear();
        return;
    }
    layers.fillColumns = columnColours_.data();
    const bool placed = labelsScale_ == scale_ && labelsLine_ == line_ && raceBackground_.size() == image1_.size();
    if (placed && raceBackgroundOf_ == chartBackground_.cacheKey()) return;
    try {
        if (!placed) labels_ = PlaceRaceBookLabels(font_, climbs_, profilePoints_, image1_.width(), image1_.height());
        raceBackground_ = chartBackground_.copy();
        QPainter painter(&raceBackground_);
        PaintRaceBookLabels(painter, font_, labels_);
    } catch (const std::exception&) {
        // without memory for the labels the chart shows none
        labels_ = {};
        raceBackground_ = QImage();
        return;
    }
    raceBackgroundOf_ = chartBackground_.cacheKey();
    labelsScale_ = scale_;
    labelsLine_ = line_;
}

void ChartView::PaintVector(QPainter& painter, const QString& title) const {
    RaceBookScene scene;
    scene.slopeColours = !line_.empty();
    scene.columnColours = columnColours_;
    scene.labels = &labels_;
    scene.chart = scale_;
    scene.title = title;
    PaintChartVector(painter, font_, image1_.width(), image1_.height(), layers_, scene);
}

} // namespace qex::view
