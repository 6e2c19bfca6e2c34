/*
 * Steps the whole number in a neighbouring edit field with two auto-repeating arrow buttons. Both
 * go through Step, which adopts the typed number, moves it by the increment, keeps it in range and
 * writes it back. Text that is no whole number is replaced by a step from the last position.
 */
#include "app/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace qex {

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, int increment, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), increment_(increment), position_(minimum) {
    // An unreadable start text leaves the position at the minimum. The field itself is not
    // rewritten until the first step.
    bool ok = false;
    const int start = buddy_->text().toInt(&ok);
    if (ok) position_ = std::clamp(start, minimum_, maximum_);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(7, 7));
    }
    resize(16, 21);
    // The buttons overlap by one pixel row: 11 and 11 pixels in a height of 21.
    up->setGeometry(0, 0, 16, 11);
    down->setGeometry(0, 10, 16, 11);
    connect(up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::Step(int direction) {
    bool ok = false;
    const int typed = buddy_->text().toInt(&ok);
    if (ok) position_ = std::clamp(typed, minimum_, maximum_);
    // Clamped before and after the step: in a range of 0 to 100 with increment 10, a typed 250
    // stepped down gives 90, and a typed 95 stepped up gives 100.
    position_ = std::clamp(position_ + direction * increment_, minimum_, maximum_);
    // Plain digits: a thousands separator would make the field unreadable as a number.
    buddy_->setText(QString::number(position_));
}

} // namespace qex
