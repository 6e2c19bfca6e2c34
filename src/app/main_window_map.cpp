// The main window's route map: its reading after an edit, its cursor linked to the chart's, and
// the alignment of the profile's checkpoints to the route's markers.
#include <algorithm>
#include <limits>

#include "app/document_pane.h"
#include "app/main_window.h"
#include "app/map_page.h"
#include "edit/align_checkpoints.h"
#include "view/map_widget.h"

namespace qex {

void MainWindow::WireMapEvents() {
    On(mapPage_, &MapPage::Shown, [this] {
        UpdateRouteMap(pane_->Document(), std::nullopt);
        ShowMapCursor();
    });
    On(mapPage_, &MapPage::DistancePicked, [this](double km) { MapPicked(km); });
    On(mapPage_, &MapPage::AlignClicked, [this](bool addMissing) { AlignCheckpointsClicked(addMissing); });
}

// The route is read while the map is on show, and then only after an edit that can change it: a
// keystroke in the profile leaves it as it is. A hidden map is read when it shows again.
void MainWindow::UpdateRouteMap(std::string_view document, const std::optional<ChangedSpan>& change) {
    if (!mapPage_->isVisible()) {
        routeStale_ = true;
        return;
    }
    if (!routeStale_ && routeWatch_.Known() && (!change || !routeWatch_.Changed(document, *change))) return;
    routeStale_ = false;
    analysis::RouteMap route = analysis::ReadRouteMap(document);
    routeWatch_.Read(document, route);
    const QString words = QString::fromStdString(analysis::RouteFaultMessage(route, messages_));
    mapPage_->SetRoute(std::move(route), words);
}

void MainWindow::RewordRouteMap() {
    if (!routeWatch_.Known() || routeStale_) return;
    analysis::RouteMap route = mapPage_->Map()->View().Route();
    const QString words = QString::fromStdString(analysis::RouteFaultMessage(route, messages_));
    mapPage_->SetRoute(std::move(route), words);
}

// The map's cursor stands where the chart's does, while that lies on the profile.
void MainWindow::ShowMapCursor() {
    if (routeStale_) return; // shown with its route when it comes on show
    const double total = static_cast<double>(profile_.Cumulative.TotalDistance);
    const double km = static_cast<double>(view_.Scale().Km(view_.CursorX()));
    mapPage_->SetCursorDistance(km >= 0 && km <= total ? std::optional<double>(km) : std::nullopt, total);
}

// As a left drag over the chart at the column of that distance: cursor, read-outs and caret.
void MainWindow::MapPicked(double km) {
    const std::int64_t x = std::clamp<std::int64_t>(view_.Scale().X(km), std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    ChartDragged(Qt::LeftButton, static_cast<int>(x), 0);
}

// The moved tags are one undo step; a difference in number is said in the status bar.
void MainWindow::AlignCheckpointsClicked(bool addMissing) {
    const CheckpointAlignment alignment = AlignCheckpoints(pane_->Document(), messages_, addMissing);
    ApplyEdit(alignment.edit);
    if (!alignment.edit.message && !alignment.notice.empty()) SetActionNote(QString::fromStdString(alignment.notice));
}

} // namespace qex
