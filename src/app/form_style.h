// What the three windows share in look: the font, the program picture, small label helpers.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>

class QLabel;
class QWidget;

namespace qex {

// Small sans-serif text, 11 px high, as the absolute layouts of the windows expect.
QFont FormFont();
// The program's icon, a green profile under a grid, drawn from its SVG at the desktop's sizes.
QIcon ProgramIcon();
// The icon at 32 x 32, as the about box shows it.
QPixmap ProgramPixmap();
// A label at (x, y) that sizes itself to its text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y);

} // namespace qex
