/*
 * Builds the about dialog and the program's icon, both drawn from the one SVG in the resources
 * through RenderIcon. The credit and comment labels start empty and get their words later by
 * object name, through ApplyCaptions, so the names set here have to match its tables. The version
 * text comes from kVersion instead.
 */
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include "model/version.h"

namespace qex {
namespace {

const QString kIconFile = QStringLiteral(":/icons/io.github.qexprofiler.QexProfiler.svg");

QPixmap RenderIcon(QSvgRenderer& renderer, int size) {
    QPixmap pixmap(size, size);
    // A fresh QPixmap has undefined contents, so it is cleared first; otherwise whatever the
    // drawing leaves open would show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    renderer.render(&p);
    return pixmap;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

QIcon ProgramIcon() {
    QSvgRenderer renderer(kIconFile);
    QIcon icon;
    // Each size is rendered from the vector drawing rather than scaled from another bitmap; QIcon
    // picks among them for the size asked.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(RenderIcon(renderer, size));
    return icon;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutBox");
    // setWindowFlags replaces the whole set, so Qt::Dialog has to be named again along with the
    // hints.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setObjectName("aboutPanel");
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* programIcon = MakeLabel(panel, "programIcon");
    QSvgRenderer renderer(kIconFile);
    programIcon->setPixmap(RenderIcon(renderer, 32));
    programIcon->setAccessibleName(QStringLiteral("Qex-Profiler"));
    auto* productName = MakeLabel(panel, "productName");
    QFont bold = productName->font();
    bold.setBold(true);
    productName->setFont(bold);
    auto* version = MakeLabel(panel, "version", QStringLiteral("Version ") + QString::fromLatin1(kVersion));
    auto* credit = MakeLabel(panel, "credit");
    auto* comments = MakeLabel(panel, "comments");
    comments->setWordWrap(true);
    comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    comments->setMinimumWidth(240);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(programIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(productName, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(credit, 2, 0, 1, 2);
    grid->addWidget(comments, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->setCenterButtons(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(buttons);
    // The dialog is held at its size hint: it grows by itself when longer captions arrive, and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

} // namespace qex
