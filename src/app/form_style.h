// What the three windows share in look: the font, the program picture, small label helpers.
#pragma once

#include <QFont>
#include <QPixmap>

class QLabel;
class QWidget;

namespace qex {

// Small sans-serif text, 11 px high, as the absolute layouts of the windows expect.
QFont FormFont();
// The program's 32 x 32 picture: a green profile under a grid.
QPixmap ProgramPixmap();
// A label at (x, y) that sizes itself to its text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y);

} // namespace qex
