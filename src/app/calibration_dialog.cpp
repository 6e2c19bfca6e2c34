/*
 * Lets the user fill four reference rows, each a picture pixel and its known value, and hands them
 * to the host. A row is filled by typing, by a pick on the chart (PickClick) or from the picture's
 * labels (AutoClick); all three end in the same text fields, and ApplyClick reads only those. The
 * window's side of the work sits behind the Host functions, whose errors end up as text in the
 * status line. Row order carries meaning throughout: 0 and 1 are distances, 2 and 3 altitudes.
 */
#include "app/calibration_dialog.h"

#include <cmath>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/chart_image.h"
#include "app/named_widget.h"
#include "app/number_field.h"
#include "model/number_text.h"

namespace qex {
namespace {

// One line per reference, in the order the host expects. The label names are also the keys by
// which ApplyCaptions finds the widgets, so renaming one here means renaming it there.
constexpr const char* kRowNames[4][3] = {
    {"distance1Label", "distance1Pixel", "distance1Value"},
    {"distance2Label", "distance2Pixel", "distance2Value"},
    {"altitude1Label", "altitude1Pixel", "altitude1Value"},
    {"altitude2Label", "altitude2Pixel", "altitude2Value"},
};

} // namespace

CalibrationDialog::CalibrationDialog(Host host, ChartImage* chart, const MessageTable& messages, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), chart_(chart), messages_(messages) {
    setObjectName("calibrationDialog");
    auto* hint = Named<QLabel>(this, "calibrationHint");
    hint->setWordWrap(true);
    auto* autoButton = Named<QPushButton>(this, "autoCalibrateButton");
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a number field would then
    // press one of them.
    autoButton->setAutoDefault(false);
    auto* grid = new QGridLayout;
    grid->addWidget(Named<QLabel>(this, "pixelHeader"), 0, 1);
    grid->addWidget(Named<QLabel>(this, "valueHeader"), 0, 2);
    using Rule = NumberField::Rule;
    for (int i = 0; i < 4; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        row.name = Named<QLabel>(this, kRowNames[i][0]);
        row.pixel = new NumberField(kRowNames[i][1], QString(), Rule::Decimal, true, this);
        row.value = new NumberField(kRowNames[i][2], QString(), Rule::Decimal, true, this);
        row.name->setBuddy(row.pixel);
        // Two rows share each unit name on purpose: captions go to every widget of a name.
        auto* unit = Named<QLabel>(this, i < 2 ? "distanceUnit" : "altitudeUnit");
        auto* pick = new QPushButton(this);
        pick->setObjectName(QStringLiteral("pick%1Button").arg(i + 1));
        pick->setAutoDefault(false);
        // Row 0 holds the headers and each reference takes two grid rows, fields above messages:
        // reference 2 has its fields in row 5 and its messages in row 6.
        const int r = 1 + 2 * i;
        grid->addWidget(row.name, r, 0);
        grid->addWidget(row.pixel, r, 1);
        grid->addWidget(row.value, r, 2);
        grid->addWidget(unit, r, 3);
        grid->addWidget(pick, r, 4);
        // each field's conversion message under it, so that the grid keeps its columns
        grid->addWidget(row.pixel->ErrorLabel(), r + 1, 1);
        grid->addWidget(row.value->ErrorLabel(), r + 1, 2);
        connect(pick, &QPushButton::clicked, this, [this, i] { PickClick(i); });
    }
    status_ = Named<QLabel>(this, "calibrationError");
    status_->setWordWrap(true);
    status_->setMinimumWidth(status_->fontMetrics().averageCharWidth() * 48);
    auto* applyButton = Named<QPushButton>(this, "applyButton");
    auto* closeButton = Named<QPushButton>(this, "closeButton");
    for (QPushButton* button : {applyButton, closeButton}) button->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(applyButton, QDialogButtonBox::ApplyRole);
    buttons->addButton(closeButton, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(autoButton, 0, Qt::AlignLeft);
    layout->addLayout(grid);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    connect(applyButton, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(autoButton, &QPushButton::clicked, this, [this] { AutoClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { hide(); });
}

// The next left click on the chart gives the row its picture point.
void CalibrationDialog::PickClick(int reference) {
    status_->clear();
    // The callback runs after PickClick has returned, so it catches the host's errors itself. A
    // miss leaves the row's old pixel in place.
    chart_->PickOnce([this, reference](QPoint at) {
        try {
            const std::optional<QPointF> point = host_.picturePoint(at);
            if (!point) {
                status_->setText(QString::fromStdString(MessagePart(
                    messages_[MsgTracePictureFaults], static_cast<std::size_t>(TracePictureFault::PickMissed))));
                return;
            }
            // A distance reference is a column of the picture, an altitude one a row.
            const double pixel = reference < 2 ? point->x() : point->y();
            // Kept to a tenth of a pixel: 123.456 becomes 1234.56, rounds to 1235 and is shown as
            // 123.5.
            rows_[static_cast<std::size_t>(reference)].pixel->setText(
                QString::fromStdString(FloatToStr(static_cast<Extended>(std::round(pixel * 10) / 10))));
            // The click gives only the pixel, so the focus moves on to the value still to be
            // typed.
            rows_[static_cast<std::size_t>(reference)].value->setFocus();
        } catch (const Error& e) {
            status_->setText(QString::fromStdString(e.what()));
        }
    });
}

// All four rows are read before the host is called, so an unreadable number in the last row still
// leaves the overlay as it was. The row names are taken from the labels, so the host's messages
// name them in the user's language.
void CalibrationDialog::ApplyClick() {
    std::array<analysis::AxisReference, 4> references;
    std::array<QString, 4> names;
    try {
        for (std::size_t i = 0; i < 4; ++i) {
            const Row& row = rows_[i];
            names[i] = row.name->text();
            double numbers[2] = {};
            for (int k = 0; k < 2; ++k) {
                NumberField* field = k == 0 ? row.pixel : row.value;
                // Focus comes before the conversion: when StrToFloat raises, the cursor already
                // stands in the field at fault.
                field->setFocus();
                // an empty field says what the number rules say of an empty text
                numbers[k] =
                    static_cast<double>(StrToFloat((field->Valid() ? field->Number() : field->text()).toStdString()));
            }
            references[i] = {numbers[0], numbers[1]};
        }
        host_.apply(references, names);
        status_->clear();
    } catch (const Error& e) {
        status_->setText(QString::fromStdString(e.what()));
    }
}

// The references the picture's own labels give fill the rows, for the user to check before Apply.
bool CalibrationDialog::AutoClick() {
    try {
        // All references arrive before the first row is touched, so a failed reading keeps what
        // the user had entered.
        const std::array<analysis::AxisReference, 4> references = host_.readLabels();
        for (std::size_t i = 0; i < 4; ++i) {
            // Pixels to the hundredth: far finer than the chart can show, and readable in the field.
            const Extended pixel = static_cast<Extended>(std::round(references[i].pixel * 100)) / 100;
            rows_[i].pixel->setText(QString::fromStdString(FloatToStr(pixel)));
            rows_[i].value->setText(QString::fromStdString(FloatToStr(static_cast<Extended>(references[i].value))));
        }
        status_->clear();
        return true;
    } catch (const Error& e) {
        status_->setText(QString::fromStdString(e.what()));
        return false;
    }
}

void CalibrationDialog::CalibrateFromLabels() {
    // Apply reads the fields again, so the overlay gets the rounded pixels the user sees. When
    // reading fails, its message stays and nothing is applied.
    if (AutoClick()) ApplyClick();
}

void CalibrationDialog::hideEvent(QHideEvent* event) {
    // Drops a pick still waiting, or the next chart click would write into a hidden dialog.
    chart_->PickOnce(nullptr);
    QDialog::hideEvent(event);
}

} // namespace qex
