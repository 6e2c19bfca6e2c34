// Fit chart to stage: the scale of each redraw, and the wheel's zoom and the middle drag's pan.
#include <exception>

#include "view/chart_view.h"

namespace qex::view {

void ChartView::SetFitToStage(bool on) {
    fit_ = on;
    zoomed_ = false;
}

ChartScale ChartView::ScaleFor(const Profile& profile) const {
    if (!fit_) return {};
    const int w = image1_.width(), h = image1_.height();
    if (!zoomed_) return FitScale(profile, w, h);
    // A new size keeps the ranges and chooses the grid steps afresh.
    return {analysis::ZoomAxis(zoomKm_, zoomKm_.low, 1, DistanceLimits(w)),
            analysis::ZoomAxis(zoomMetres_, zoomMetres_.low, 1, AltitudeLimits(h)), w, h};
}

void ChartView::ZoomDistance(std::int32_t x, double factor) {
    if (!fit_ || scale_.Designed()) return;
    try {
        zoomKm_ = analysis::ZoomAxis(scale_.DistanceAxis(), static_cast<double>(scale_.Km(x)), factor,
                                     DistanceLimits(image1_.width()));
        zoomMetres_ = scale_.AltitudeAxis();
        zoomed_ = true;
    } catch (const std::exception&) {
        // a column whose distance faults zooms nothing
    }
}

void ChartView::ZoomAltitude(std::int32_t y, double factor) {
    if (!fit_ || scale_.Designed()) return;
    try {
        zoomMetres_ = analysis::ZoomAxis(scale_.AltitudeAxis(), static_cast<double>(scale_.Metres(y, image1_.height())),
                                         factor, AltitudeLimits(image1_.height()));
        zoomKm_ = scale_.DistanceAxis();
        zoomed_ = true;
    } catch (const std::exception&) {
    }
}

void ChartView::ShowDistances(double fromKm, double toKm) {
    if (!fit_ || scale_.Designed()) return;
    zoomKm_ = analysis::FitAxis(fromKm, toKm, DistanceLimits(image1_.width()));
    zoomMetres_ = scale_.AltitudeAxis();
    zoomed_ = true;
}

void ChartView::Pan(std::int32_t dx, std::int32_t dy) {
    if (!fit_ || scale_.Designed()) return;
    try {
        const int h = image1_.height();
        // The picture follows the pointer: the axes move the other way.
        const double km = static_cast<double>(scale_.Km(0) - scale_.Km(dx));
        const double metres = static_cast<double>(scale_.Metres(0, h) - scale_.Metres(dy, h));
        zoomKm_ = analysis::PanAxis(scale_.DistanceAxis(), km);
        zoomMetres_ = analysis::PanAxis(scale_.AltitudeAxis(), metres);
        zoomed_ = true;
    } catch (const std::exception&) {
    }
}

} // namespace qex::view
