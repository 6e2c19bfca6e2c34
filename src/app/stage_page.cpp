/*
 * Builds a page of number fields and buttons and turns button clicks into signals that carry the
 * fields' texts. The constructor does all the work: it makes the widgets, nests the layouts and
 * connects the clicks. Afterwards the page holds only the field pointers, which the click handlers
 * read at the moment of the click. No number is parsed here, so whoever receives a signal must
 * cope with text that is not a number.
 */
#include "app/stage_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/named_widget.h"
#include "app/number_field.h"

namespace qex {
namespace {

// A field in column 1 of row, its error in column 2.
void AddField(QGridLayout* grid, int row, NumberField* field) {
    // The caller's grid must leave columns 1 and 2 of this row free; labels go in column 0 and
    // buttons in column 3.
    grid->addWidget(field, row, 1);
    grid->addWidget(field->ErrorLabel(), row, 2);
}

} // namespace

StagePage::StagePage(QWidget* parent) : QWidget(parent) {
    setObjectName("stagePage");
    using Rule = NumberField::Rule;

    auto* shiftGroup = new QGroupBox(this);
    shiftGroup->setObjectName("shiftGroup");
    shiftXField_ = new NumberField("shiftXField", QStringLiteral("2,56"), Rule::Decimal, false, shiftGroup);
    shiftYField_ = new NumberField("shiftYField", QStringLiteral("3,98"), Rule::Decimal, false, shiftGroup);
    auto* vectorLabel = Named<QLabel>(shiftGroup, "vectorLabel");
    // One label serves both fields, so its shortcut leads to the first of them, x.
    vectorLabel->setBuddy(shiftXField_);
    auto* shiftButton = Named<QPushButton>(shiftGroup, "shiftButton");
    auto* shift = new QGridLayout(shiftGroup);
    shift->addWidget(vectorLabel, 0, 0, 2, 1);
    AddField(shift, 0, shiftXField_);
    AddField(shift, 1, shiftYField_);
    shift->addWidget(shiftButton, 0, 3, 2, 1);
    // The error column takes the spare width, so a message has room and the button stays at the
    // right edge.
    shift->setColumnStretch(2, 1);

    auto* scaleGroup = new QGroupBox(this);
    scaleGroup->setObjectName("scaleGroup");
    scaleFactorField_ = new NumberField("scaleFactorField", QStringLiteral("2,56"), Rule::Decimal, false, scaleGroup);
    auto* factorLabel = Named<QLabel>(scaleGroup, "factorLabel");
    factorLabel->setBuddy(scaleFactorField_);
    auto* scaleButton = Named<QPushButton>(scaleGroup, "scaleButton");
    auto* scale = new QGridLayout(scaleGroup);
    scale->addWidget(factorLabel, 0, 0);
    AddField(scale, 0, scaleFactorField_);
    scale->addWidget(scaleButton, 0, 3);
    scale->setColumnStretch(2, 1);

    spreadField_ = new NumberField("spreadField", QStringLiteral("10"), Rule::DecimalPoint, false, this);
    sectionCountField_ = new NumberField("sectionCountField", QStringLiteral("10"), Rule::Integer, false, this);
    auto* spreadLabel = Named<QLabel>(this, "spreadLabel");
    spreadLabel->setBuddy(spreadField_);
    auto* sectionCountLabel = Named<QLabel>(this, "sectionCountLabel");
    sectionCountLabel->setBuddy(sectionCountField_);
    auto* multiplyButton = Named<QPushButton>(this, "multiplyButton");
    auto* addButton = Named<QPushButton>(this, "addButton");
    addButton->setEnabled(false); // adding random values to the slopes is not built
    // This layout is made without a parent and gets one only when it is added to the page's layout
    // below; its widgets already belong to the page.
    auto* randomiser = new QGridLayout;
    randomiser->addWidget(spreadLabel, 0, 0);
    AddField(randomiser, 0, spreadField_);
    randomiser->addWidget(multiplyButton, 0, 3);
    randomiser->addWidget(sectionCountLabel, 1, 0);
    AddField(randomiser, 1, sectionCountField_);
    randomiser->addWidget(addButton, 1, 3);
    randomiser->setColumnStretch(2, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(shiftGroup);
    // This group has one row beside the other's two; without the top alignment it would be
    // stretched to the same height.
    groups->addWidget(scaleGroup, 0, Qt::AlignTop);
    auto* page = new QVBoxLayout(this);
    page->addLayout(groups);
    page->addLayout(randomiser);
    page->addStretch(1);

    connect(shiftButton, &QPushButton::clicked, this,
            [this] { emit ShiftClicked(shiftXField_->text(), shiftYField_->text()); });
    connect(scaleButton, &QPushButton::clicked, this, [this] { emit ScaleClicked(scaleFactorField_->text()); });
    // The section count goes first and the spread second, the reverse of their order on the page.
    // Both are strings, so the compiler would not notice a swap.
    connect(multiplyButton, &QPushButton::clicked, this,
            [this] { emit MultiplyClicked(sectionCountField_->text(), spreadField_->text()); });
}

} // namespace qex
