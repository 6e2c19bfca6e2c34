// The Image-Overlay page: the picture laid under the chart, its cut, stretch and offset, and
// the tracing of it.
#pragma once

#include <QWidget>

#include "analysis/overlay_calibration.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qex {

class ArrowSpinBox;
class NumberField;

namespace view {
struct OverlaySettings;
}

class OverlayPage : public QWidget {
    Q_OBJECT
public:
    explicit OverlayPage(QWidget* parent = nullptr);

    QString PicturePath() const;
    // Sets the path without raising PathEdited.
    void SetPicturePath(const QString& path);
    // Whether the picture at the path can be drawn: the page says so while it cannot.
    void SetPictureLoaded(bool loaded);
    bool DrawPicture() const;
    // The path and the fields into settings; a number field that does not convert keeps the
    // settings' last good value.
    void ReadInto(view::OverlaySettings& settings) const;
    // Sets the cut, stretch and offset fields without raising FieldsChanged.
    void SetPlacement(const analysis::OverlayPlacement& placement);
    // Checks or clears "draw picture", raising DrawPictureToggled when that changes it.
    void SetDrawPicture(bool draw);

signals:
    void PathEdited(); // the path's text changed
    void ChoosePictureClicked();
    void FieldsChanged(); // a cut, stretch or offset changed
    void DrawPictureToggled();
    void TraceClicked();
    void CalibrateClicked();

private:
    QLineEdit* picturePathField_;
    QLabel* noPictureNote_;
    ArrowSpinBox* cutX_;
    ArrowSpinBox* cutY_;
    NumberField* stretchX_;
    NumberField* stretchY_;
    ArrowSpinBox* yOffset_;
    QCheckBox* drawPictureBox_;
};

} // namespace qex
