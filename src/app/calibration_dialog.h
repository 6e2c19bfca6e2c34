// The overlay's calibration by reference points: two points of the picture's distance axis and two
// of its altitude axis, each picked on the chart or typed in picture pixels, with its known value;
// Apply turns them into the overlay's cut, stretch and offset.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QDialog>

#include "analysis/overlay_calibration.h"
#include "model/messages.h"

class QLabel;

namespace qex {

class ChartImage;
class NumberField;

class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // What the window lends the dialog; both raise qex::Error with the reason.
    struct Host {
        // [picture px] the picture point under a chart pixel; none when the pixel misses the picture
        std::function<std::optional<QPointF>(QPoint chartPixel)> picturePoint;
        // distance references first; reference names the four rows for a message
        std::function<void(const std::array<analysis::AxisReference, 4>&, const std::array<QString, 4>& names)> apply;
        // the four references read off the picture's own axis labels
        std::function<std::array<analysis::AxisReference, 4>()> readLabels;
    };
    // messages: the texts in the user's language, kept by the caller for the dialog's life.
    CalibrationDialog(Host host, ChartImage* chart, const MessageTable& messages, QWidget* parent = nullptr);

    // "Calibrate automatically", then Apply when the labels gave the references.
    void CalibrateFromLabels();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void PickClick(int reference);
    void ApplyClick();
    bool AutoClick(); // false when the labels give no references

    struct Row {
        QLabel* name;
        NumberField* pixel;
        NumberField* value;
    };
    std::array<Row, 4> rows_;
    QLabel* status_;
    Host host_;
    ChartImage* chart_;
    const MessageTable& messages_;
};

} // namespace qex
