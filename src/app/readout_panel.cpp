#include "app/readout_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "view/chart_view.h"

namespace qex {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text = "") {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    return label;
}

void ShowIn(QLabel* label, const std::optional<std::string>& text) {
    if (text) label->setText(QString::fromStdString(*text));
}

} // namespace

ReadoutPanel::ReadoutPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("readoutPanel");
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    endAltitude_ = MakeLabel(this, "endAltitudeLabel", view::kAltitudeReadoutCaption);
    totalDistance_ = MakeLabel(this, "totalDistanceLabel", view::kDistanceReadoutCaption);
    cursorAltitude_ = MakeLabel(this, "cursorAltitudeLabel", view::kAltitudeReadoutCaption);
    cursorDistance_ = MakeLabel(this, "cursorDistanceLabel", view::kDistanceReadoutCaption);
    // A long range read-out moves the hints right and widens the window's least size, so that
    // neither they nor the button are ever cut.
    auto* dragHint = MakeLabel(this, "dragHint");
    auto* rightClickHint = MakeLabel(this, "rightClickHint");
    auto* newPointButton = new QPushButton(this);
    newPointButton->setObjectName("newPointButton");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(16);
    grid->addWidget(endAltitude_, 0, 0);
    grid->addWidget(totalDistance_, 1, 0);
    grid->addWidget(cursorAltitude_, 0, 1);
    grid->addWidget(cursorDistance_, 1, 1);
    grid->addWidget(dragHint, 0, 2);
    grid->addWidget(rightClickHint, 1, 2);
    grid->addWidget(newPointButton, 0, 3, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(2, 1);

    connect(newPointButton, &QPushButton::clicked, this, &ReadoutPanel::NewPointClicked);
}

void ReadoutPanel::Show(const view::ProfileReadouts& readouts) {
    ShowIn(endAltitude_, readouts.endAltitude);
    ShowIn(totalDistance_, readouts.totalDistance);
    ShowIn(cursorAltitude_, readouts.cursorAltitude);
    ShowIn(cursorDistance_, readouts.cursorDistance);
}

void ReadoutPanel::FitPrefixes(const MessageTable& messages) {
    const std::pair<QLabel*, MessageKey> readouts[] = {{endAltitude_, MsgEndAltitude},
                                                       {totalDistance_, MsgTotalDistance},
                                                       {cursorAltitude_, MsgCursorAltitude},
                                                       {cursorDistance_, MsgCursorDistance}};
    for (const auto& [label, key] : readouts) {
        const QString widest = QString::fromStdString(messages[key]) + QStringLiteral("-8888.888");
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest));
    }
}

} // namespace qex
