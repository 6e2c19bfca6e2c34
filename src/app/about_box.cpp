#include "app/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/form_style.h"
#include "model/version.h"

namespace qex {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("About");
    setFont(FormFont());
    setFixedSize(298, 213);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken); // lowered outer and raised inner bevel
    Panel1->setGeometry(8, 8, 281, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 33, 33);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ProgramPixmap());

    ProductName = MakeLabel(Panel1, "ProductName", "Qex-Profiler", 48, 8);
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Version ") + QString::fromLatin1(kVersion), 48, 24);
    Copyright = MakeLabel(Panel1, "Copyright", QString(), 8, 56);
    Comments = new QLabel(Panel1);
    Comments->setObjectName("Comments");
    Comments->setGeometry(8, 80, 229, 39);
    // Text wraps at the label's 229 pixels; lines beyond its 39 pixels of height are cut off.
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    // Enter presses the default button, so it closes the box just as a click does.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace qex
