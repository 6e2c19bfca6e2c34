// The race book layer of the chart: gradient fill, legend, climb labels; and the vector painting.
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
    if (raceBackgroundOf_ == chartBackground_.cacheKey() && raceBackgroundLine_ == line_) return;
    raceBackground_ = chartBackground_.copy();
    {
        QPainter painter(&raceBackground_);
        PaintClimbLabels(painter, font_, line_, climbs_, scale_.Plot(raceBackground_.height()));
        PaintLegend(painter, font_, raceBackground_.width());
    }
    raceBackgroundOf_ = chartBackground_.cacheKey();
    raceBackgroundLine_ = line_;
}

void ChartView::PaintVector(QPainter& painter, const QString& title) const {
    RaceBookScene scene;
    scene.slopeColours = !line_.empty();
    scene.line = line_;
    scene.climbs = climbs_;
    scene.scale = scale_.Plot(image1_.height());
    scene.chart = scale_;
    scene.title = title;
    PaintChartVector(painter, font_, image1_.width(), image1_.height(), layers_, scene);
}

} // namespace qex::view
