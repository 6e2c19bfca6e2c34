// The overlay picture's tracing: tolerance, colour pick and the choice to append or replace,
// with the traced line shown over the chart and the section count; Apply is one undo step.
#pragma once

#include <functional>
#include <optional>

#include <QDialog>

#include "model/messages.h"
#include "view/trace_picture.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qex {

class ChartImage;

class TraceDialog : public QDialog {
    Q_OBJECT
public:
    // What the window lends the dialog; trace and pick raise qex::Error with the reason.
    struct Host {
        std::function<view::TracedProfile(const view::TraceOptions&)> trace;
        std::function<QRgb(QPoint chartPixel)> pick;
        std::function<void(const view::TracedProfile&, bool append)> apply;
    };
    // messages: the texts in the user's language, kept by the caller for the dialog's life.
    TraceDialog(Host host, ChartImage* chart, const MessageTable& messages, QWidget* parent = nullptr);

    // The summary afresh in the language of the messages, after a change of language.
    void ApplyTexts();

    // Traces afresh with the dialog's settings; a failure shows its reason in the summary.
    void Retrace();
    const std::optional<view::TracedProfile>& Traced() const { return traced_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Show(const QString& summary);
    void PickClick();
    void ApplyClick();

    QLineEdit* toleranceField_;
    QRadioButton* appendOption_;
    QLabel* summary_;
    QPushButton* applyButton_;
    Host host_;
    ChartImage* chart_;
    const MessageTable& messages_;
    std::optional<QRgb> colour_;
    std::optional<view::TracedProfile> traced_;
    bool picking_ = false; // the chart waits for the click that picks the profile's colour
};

} // namespace qex
