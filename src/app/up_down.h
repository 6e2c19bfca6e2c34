// Up-down arrows beside an edit field: they write their position into the field as text.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace qex {

class UpDown : public QWidget {
    Q_OBJECT
public:
    // The field keeps any typed text; the arrows step from the field's number when it holds one.
    UpDown(QLineEdit* buddy, int minimum, int maximum, int increment, QWidget* parent);

    int Position() const { return position_; }
    void Step(int direction); // +1 up, -1 down

private:
    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    int increment_;
    int position_;
};

} // namespace qex
