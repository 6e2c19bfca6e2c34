/*
 * Drives searches and caret jumps in the text pane from two line edits. Typing and Enter in the
 * search field both end in Find and differ only in where the search starts; Enter in the line
 * field ends in GoToLine. The pane's selection and caret are the only search state, so moving the
 * caret in the text also moves where the next search begins.
 */
#include "app/find_bar.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/document_pane.h"

namespace qex {

FindBar::FindBar(DocumentPane* pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setObjectName("FindBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 0);
    row->setSpacing(4);
    ed_find = new QLineEdit(this);
    ed_find->setObjectName("ed_find");
    ed_find->setClearButtonEnabled(true);
    ed_gotoline = new QLineEdit(this);
    ed_gotoline->setObjectName("ed_gotoline");
    ed_gotoline->setValidator(new QIntValidator(1, 2147483647, ed_gotoline));
    ed_gotoline->setFixedWidth(80);
    row->addWidget(ed_find, 1);
    row->addWidget(ed_gotoline, 0);
    // Typing finds from where the match so far starts, so the match grows with the text.
    connect(ed_find, &QLineEdit::textEdited, this, [this] { Find(true); });
    connect(ed_find, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(ed_gotoline, &QLineEdit::returnPressed, this, [this] { GoToLine(); });
    // Key presses go to the focused field, so the bar filters both fields to see Escape first.
    for (QLineEdit* field : {ed_find, ed_gotoline}) field->installEventFilter(this);
    hide();
}

void FindBar::ShowFind() {
    show();
    ed_find->setFocus();
    ed_find->selectAll();
}

void FindBar::ShowGoToLine() {
    show();
    ed_gotoline->setFocus();
    ed_gotoline->selectAll();
}

bool FindBar::FindNext() { return Find(false); }

void FindBar::ApplyTexts(const MessageTable& messages) {
    ed_find->setPlaceholderText(QString::fromStdString(messages[MsgFindPlaceholder]));
    ed_gotoline->setPlaceholderText(QString::fromStdString(messages[MsgLinePlaceholder]));
}

// With "ab" found at column 5 the caret stands at 7: typing "c" searches again from 5, while find
// next goes on from 7.
bool FindBar::Find(bool fromSelectionStart) {
    const QString text = ed_find->text();
    if (text.isEmpty()) return false;
    int line = 0, index = 0;
    if (fromSelectionStart && pane_->hasSelectedText()) {
        int lineTo = 0, indexTo = 0;
        pane_->getSelection(&line, &index, &lineTo, &indexTo);
    } else {
        pane_->getCursorPosition(&line, &index);
    }
    // The flags ask for plain text, ignoring case, also inside words, wrapping at the end and
    // searching forward.
    return pane_->findFirst(text, false, false, false, true, true, line, index, true);
}

void FindBar::GoToLine() {
    bool ok = false;
    const long long line = ed_gotoline->text().toLongLong(&ok);
    if (!ok || line < 1) return;
    // The field counts lines from 1 and the pane from 0, so 12 becomes 11.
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
