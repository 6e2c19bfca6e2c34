// The small bar under the text pane: find and find next, go to a line.
#pragma once

#include <QWidget>

class QLineEdit;

namespace qex {

class DocumentPane;

class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(DocumentPane* pane, QWidget* parent);

    // Shows the bar with the search field focused and its text selected (Ctrl+F).
    void ShowFind();
    // Shows the bar with the line field focused (Ctrl+G).
    void ShowGoToLine();
    // Next occurrence of the search text after the caret, from the top again after the last
    // (F3); false when the text occurs nowhere.
    bool FindNext();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Find(bool fromSelectionStart);
    void GoToLine();

    DocumentPane* pane_;
    QLineEdit* findField_;
    QLineEdit* lineField_;
};

} // namespace qex
