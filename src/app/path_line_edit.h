// The path box's edit field: it tells when the user is finishing an edit of the path.
#pragma once

#include <QLineEdit>

namespace qex {

// An editable combo box takes Return in its field, or leaving the field, as a pick of the list
// entry that matches the typed text. Typing a path is no pick: while an edit is being finished
// the window ignores the combo box's pick.
class PathLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    bool Finishing() const { return finishing_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool finishing_ = false;
};

} // namespace qex
