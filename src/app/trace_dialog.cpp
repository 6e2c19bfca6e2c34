/*
 * Runs a trace whenever a setting changes and shows its result as a summary and a line over the
 * chart. Retrace reads the widgets, calls the host and leaves the outcome in traced_; Show then
 * brings the summary, the Apply button and the overlay in line with it, so traced_ must be set or
 * cleared before Show is called. A colour pick is split in two: PickClick only arms the chart, and
 * the callback carries on when the click comes. Hiding the dialog ends a pending pick and removes
 * the line, but keeps the settings.
 */
#include "app/trace_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/chart_image.h"
#include "model/extended.h"
#include "model/number_text.h"

namespace qex {

namespace {

QString Text(const MessageTable& messages, MessageKey key) { return QString::fromStdString(messages[key]); }

} // namespace

TraceDialog::TraceDialog(Host host, ChartImage* chart, const MessageTable& messages, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), chart_(chart), messages_(messages) {
    setObjectName("traceDialog");
    toleranceField_ = new QLineEdit(QStringLiteral("10"), this);
    toleranceField_->setObjectName("toleranceField");
    auto* toleranceLabel = new QLabel(this);
    toleranceLabel->setObjectName("toleranceLabel");
    toleranceLabel->setBuddy(toleranceField_);
    appendOption_ = new QRadioButton(this);
    appendOption_->setObjectName("appendOption");
    // Checked before the signal is connected below: a retrace at this point would use members that
    // are not yet made.
    appendOption_->setChecked(true);
    auto* replaceOption = new QRadioButton(this);
    replaceOption->setObjectName("replaceOption");
    auto* pickColourButton = new QPushButton(this);
    pickColourButton->setObjectName("pickColourButton");
    summary_ = new QLabel(this);
    summary_->setObjectName("summary");
    summary_->setWordWrap(true);
    // The longest summary (a fault of the tracing) fits on two lines.
    summary_->setMinimumWidth(summary_->fontMetrics().averageCharWidth() * 48);
    summary_->setMinimumHeight(summary_->fontMetrics().lineSpacing() * 3);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyButton_ = new QPushButton(this);
    applyButton_->setObjectName("applyButton");
    auto* closeButton = new QPushButton(this);
    closeButton->setObjectName("closeButton");

    // Return in the tolerance field retraces; it presses no button.
    for (QPushButton* button : {pickColourButton, applyButton_, closeButton}) button->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(toleranceLabel, toleranceField_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(applyButton_, QDialogButtonBox::ApplyRole);
    // The role only places the button; closing goes through the clicked handler below, which hides
    // the dialog and so reaches hideEvent.
    buttons->addButton(closeButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(appendOption_);
    layout->addWidget(replaceOption);
    layout->addWidget(pickColourButton, 0, Qt::AlignLeft);
    layout->addWidget(summary_, 1);
    layout->addWidget(buttons);

    // The handlers catch at their own edge: nothing raises through a signal.
    connect(toleranceField_, &QLineEdit::editingFinished, this, [this] { Retrace(); });
    // Listening to one radio button is enough. The two share a parent and exclude each other, so
    // choosing either toggles this one, and each change gives a single retrace.
    connect(appendOption_, &QRadioButton::toggled, this, [this](bool) { Retrace(); });
    connect(pickColourButton, &QPushButton::clicked, this, [this] { PickClick(); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { hide(); });
}

// Only the finished summary text is kept, not its parts, so a new language needs a whole new
// trace. A pending pick is tested first, because a retrace would overwrite its prompt. A hidden
// dialog is left as it is.
void TraceDialog::ApplyTexts() {
    // An open dialog words its summary anew: the pick prompt, or the trace's result or fault.
    if (picking_) {
        summary_->setText(Text(messages_, MsgClickProfile));
    } else if (isVisible()) {
        Retrace();
    }
}

// With traced_ empty the polygon stays empty too, which clears the line of an earlier trace.
void TraceDialog::Show(const QString& summary) {
    summary_->setText(summary);
    applyButton_->setEnabled(traced_.has_value());
    QPolygonF line;
    if (traced_)
        for (std::size_t i = 0; i < traced_->edge.top.size(); ++i)
            line << QPointF(traced_->edge.x[i] + 0.5, traced_->edge.top[i]);
    // Half a pixel is added to x so that the line runs through the middle of each pixel column:
    // column 12 is drawn at 12.5. edge.x needs at least as many entries as edge.top, whose size
    // bounds the loop.
    chart_->SetOverlayLine(line);
}

void TraceDialog::Retrace() {
    // Dropped before anything can fail, so that a bad tolerance or a failed trace leaves no older
    // result for Apply to use.
    traced_.reset();
    try {
        view::TraceOptions options;
        options.colour = colour_;
        options.tolerance = static_cast<double>(StrToFloat(toleranceField_->text().toStdString()));
        options.append = appendOption_->isChecked();
        traced_ = host_.trace(options);
    } catch (const Error& e) {
        Show(QString::fromStdString(e.what()));
        return;
    }
    const auto sections = static_cast<long long>(traced_->profile.sections.size());
    // The count is used twice: CountForm gets it along with the message, and arg puts it into the
    // text. The tolerance is added only when the trace came back with a higher one than was typed,
    // say 14 for a typed 10.
    QString summary = QString::fromStdString(CountForm(messages_[MsgSectionCount], sections)).arg(sections);
    if (traced_->tolerance > static_cast<double>(StrToFloat(toleranceField_->text().toStdString())))
        summary += QStringLiteral("; ") +
                   Text(messages_, MsgToleranceRaised)
                       .arg(QString::fromStdString(FloatToStr(static_cast<Extended>(traced_->tolerance))));
    Show(summary);
}

void TraceDialog::PickClick() {
    summary_->setText(Text(messages_, MsgClickProfile));
    picking_ = true;
    // PickOnce returns at once and the callback runs later, on the chart's click. Until then the
    // former trace and its line stay as they were.
    chart_->PickOnce([this](QPoint at) {
        picking_ = false;
        try {
            // When pick raises, the assignment does not happen and colour_ keeps its former value,
            // which the next retrace uses again.
            colour_ = host_.pick(at);
        } catch (const Error& e) {
            traced_.reset();
            Show(QString::fromStdString(e.what()));
            return;
        }
        Retrace();
    });
}

void TraceDialog::ApplyClick() {
    if (!traced_) return;
    // The host gets a copy, because a retrace started while apply runs would clear traced_ under
    // the reference.
    const view::TracedProfile traced = *traced_;
    try {
        host_.apply(traced, appendOption_->isChecked());
    } catch (const Error& e) {
        // Only the summary changes here; traced_ stays, so Apply can be pressed again.
        summary_->setText(QString::fromStdString(e.what()));
        return;
    }
    Retrace();
}

// Placed here rather than in the Close button's handler, so that Escape and the window's own close
// button clean up as well. The null callback replaces the one that waits for a click.
void TraceDialog::hideEvent(QHideEvent* event) {
    chart_->SetOverlayLine({});
    chart_->PickOnce(nullptr);
    picking_ = false;
    QDialog::hideEvent(event);
}

} // namespace qex
