/*
 * Lays out a fixed-size form by pixel coordinates, with three edit fields, a hint label, OK and
 * Cancel, and leaves the work of OK to the callback OnOk. Labels and buttons start with empty
 * text, to be set from outside through the public members. OK runs BitBtn1Click, which closes the
 * dialog only when the callback agrees; Cancel rejects without asking it.
 */
#include "app/new_point_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "app/form_style.h"
#include "app/handler_guard.h"

namespace qex {

namespace {
// The parent owns the field and deletes it, so the returned pointer is good only as long as the
// dialog lives.
QLineEdit* MakeField(QWidget* parent, const char* name, const char* text, int y) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setGeometry(56, y, 169, 21);
    return field;
}
} // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName("Form3");
    setFont(FormFont());
    // Four lines of hint, so that the German one keeps its last word, and buttons wide enough
    // for "Abbrechen" beside its picture.
    setFixedSize(234, 189);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    move(217, 181);

    Label1 = MakeLabel(this, "Label1", QString(), 8, 8);
    Label2 = MakeLabel(this, "Label2", QString(), 8, 40);
    ed_distance = MakeField(this, "ed_distance", "ed_distance", 8);
    ed_height = MakeField(this, "ed_height", "ed_height", 40);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(20, 157, 90, 25);
    // Return in an edit field presses the default button, so it acts as OK.
    BitBtn1->setDefault(true);

    Label3 = MakeLabel(this, "Label3", QString(), 8, 72);
    ed_slope = MakeField(this, "ed_slope", "0.0", 72);

    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(124, 157, 90, 25);

    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    Label4->setGeometry(8, 96, 216, 56);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back. Without it Tab would follow the order of creation and reach OK before
    // ed_slope.
    setTabOrder(ed_distance, ed_height);
    setTabOrder(ed_height, ed_slope);
    setTabOrder(ed_slope, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm3::BitBtn1Click() {
    bool done = false;
    // An unset OnOk counts as success. done turns true only when the callback returns true, so a
    // handler cut short by an exception leaves the dialog open.
    RunHandler(this, [&] { done = !OnOk || OnOk(); });
    if (done) accept();
}

} // namespace qex
