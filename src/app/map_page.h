// The Route map page: the stage's route drawn from its top block, the chart's cursor on it, and
// the alignment of the profile's checkpoint tags to the route's markers.
#pragma once

#include <optional>

#include <QWidget>

#include "analysis/route_map.h"

class QCheckBox;

namespace qex {

namespace view {
class MapWidget;
}

class MapPage : public QWidget {
    Q_OBJECT
public:
    explicit MapPage(QWidget* parent = nullptr);

    view::MapWidget* Map() const { return map_; }
    // words: what the map says in place of a route that cannot be drawn.
    void SetRoute(analysis::RouteMap route, const QString& words);
    // The chart's cursor at km of a profile totalKm long; none: no cursor on the map.
    void SetCursorDistance(std::optional<double> km, double totalKm);
    bool FlipY() const;
    // Sets the choice without raising FlipYToggled.
    void SetFlipY(bool flip);

signals:
    void Shown(); // the page came on show
    void FlipYToggled();
    void DistancePicked(double km); // the left button held over the route at profile distance km
    void AlignClicked(bool addMissing);

protected:
    void showEvent(QShowEvent* event) override;

private:
    view::MapWidget* map_;
    QCheckBox* flipYBox_;
    QCheckBox* addMissingBox_;
};

} // namespace qex
