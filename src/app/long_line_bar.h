// The bar over a stage shown read-only because of a line too long to edit smoothly: it says
// which line and offers to break the text between its tags.
#pragma once

#include <QFrame>

class QLabel;

namespace qex {

class LongLineBar : public QFrame {
    Q_OBJECT
public:
    explicit LongLineBar(QWidget* parent = nullptr);
    void SetText(const QString& text);

signals:
    void BreakClicked();

private:
    QLabel* text_;
};

} // namespace qex
