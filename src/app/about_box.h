// The about box: product name, version, credit line and the language's comment text.
#pragma once

#include <QDialog>

namespace qex {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

// The program's icon, a green profile under a grid, drawn from its SVG at the desktop's sizes.
QIcon ProgramIcon();

} // namespace qex
