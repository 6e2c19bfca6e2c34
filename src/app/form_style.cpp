/*
 * Supplies the font, icon and labels that the windows share. Both picture functions draw the same
 * SVG resource through RenderIcon, so each size is rendered from the vector source instead of
 * being scaled from another bitmap.
 */
#include "app/form_style.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace qex {

QFont FormFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

namespace {

QPixmap RenderIcon(QSvgRenderer& renderer, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, so it is cleared before the picture is drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    renderer.render(&p);
    return pixmap;
}

const QString kIconFile = QStringLiteral(":/icons/io.github.qexprofiler.QexProfiler.svg");

} // namespace

QIcon ProgramIcon() {
    QSvgRenderer renderer(kIconFile);
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(RenderIcon(renderer, size));
    return icon;
}

QPixmap ProgramPixmap() {
    QSvgRenderer renderer(kIconFile);
    return RenderIcon(renderer, 32);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    // No layout sizes the label, so it must fit itself to its text.
    label->adjustSize();
    return label;
}

} // namespace qex
