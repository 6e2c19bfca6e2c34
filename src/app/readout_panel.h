// The panel between the pages and the chart: the end and cursor read-outs, the hints and the
// button that opens the new point dialog. Its tooltip holds the profile's statistics.
#pragma once

#include <QFrame>
#include <optional>
#include <string>

#include "model/messages.h"

class QLabel;

namespace qex {

namespace view {
struct ProfileReadouts;
}

class ReadoutPanel : public QFrame {
    Q_OBJECT
public:
    explicit ReadoutPanel(QWidget* parent = nullptr);

    // The read-outs a redraw reached; the others keep their texts.
    void Show(const view::ProfileReadouts& readouts);
    // Room for the read-outs of the language's prefixes with any usual figure, so that the
    // panel keeps its size while the pointer moves.
    void FitPrefixes(const MessageTable& messages);

signals:
    void NewPointClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* endAltitude_;
    QLabel* totalDistance_;
    QLabel* cursorAltitude_;
    QLabel* cursorDistance_;
};

} // namespace qex
