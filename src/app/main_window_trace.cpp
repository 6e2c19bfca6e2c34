// The main window's tracing of the overlay picture: the dialog and the window's part in it.
#include <QFileInfo>

#include "app/calibration_dialog.h"
#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/main_window.h"
#include "app/overlay_page.h"
#include "app/trace_dialog.h"
#include "edit/apply_trace.h"
#include "view/axis_label_reader.h"
#include "view/overlay_picture.h"
#include "view/trace_edge.h"

namespace qex {
namespace {

// Tells a path that is no existing file (a folder counts as none) by its own message before any
// loading is tried. No picture is kept here: each call loads it again, so a changed path or file
// counts from the next call on.
QImage OverlayPicture(const view::OverlaySettings& overlay, const MessageTable& messages) {
    if (!QFileInfo(overlay.path).isFile()) throw Error(messages[MsgNoOverlayPicture]);
    return view::LoadOverlayPicture(overlay.path);
}

} // namespace

// The dialog is made on the first click and kept. Its host functions read the view, the document
// and the profile when they are called, so a dialog made earlier still works on the present state.
void MainWindow::TraceClicked() {
    if (!traceDialog_) {
        TraceDialog::Host host;
        host.trace = [this](view::TraceOptions options) {
            const view::OverlaySettings& overlay = view_.Overlay();
            // The boxes come from the last reading of axis labels in the calibration; they fit
            // that picture only, so under another path the options stay as the dialog gave them.
            if (overlay.path == labelPicture_) options.masked = labelBoxes_;
            return view::TraceSections(OverlayPicture(overlay, messages_), view::ReadOverlayFields(overlay),
                                       view_.Image1().size(), profile_, messages_, options);
        };
        host.pick = [this](QPoint at) {
            const view::OverlaySettings& overlay = view_.Overlay();
            return view::PickOverlayColour(OverlayPicture(overlay, messages_), view::ReadOverlayFields(overlay),
                                           view_.Image1().size(), at, messages_);
        };
        host.apply = [this](const view::TracedProfile& traced, bool append) {
            // The edit comes before the note: if it throws, no note claims an applied trace. The
            // count is that of the traced sections, also when they are appended to others.
            ApplyEdit(ApplyTrace(pane_->Document(), profile_, traced.profile, append));
            const auto sections = static_cast<long long>(traced.profile.sections.size());
            SetActionNote(QString::fromStdString(
                WithValues(CountForm(messages_[MsgTraceApplied], sections), {std::to_string(sections)})));
        };
        traceDialog_ = new TraceDialog(std::move(host), chart_, messages_, this);
        ApplyCaptions(traceDialog_, captions_);
    }
    traceDialog_->show();
    traceDialog_->raise();
    // Runs on every click, also with the dialog already open, so the trace follows the overlay as
    // it is now.
    traceDialog_->Retrace();
}

// The picture is drawn while it is calibrated: its axes are clicked on the chart.
void MainWindow::CalibrateClicked() {
    // Called only for its exception, before the dialog is made and the picture switched on, so a
    // failure changes neither.
    OverlayPicture(view_.Overlay(), messages_); // a missing or unreadable picture ends here with its reason
    if (!calibrationDialog_) {
        CalibrationDialog::Host host;
        host.picturePoint = [this](QPoint at) { return view_.OverlayPictureAt(at); };
        host.apply = [this](const std::array<analysis::AxisReference, 4>& r, const std::array<QString, 4>& names) {
            // Loaded for its width and height, which the placement is computed from.
            const QImage picture = OverlayPicture(view_.Overlay(), messages_);
            std::array<std::string, 4> words;
            for (std::size_t i = 0; i < 4; ++i) words[i] = names[i].toStdString();
            // SetPlacement raises no FieldsChanged, so OverlayChanged has to be called by hand
            // afterwards.
            overlayPage_->SetPlacement(
                analysis::PlaceByReferences(r, words, picture.width(), picture.height(), messages_));
            OverlayChanged();
        };
        host.readLabels = [this] {
            const view::AxisReferences r = view::AutoCalibrate(OverlayPicture(view_.Overlay(), messages_), messages_);
            // Path and boxes are stored as a pair for TraceClicked, and only after the reading
            // succeeded: a throw leaves the earlier pair whole.
            labelPicture_ = view_.Overlay().path;
            labelBoxes_ = r.labelBoxes;
            // The two distance references come first, then the two altitudes.
            return std::array<analysis::AxisReference, 4>{r.distance[0], r.distance[1], r.altitude[0], r.altitude[1]};
        };
        calibrationDialog_ = new CalibrationDialog(std::move(host), chart_, messages_, this);
        ApplyCaptions(calibrationDialog_, captions_);
    }
    overlayPage_->SetDrawPicture(true);
    calibrationDialog_->show();
    calibrationDialog_->raise();
}

void MainWindow::ChartPictureDropped(const QString& path) {
    OverlayPictureDropped(path);
    // Either throws or leaves calibrationDialog_ made, which the next line relies on. The path
    // must be set before, as the calibration reads the picture from the overlay settings.
    CalibrateClicked();
    calibrationDialog_->CalibrateFromLabels();
}

} // namespace qex
