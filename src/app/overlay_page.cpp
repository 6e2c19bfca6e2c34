/*
 * Builds the overlay page and carries its settings both ways: ReadInto copies the fields out,
 * SetPlacement writes a computed placement in. The signals bear no values, so a listener reads the
 * state back through ReadInto, PicturePath or DrawPicture. SetPicturePath and SetPlacement are
 * silent, while SetDrawPicture raises its signal on a change. The page does not load the picture;
 * its owner reports through SetPictureLoaded whether that worked.
 */
#include "app/overlay_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "app/arrow_spin_box.h"
#include "app/named_widget.h"
#include "app/number_field.h"
#include "model/number_text.h"
#include "view/chart_view.h"

namespace qex {
namespace {

// The label gets only its role name here, no text. Without a buddy it is a plain label tied to no
// field.
QLabel* MakeLabel(QWidget* parent, const char* name, QWidget* buddy = nullptr) {
    auto* label = Named<QLabel>(parent, name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

OverlayPage::OverlayPage(QWidget* parent) : QWidget(parent) {
    setObjectName("overlayPage");
    using Rule = NumberField::Rule;
    // A picture dropped on the page becomes the overlay picture; its labels take no drops.
    setAcceptDrops(true);

    picturePathField_ = new QLineEdit(this);
    picturePathField_->setObjectName("picturePathField");
    auto* pictureLabel = MakeLabel(this, "pictureLabel", picturePathField_);
    auto* choosePictureButton = new QToolButton(this);
    choosePictureButton->setObjectName("choosePictureButton");
    choosePictureButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Not hidden here, so the note stands on the page until SetPictureLoaded(true) is called.
    noPictureNote_ = MakeLabel(this, "noPictureNote");
    noPictureNote_->setStyleSheet(QStringLiteral("color: #806000;"));

    // The arrows step Cut X and Cut Y through 0..100 and the offset through 0..1000 by 5.
    cutX_ = new ArrowSpinBox("overlayCutX", 0, 100, 1, this);
    cutY_ = new ArrowSpinBox("overlayCutY", 0, 100, 1, this);
    // Both stretches start at 1, take a decimal comma or point, and count an empty text as an
    // error.
    stretchX_ = new NumberField("overlayStretchX", QStringLiteral("1"), Rule::Decimal, false, this);
    stretchY_ = new NumberField("overlayStretchY", QStringLiteral("1"), Rule::Decimal, false, this);
    yOffset_ = new ArrowSpinBox("overlayYOffset", 0, 1000, 5, this);
    drawPictureBox_ = new QCheckBox(this);
    drawPictureBox_->setObjectName("drawPictureBox");

    auto* fields = new QGridLayout;
    // One entry makes one row of the grid, in this order. Only the number fields bring an error
    // label; a spin box leaves the third column empty.
    const struct {
        const char* label;
        QWidget* field;
        QLabel* error;
    } rows[] = {
        {"cutXLabel", cutX_, nullptr},
        {"cutYLabel", cutY_, nullptr},
        {"stretchXLabel", stretchX_, stretchX_->ErrorLabel()},
        {"stretchYLabel", stretchY_, stretchY_->ErrorLabel()},
        {"yOffsetLabel", yOffset_, nullptr},
    };
    int row = 0;
    for (const auto& r : rows) {
        fields->addWidget(MakeLabel(this, r.label, r.field), row, 0);
        fields->addWidget(r.field, row, 1);
        if (r.error) fields->addWidget(r.error, row, 2);
        ++row;
    }
    // The loop leaves row at 5, the first free row after 0 to 4, and the box spans all three
    // columns there.
    fields->addWidget(drawPictureBox_, row, 0, 1, 3);
    // The spare width goes to the column of the error labels, whose messages wrap.
    fields->setColumnStretch(2, 1);

    auto* help = MakeLabel(this, "overlayHelp");
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* traceButton = Named<QPushButton>(this, "traceButton");
    auto* calibrateButton = Named<QPushButton>(this, "calibrateButton");
    auto* actions = new QHBoxLayout;
    actions->addWidget(calibrateButton);
    actions->addWidget(traceButton);
    actions->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(help);
    side->addLayout(actions);
    // Takes the spare height, so that help and buttons stay at the top beside the fields.
    side->addStretch(1);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pictureLabel);
    pathRow->addWidget(picturePathField_, 1);
    pathRow->addWidget(choosePictureButton);
    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addLayout(side, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(pathRow);
    page->addWidget(noPictureNote_);
    page->addLayout(body);
    page->addStretch(1);

    connect(picturePathField_, &QLineEdit::textChanged, this, &OverlayPage::PathEdited);
    connect(choosePictureButton, &QToolButton::clicked, this, &OverlayPage::ChoosePictureClicked);
    // The new value is dropped on the way: FieldsChanged tells only that something changed, not
    // which field.
    for (ArrowSpinBox* box : {cutX_, cutY_, yOffset_})
        connect(box, &QSpinBox::valueChanged, this, &OverlayPage::FieldsChanged);
    for (NumberField* field : {stretchX_, stretchY_})
        connect(field, &QLineEdit::textChanged, this, &OverlayPage::FieldsChanged);
    connect(drawPictureBox_, &QCheckBox::toggled, this, &OverlayPage::DrawPictureToggled);
    connect(traceButton, &QPushButton::clicked, this, &OverlayPage::TraceClicked);
    connect(calibrateButton, &QPushButton::clicked, this, &OverlayPage::CalibrateClicked);
}

QString OverlayPage::PicturePath() const { return picturePathField_->text(); }

void OverlayPage::SetPicturePath(const QString& path) {
    // Since PathEdited stays silent, a caller has to do itself whatever should follow from the new
    // path.
    const QSignalBlocker quiet(picturePathField_);
    picturePathField_->setText(path);
}

void OverlayPage::SetPictureLoaded(bool loaded) { noPictureNote_->setVisible(!loaded); }

bool OverlayPage::DrawPicture() const { return drawPictureBox_->isChecked(); }

// Writes these six settings and leaves the others alone. All are stored as text, the spin boxes'
// whole numbers too.
void OverlayPage::ReadInto(view::OverlaySettings& settings) const {
    settings.path = picturePathField_->text();
    settings.cutX = QString::number(cutX_->value());
    settings.cutY = QString::number(cutY_->value());
    // Number() gives the comma as a point: "1,5" is stored as "1.5". While the text does not
    // convert, the old setting stays.
    if (stretchX_->Valid()) settings.stretchX = stretchX_->Number();
    if (stretchY_->Valid()) settings.stretchY = stretchY_->Number();
    settings.yOffset = QString::number(yOffset_->value());
}

void OverlayPage::SetPlacement(const analysis::OverlayPlacement& placement) {
    // The five fields change one after the other; with their signals let through, a listener would
    // read a half-set placement, such as a new cut with the old stretch. The caller announces the
    // whole change once, after the return.
    const QSignalBlocker quietCutX(cutX_), quietCutY(cutY_), quietOffset(yOffset_), quietStretchX(stretchX_),
        quietStretchY(stretchY_);
    cutX_->setValue(placement.cutX);
    cutY_->setValue(placement.cutY);
    yOffset_->setValue(placement.yOffset);
    stretchX_->setText(QString::fromStdString(FloatToStr(static_cast<Extended>(placement.stretchX))));
    stretchY_->setText(QString::fromStdString(FloatToStr(static_cast<Extended>(placement.stretchY))));
}

void OverlayPage::SetDrawPicture(bool draw) { drawPictureBox_->setChecked(draw); }

} // namespace qex
