// The about box: product name, version, credit line and the language's comment text.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace qex {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;
};

} // namespace qex
