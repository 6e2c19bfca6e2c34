/*
 * Collects the distance, height and slope of a new section as text and hands them to OnOk, whose
 * answer decides whether the dialog closes. ShowEnd fills in the profile's end before the dialog
 * opens, and FocusField leads the user back to one field. The fields mark bad numbers themselves,
 * but OK is not held back by that: judging the texts is left to OnOk.
 */
#include "app/new_point_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "app/handler_guard.h"
#include "app/named_widget.h"
#include "app/number_field.h"

namespace qex {
namespace {

// The field with its conversion message under it.
QWidget* WithError(NumberField* field) {
    auto* box = new QWidget(field->parentWidget());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // Without margins and spacing the row is just as high as the field while the message is
    // hidden.
    column->setSpacing(0);
    field->setParent(box);
    field->ErrorLabel()->setParent(box);
    column->addWidget(field);
    column->addWidget(field->ErrorLabel());
    return box;
}

} // namespace

NewPointDialog::NewPointDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("newPointDialog");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    using Rule = NumberField::Rule;
    // An empty distance asks for the slope mode, an empty slope for nothing at all.
    distance_ = new NumberField("distanceField", QString(), Rule::DecimalPoint, true, this);
    height_ = new NumberField("heightField", QString(), Rule::DecimalPoint, false, this);
    slope_ = new NumberField("slopeField", QStringLiteral("0.0"), Rule::DecimalPoint, true, this);
    auto* form = new QFormLayout;
    const struct {
        const char* label;
        NumberField* field;
    } rows[] = {{"distanceLabel", distance_}, {"heightLabel", height_}, {"slopeLabel", slope_}};
    for (const auto& r : rows) {
        QLabel* label = Named<QLabel>(this, r.label);
        // Set by hand, since the form is given the wrapping box and not the field itself.
        label->setBuddy(r.field);
        form->addRow(label, WithError(r.field));
    }
    auto* hint = Named<QLabel>(this, "newPointHint");
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    // The dialog follows its layout's size, so it grows when a message appears under a field, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    hint->setMinimumWidth(260);

    // Goes to OkClicked and not straight to accept, so that a refused entry keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OkClicked(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void NewPointDialog::ShowEnd(const QString& distance, const QString& height) {
    height_->setText(height);
    // The first opening always fills the distance. Later, with the distance emptied by the user,
    // ShowEnd("12.5", "340") sets the height to 340 and leaves the distance empty. The slope is
    // never touched here.
    if (!opened_ || !distance_->text().isEmpty()) distance_->setText(distance);
    opened_ = true;
}

void NewPointDialog::FocusField(NewPointField field) {
    // The order must match the enumerators of NewPointField, whose value is the index; there is no
    // range check.
    NumberField* const at[] = {distance_, height_, slope_};
    at[static_cast<int>(field)]->setFocus();
}

void NewPointDialog::OkClicked() {
    bool done = false;
    const NewPointFields fields{distance_->text().toStdString(), height_->text().toStdString(),
                                slope_->text().toStdString()};
    // With no OnOk set the dialog just closes. If OnOk throws, done is not assigned and stays
    // false.
    RunHandler(this, [&] { done = !OnOk || OnOk(fields); });
    if (done) accept();
}

} // namespace qex
