// The window's map of the route: a thin widget that forwards the mouse to its MapView and says
// what the user asks. The wheel zooms, a middle or right drag pans, a double-click fits again,
// and the left button held over the route picks the profile distance there.
#pragma once

#include <optional>

#include <QWidget>

#include "view/map_view.h"

namespace qex::view {

class MapWidget : public QWidget {
    Q_OBJECT
public:
    explicit MapWidget(QWidget* parent = nullptr);

    const MapView& View() const { return view_; }
    void SetRoute(analysis::RouteMap route, const QString& words);
    void SetFlipY(bool flip);
    // The chart's cursor at km of a profile totalKm long (none: no cursor).
    void SetCursorDistance(std::optional<double> km, double totalKm);

signals:
    // The left button held over the map at the route's place of profile distance km.
    void distancePicked(double km);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Pick(QPointF at);

    MapView view_;
    double totalKm_ = 0;
    QPointF dragFrom_;
};

} // namespace qex::view
