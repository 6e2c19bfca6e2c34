/*
 * Lists climbs in a read-only table, or shows a note in its place when there are none. SetClimbs
 * stores a changed list and marks the table stale; Fill writes the rows at once if the page is
 * visible, otherwise from the next showEvent. Rows stand in the order of climbs_, so the row
 * clicked or activated is also the index of the climb whose range ClimbChosen reports.
 */
#include "app/climbs_page.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/messages.h"

namespace qex {
namespace {

// The order is that of the columns on screen and of the parts in the title text; kColumns, last,
// is their count (6).
enum Column { StartKm, LengthKm, GainM, AverageSlope, SteepestKm, Category, kColumns };

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Negative zero equals 0 and is replaced by plain zero, which would otherwise print as "-0" or
// "-0.0".
QString Figure(double v, int decimals) { return QString::number(v == 0 ? 0.0 : v, 'f', decimals); }

} // namespace

ClimbsPage::ClimbsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("climbsPage");
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName("climbsTable");
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    noClimbNote_ = new QLabel(this);
    noClimbNote_->setObjectName("noClimbNote");
    noClimbNote_->setAlignment(Qt::AlignCenter);
    auto* page = new QVBoxLayout(this);
    page->addWidget(table_, 1);
    page->addWidget(noClimbNote_, 1);
    Fill();

    // A click or Enter on a row; a refill that keeps the current row asks for nothing.
    const auto choose = [this](int row) {
        // The row serves as index because Fill writes row i from climbs_[i]; sorting the table
        // would break this.
        const analysis::Climb& c = climbs_.at(static_cast<std::size_t>(row));
        emit ClimbChosen(c.startKm, c.endKm);
    };
    connect(table_, &QTableWidget::cellClicked, this, [choose](int row, int) { choose(row); });
    connect(table_, &QTableWidget::cellActivated, this, [choose](int row, int) { choose(row); });
}

void ClimbsPage::SetClimbs(const std::vector<analysis::Climb>& climbs) {
    // An equal list returns early, so the user's selected row survives edits that leave the climbs
    // as they are.
    if (climbs == climbs_) return;
    climbs_ = climbs;
    filled_ = false;
    if (isVisible()) Fill();
}

// A table the page does not show would measure every cell for its column widths at each edit.
void ClimbsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!filled_) Fill();
}

void ClimbsPage::SetColumnTitles(const std::string& columns) {
    QStringList titles;
    for (int i = 0; i < kColumns; ++i)
        titles << QString::fromStdString(MessagePart(columns, static_cast<std::size_t>(i)));
    table_->setHorizontalHeaderLabels(titles);
}

// Another stage's climbs: no row stays picked.
void ClimbsPage::Fill() {
    // Changing the row count keeps the selection on rows that remain, so it is cleared by hand.
    table_->clearSelection();
    table_->setRowCount(static_cast<int>(climbs_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const analysis::Climb& c = climbs_[static_cast<std::size_t>(row)];
        // The table owns the items it is given and deletes the one a new item replaces, so
        // refilling leaks nothing.
        table_->setItem(row, StartKm, Cell(Figure(c.startKm, 1)));
        table_->setItem(row, LengthKm, Cell(Figure(c.lengthKm, 1)));
        table_->setItem(row, GainM, Cell(Figure(c.gainM, 0)));
        table_->setItem(row, AverageSlope, Cell(Figure(c.avgSlope, 1)));
        // A climb without a steepest-kilometre value shows a dash, not a zero that would read as
        // flat.
        table_->setItem(row, SteepestKm,
                        Cell(c.steepestKmSlope ? Figure(*c.steepestKmSlope, 1) : QStringLiteral("\u2013")));
        table_->setItem(row, Category, Cell(QString::fromUtf8(analysis::CategoryName(c.category))));
    }
    table_->setVisible(!climbs_.empty());
    noClimbNote_->setVisible(climbs_.empty());
    filled_ = true;
}

} // namespace qex
