// The race book of the chart: gradient fill, legend and climb labels; and the vector painting.
#include <exception>

#include <QPainter>

#include "analysis/profile_line.h"
#include "view/chart_vector.h"
#include "view/chart_view.h"
#include "view/race_book.h"

namespace qex::view {

void ChartView::PrepareRaceBook(const Profile& profile, ProfileLayers& layers) {
    nextRaceKey_.clear();
    nextRaceKey_.push_back(profile.StartAltitude);
    for (int i = 0; i < profile.Cumulative.Count; ++i) {
        const SectionRecord& r = profile.SectionTable[static_cast<std::size_t>(i)];
        nextRaceKey_.push_back(r.Length);
        nextRaceKey_.push_back(r.Slope);
    }
    const bool same = nextRaceKey_ == raceKey_ && raceScale_ == scale_ && raceSize_ == image1_.size();
    if (!same) {
        std::swap(raceKey_, nextRaceKey_);
        raceScale_ = scale_;
        raceSize_ = image1_.size();
        try {
            analysis::FillProfileLine(profile, line_);
            climbs_ = analysis::FindClimbs(line_);
            FillColumnColours(line_, scale_.Plot(image1_.height()), image1_.width(), columnColours_);
        } catch (const std::exception&) {
            // A profile whose sums fault keeps the designed fill, as far as the redraw gets.
            line_.clear();
            climbs_.clear();
        }
    }
    if (line_.empty()) return;
    layers.fillColumns = columnColours_.data();
    const bool placed = labelsScale_ == scale_ && labelsLine_ == line_ && labelsTitle_ == title_ &&
                        raceBackground_.size() == image1_.size();
    if (placed && raceBackgroundOf_ == chartBackground_.cacheKey()) return;
    try {
        if (!placed)
            labels_ = PlaceRaceBookLabels(advances_, climbs_, profilePoints_, image1_.width(), image1_.height(),
                                          TitleArea(font_, title_));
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
    labelsTitle_ = title_;
}

// The stage's name may hold any byte, but XML holds no control character (NUL included) and
// no U+FFFE or U+FFFF, and a title line needs none of them either.
void ChartView::SetTitle(const QString& title) {
    title_.clear();
    for (const QChar c : title)
        if (c.category() != QChar::Other_Control && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) title_ += c;
}

void ChartView::PaintVector(QPainter& painter) const {
    RaceBookScene scene;
    scene.slopeColours = !line_.empty();
    scene.columnColours = columnColours_;
    scene.labels = &labels_;
    scene.chart = scale_;
    scene.title = title_;
    PaintChartVector(painter, font_, image1_.width(), image1_.height(), layers_, scene);
}

} // namespace qex::view
