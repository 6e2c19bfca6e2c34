// The Climbs page: the stage's climbs as a race book lists them, a row picked to fit the chart to it.
#pragma once

#include <QWidget>
#include <vector>

#include "analysis/climbs.h"

class QLabel;
class QTableWidget;

namespace qex {

class ClimbsPage : public QWidget {
    Q_OBJECT
public:
    explicit ClimbsPage(QWidget* parent = nullptr);

    // The table anew only when climbs differ from those it shows, and only once the page is on show.
    void SetClimbs(const std::vector<analysis::Climb>& climbs);
    // columns: the column titles as parts of one text ("|"), in the table's order.
    void SetColumnTitles(const std::string& columns);

signals:
    void ClimbChosen(double startKm, double endKm);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();

    QTableWidget* table_;
    QLabel* noClimbNote_;
    std::vector<analysis::Climb> climbs_;
    bool filled_ = false; // the table shows climbs_
};

} // namespace qex
