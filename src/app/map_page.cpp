/*
 * Lays the route map over two check boxes and a button, and turns what the user does with them
 * into the page's signals. Route and cursor go straight through to the map widget; the page keeps
 * no copy. The flip choice lives in its check box and is passed on to the map both when the user
 * toggles it and when SetFlipY sets it.
 */
#include "app/map_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/named_widget.h"
#include "view/map_widget.h"

namespace qex {

MapPage::MapPage(QWidget* parent) : QWidget(parent) {
    setObjectName("mapPage");
    map_ = new view::MapWidget(this);
    map_->setObjectName("routeMap");
    map_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    flipYBox_ = Named<QCheckBox>(this, "flipMapBox");
    addMissingBox_ = Named<QCheckBox>(this, "addMissingBox");
    auto* alignButton = Named<QPushButton>(this, "alignButton");

    // Two rows, so that the page asks no more width than the other pages.
    auto* choices = new QGridLayout;
    choices->addWidget(flipYBox_, 0, 0);
    choices->addWidget(addMissingBox_, 1, 0);
    choices->addWidget(alignButton, 1, 1);
    choices->setColumnStretch(0, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(map_, 1);
    page->addLayout(choices);

    connect(flipYBox_, &QCheckBox::toggled, this, [this](bool flip) {
        // The map is flipped before the signal, so a listener finds it in its new state.
        map_->SetFlipY(flip);
        emit FlipYToggled();
    });
    connect(map_, &view::MapWidget::distancePicked, this, &MapPage::DistancePicked);
    // The box is read at the click; toggling it alone raises nothing.
    connect(alignButton, &QPushButton::clicked, this, [this] { emit AlignClicked(addMissingBox_->isChecked()); });
}

void MapPage::SetRoute(analysis::RouteMap route, const QString& words) { map_->SetRoute(std::move(route), words); }

void MapPage::SetCursorDistance(std::optional<double> km, double totalKm) { map_->SetCursorDistance(km, totalKm); }

void MapPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Comes with each show event, so a listener must bear repeated calls.
    emit Shown();
}

bool MapPage::FlipY() const { return flipYBox_->isChecked(); }

void MapPage::SetFlipY(bool flip) {
    const QSignalBlocker quiet(flipYBox_);
    flipYBox_->setChecked(flip);
    // The blocked box does not run the toggled handler, so the map is told here.
    map_->SetFlipY(flip);
}

} // namespace qex
