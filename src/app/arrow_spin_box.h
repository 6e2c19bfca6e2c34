// A whole-number field whose arrows step inside a range while typing may go beyond it.
#pragma once

#include <QSpinBox>

namespace qex {

class ArrowSpinBox : public QSpinBox {
    Q_OBJECT
public:
    // The arrows (and the keys Up, Down, Page Up, Page Down) keep the value inside
    // arrowMinimum..arrowMaximum; a typed value may lie far outside.
    ArrowSpinBox(const QString& name, int arrowMinimum, int arrowMaximum, int step, QWidget* parent);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int arrowMinimum_;
    int arrowMaximum_;
};

} // namespace qex
