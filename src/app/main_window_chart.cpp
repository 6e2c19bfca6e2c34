// The chart's mouse beyond reading and inserting: fit chart to stage, the wheel's zoom, the
// middle drag's pan, the double click's return to the fit, and the Shift + left drag's range.
#include <cmath>

#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/general_page.h"
#include "app/main_window.h"
#include "edit/insert_point.h"

namespace qex {
namespace {

// One notch of the wheel magnifies by a quarter.
constexpr double kZoomPerNotch = 1.25;

} // namespace

void MainWindow::WireChartEvents() {
    On(chart_, &ChartImage::WheelTurned,
       [this](double notches, bool altitude, int x, int y) { ChartWheelTurned(notches, altitude, x, y); });
    On(chart_, &ChartImage::MiddleDragged, [this](int dx, int dy) { ChartMiddleDragged(dx, dy); });
    On(chart_, &ChartImage::LeftDoubleClicked, [this] { ChartDoubleClicked(); });
    On(chart_, &ChartImage::RangeDragged, [this](int fromX, int toX, bool) { ChartRangeDragged(fromX, toX); });
    On(generalPage_, &GeneralPage::FitChartToggled, [this] {
        view_.SetFitToStage(generalPage_->FitChart());
        DrawProfile();
    });
}

void MainWindow::ChartWheelTurned(double notches, bool altitude, int x, int y) {
    if (!view_.FitToStage()) return;
    const double factor = std::pow(kZoomPerNotch, notches);
    if (altitude) {
        view_.ZoomAltitude(y, factor);
    } else {
        view_.ZoomDistance(x, factor);
    }
    DrawProfile();
}

void MainWindow::ChartMiddleDragged(int dx, int dy) {
    if (!view_.FitToStage()) return;
    view_.Pan(dx, dy);
    DrawProfile();
}

void MainWindow::ChartDoubleClicked() {
    if (!view_.FitToStage()) return;
    view_.ReturnToFit();
    DrawProfile();
}

void MainWindow::ChartRangeDragged(int fromX, int toX) {
    view_.MarkRange(fromX, toX);
    DrawProfile();
}

// The click's kilometres and metres as the current scale reads them.
void MainWindow::InsertPointAt(int x, int y) {
    const view::ClickPoint at = view_.Scale().Click(x, y, view_.Image1().height());
    ApplyEdit(qex::InsertPointTo(pane_->Document(), profile_, messages_, at.km, at.metres));
}

} // namespace qex
