#include "app/form_style.h"

#include <QLabel>
#include <QPainter>
#include <QPolygon>

namespace qex {

QFont FormFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

QPixmap ProgramPixmap() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(192, 192, 192));
    for (int i = 4; i < 32; i += 8) {
        p.drawLine(0, i, 31, i);
        p.drawLine(i, 0, i, 31);
    }
    p.setPen(QColor(0, 128, 0));
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(QPolygon({QPoint(1, 24), QPoint(8, 14), QPoint(13, 19), QPoint(21, 6), QPoint(30, 16),
                            QPoint(30, 30), QPoint(1, 30)}));
    return pixmap;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace qex
