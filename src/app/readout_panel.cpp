#include "app/readout_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "view/chart_view.h"

namespace qex {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text = "") {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    return label;
}

// A read-out that keeps room for a usual figure, so that the panel stays still while the
// pointer moves, and grows for a longer text (a range's figures) rather than cut it.
class ReadoutLabel : public QLabel {
public:
    ReadoutLabel(QWidget* parent, const char* name, const char* text) : QLabel(QString::fromUtf8(text), parent) {
        setObjectName(name);
    }
    void Reserve(int width) {
        reserved_ = width;
        updateGeometry();
    }
    QSize minimumSizeHint() const override {
        const QSize hint = QLabel::minimumSizeHint();
        return {std::max(hint.width(), reserved_), hint.height()};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

private:
    int reserved_ = 0;
};

void ShowIn(QLabel* label, const std::optional<std::string>& text) {
    if (text) label->setText(QString::fromStdString(*text));
}

} // namespace

ReadoutPanel::ReadoutPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("readoutPanel");
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    endAltitude_ = new ReadoutLabel(this, "endAltitudeLabel", view::kAltitudeReadoutCaption);
    totalDistance_ = new ReadoutLabel(this, "totalDistanceLabel", view::kDistanceReadoutCaption);
    cursorAltitude_ = new ReadoutLabel(this, "cursorAltitudeLabel", view::kAltitudeReadoutCaption);
    cursorDistance_ = new ReadoutLabel(this, "cursorDistanceLabel", view::kDistanceReadoutCaption);
    // A long range read-out narrows the hints, which then wrap (the panel grows in height for
    // them); the button keeps its place.
    auto* dragHint = MakeLabel(this, "dragHint");
    auto* rightClickHint = MakeLabel(this, "rightClickHint");
    for (QLabel* hint : {dragHint, rightClickHint}) {
        hint->setWordWrap(true);
        hint->setMinimumWidth(hint->fontMetrics().averageCharWidth() * 24);
    }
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

// The wrapped hints' height at the width the panel got: layouts above the panel ask only for
// its least height, which is then this.
void ReadoutPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > 0 && needed != minimumHeight()) setMinimumHeight(needed);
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
        static_cast<ReadoutLabel*>(label)->Reserve(label->fontMetrics().horizontalAdvance(widest));
    }
}

} // namespace qex
