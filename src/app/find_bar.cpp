/*
 * Builds a two-field bar that drives the text pane. Typing in the search field, Enter there and
 * FindNext all end in Find, which passes the search to the pane, while Enter in the line field
 * moves the caret. The bar keeps no search position of its own: each search starts from the pane's
 * current selection or caret.
 */
#include "app/find_bar.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/document_pane.h"

namespace qex {

FindBar::FindBar(DocumentPane* pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setObjectName("findBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(4);
    findField_ = new QLineEdit(this);
    findField_->setObjectName("findField");
    findField_->setClearButtonEnabled(true);
    lineField_ = new QLineEdit(this);
    lineField_->setObjectName("lineField");
    // QLineEdit raises returnPressed only for text its validator accepts, so Enter does nothing
    // while the field is empty or holds 0.
    lineField_->setValidator(new QIntValidator(1, 2147483647, lineField_));
    lineField_->setFixedWidth(80);
    row->addWidget(findField_, 1);
    row->addWidget(lineField_, 0);
    // Typing finds from where the match so far starts, so the match grows with the text.
    connect(findField_, &QLineEdit::textEdited, this, [this] { Find(true); });
    connect(findField_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(lineField_, &QLineEdit::returnPressed, this, [this] { GoToLine(); });
    for (QLineEdit* field : {findField_, lineField_}) field->installEventFilter(this);
    hide();
}

void FindBar::ShowFind() {
    show();
    findField_->setFocus();
    findField_->selectAll();
}

void FindBar::ShowGoToLine() {
    show();
    lineField_->setFocus();
    lineField_->selectAll();
}

bool FindBar::FindNext() { return Find(false); }

bool FindBar::Find(bool fromSelectionStart) {
    const QString text = findField_->text();
    if (text.isEmpty()) return false;
    int line = 0, index = 0;
    // If typing "ab" has selected a match at index 5, adding "c" searches from 5 again and can
    // find "abc" there; from the caret at 7 that place would be skipped.
    if (fromSelectionStart && pane_->hasSelectedText()) {
        int lineTo = 0, indexTo = 0;
        pane_->getSelection(&line, &index, &lineTo, &indexTo);
    } else {
        pane_->getCursorPosition(&line, &index);
    }
    return pane_->findFirst(text, false, false, false, true, true, line, index, true);
}

void FindBar::GoToLine() {
    bool ok = false;
    const long long line = lineField_->text().toLongLong(&ok);
    if (!ok || line < 1) return;
    pane_->SetCaretToLine(line - 1);
    pane_->setFocus();
}

// Escape closes the bar and hands the keys back to the pane.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        pane_->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qex
