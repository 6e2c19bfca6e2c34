/*
 * Turns a tolerance, an optional colour and the append or replace choice into a traced profile
 * through the host's functions, and shows it as a line over the chart and as a summary. A changed
 * setting leads to Retrace, which renews traced_ and then calls Show; Show derives the line and
 * the state of Apply from traced_ alone, so traced_ must be settled first. The colour comes from a
 * single chart click that PickClick arms and hideEvent cancels. Apply hands the last good trace to
 * the host and traces again.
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

// The radio button is checked before the signals are connected, and ApplyTexts traces nothing
// while the dialog is hidden, so construction never calls the host.
TraceDialog::TraceDialog(Host host, ChartImage* chart, const MessageTable& messages, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), chart_(chart), messages_(messages) {
    setObjectName("TraceDialog");
    lb_tracetolerance = new QLabel(this);
    lb_tracetolerance->setObjectName("lb_tracetolerance");
    ed_tracetolerance = new QLineEdit(QStringLiteral("10"), this);
    ed_tracetolerance->setObjectName("ed_tracetolerance");
    rb_traceappend = new QRadioButton(this);
    rb_traceappend->setObjectName("rb_traceappend");
    rb_traceappend->setChecked(true);
    rb_tracereplace = new QRadioButton(this);
    rb_tracereplace->setObjectName("rb_tracereplace");
    bt_tracepick = new QPushButton(this);
    bt_tracepick->setObjectName("bt_tracepick");
    lb_tracesummary = new QLabel(this);
    lb_tracesummary->setObjectName("lb_tracesummary");
    lb_tracesummary->setWordWrap(true);
    bt_traceapply = new QPushButton(this);
    bt_traceapply->setObjectName("bt_traceapply");
    bt_traceclose = new QPushButton(this);
    bt_traceclose->setObjectName("bt_traceclose");

    // Return in the tolerance field retraces; it presses no button.
    for (QPushButton* button : {bt_tracepick, bt_traceapply, bt_traceclose}) button->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(lb_tracetolerance, ed_tracetolerance);
    auto* buttons = new QDialogButtonBox(this);
    // The box only arranges the buttons by role. Its own signals are not connected; the buttons'
    // clicks are handled below.
    buttons->addButton(bt_traceapply, QDialogButtonBox::ApplyRole);
    buttons->addButton(bt_traceclose, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rb_traceappend);
    layout->addWidget(rb_tracereplace);
    layout->addWidget(bt_tracepick);
    layout->addWidget(lb_tracesummary);
    layout->addWidget(buttons);

    // The handlers catch at their own edge: nothing raises through a signal.
    connect(ed_tracetolerance, &QLineEdit::editingFinished, this, [this] { Retrace(); });
    // The two radio buttons exclude each other, so this one toggles whichever is chosen.
    // Connecting the other as well would trace twice for each change.
    connect(rb_traceappend, &QRadioButton::toggled, this, [this](bool) { Retrace(); });
    connect(bt_tracepick, &QPushButton::clicked, this, [this] { PickClick(); });
    connect(bt_traceapply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(bt_traceclose, &QPushButton::clicked, this, [this] { hide(); });
    ApplyTexts();
}

void TraceDialog::ApplyTexts() {
    setWindowTitle(Text(messages_, MsgTracePicture));
    lb_tracetolerance->setText(Text(messages_, MsgToleranceMetres));
    rb_traceappend->setText(Text(messages_, MsgTraceAppend));
    rb_tracereplace->setText(Text(messages_, MsgTraceReplace));
    bt_tracepick->setText(Text(messages_, MsgPickColour));
    bt_traceapply->setText(Text(messages_, MsgApply));
    bt_traceclose->setText(Text(messages_, MsgClose));
    // An open dialog words its summary anew: the pick prompt, or the trace's result or fault.
    if (picking_) {
        // The chart still waits for its click, so the prompt stays; a retrace here would overwrite
        // it.
        lb_tracesummary->setText(Text(messages_, MsgClickProfile));
    } else if (isVisible()) {
        Retrace();
    }
}

// Set or reset traced_ before calling this. Without a trace the line stays empty, which clears the
// earlier one from the chart, and Apply is disabled.
void TraceDialog::Show(const QString& summary) {
    lb_tracesummary->setText(summary);
    bt_traceapply->setEnabled(traced_.has_value());
    // Half a pixel is added to x only, so column 120 is drawn at 120.5, its middle.
    QPolygonF line;
    if (traced_)
        for (std::size_t i = 0; i < traced_->edge.top.size(); ++i)
            line << QPointF(traced_->edge.x[i] + 0.5, traced_->edge.top[i]);
    chart_->SetOverlayLine(line);
}

void TraceDialog::Retrace() {
    // Dropped first, so that after a failure no older trace is left for Apply.
    traced_.reset();
    try {
        view::TraceOptions options;
        options.colour = colour_;
        // Read inside the try, so an Error from the number's text reaches the summary just as one
        // from the trace does.
        options.tolerance = static_cast<double>(StrToFloat(ed_tracetolerance->text().toStdString()));
        options.append = rb_traceappend->isChecked();
        traced_ = host_.trace(options);
    } catch (const Error& e) {
        Show(QString::fromStdString(e.what()));
        return;
    }
    const auto sections = static_cast<long long>(traced_->profile.sections.size());
    QString summary = QString::fromStdString(CountForm(messages_[MsgSectionCount], sections)).arg(sections);
    // The trace may report a larger tolerance than the one typed. With 10 typed and 25 used the
    // summary gains a note naming 25; with 10 used it gains nothing.
    if (traced_->tolerance > static_cast<double>(StrToFloat(ed_tracetolerance->text().toStdString())))
        summary += QStringLiteral("; ") +
                   Text(messages_, MsgToleranceRaised)
                       .arg(QString::fromStdString(FloatToStr(static_cast<Extended>(traced_->tolerance))));
    Show(summary);
}

void TraceDialog::PickClick() {
    lb_tracesummary->setText(Text(messages_, MsgClickProfile));
    picking_ = true;
    // This runs later, on the chart click. picking_ is cleared before the outcome is known, so the
    // prompt state ends on failure too. A failed pick drops the trace but keeps the colour chosen
    // before.
    chart_->PickOnce([this](QPoint at) {
        picking_ = false;
        try {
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
    // A copy, so that the profile stays whole if apply leads back into Retrace, which empties
    // traced_.
    const view::TracedProfile traced = *traced_;
    try {
        host_.apply(traced, rb_traceappend->isChecked());
    } catch (const Error& e) {
        // Only the summary changes: the trace, its line and the Apply button stay, so the user can
        // try again.
        lb_tracesummary->setText(QString::fromStdString(e.what()));
        return;
    }
    // Traces against the state that apply has left, which renews both line and summary.
    Retrace();
}

// Runs however the dialog gets hidden, so no line or waiting click stays behind on the chart.
// traced_ and colour_ are kept; the line returns only with the next Show.
void TraceDialog::hideEvent(QHideEvent* event) {
    chart_->SetOverlayLine({});
    chart_->PickOnce(nullptr);
    picking_ = false;
    QDialog::hideEvent(event);
}

} // namespace qex
