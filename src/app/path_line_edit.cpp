/*
 * Raises a flag while the base class handles Return, Enter or the loss of focus, so that slots
 * called from inside that handling can read it through Finishing().
 */
#include "app/path_line_edit.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace qex {

void PathLineEdit::keyPressEvent(QKeyEvent* event) {
    const bool finishes = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Or-ing keeps a flag that an outer event has already raised; the old value comes back on
    // leaving the function, even by an exception.
    QScopedValueRollback<bool> finishing(finishing_, finishing_ || finishes);
    QLineEdit::keyPressEvent(event);
}

void PathLineEdit::focusOutEvent(QFocusEvent* event) {
    QScopedValueRollback<bool> finishing(finishing_, true);
    QLineEdit::focusOutEvent(event);
}

} // namespace qex
