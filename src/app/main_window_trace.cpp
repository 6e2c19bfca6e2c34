// The main window's tracing of the overlay picture: the dialog and the window's part in it.
#include <QFileInfo>

#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/main_window.h"
#include "app/trace_dialog.h"
#include "edit/apply_trace.h"
#include "view/overlay_picture.h"
#include "view/trace_edge.h"

namespace qex {
namespace {

QImage OverlayPicture(const view::OverlaySettings& overlay, const MessageTable& messages) {
    if (!QFileInfo(overlay.path).isFile()) throw Error(messages[MsgNoOverlayPicture]);
    return view::LoadOverlayPicture(overlay.path);
}

} // namespace

void MainWindow::TraceClicked() {
    if (!traceDialog_) {
        TraceDialog::Host host;
        host.trace = [this](const view::TraceOptions& options) {
            const view::OverlaySettings& overlay = view_.Overlay();
            return view::TraceSections(OverlayPicture(overlay, messages_), view::ReadOverlayFields(overlay),
                                       view_.Image1().size(), profile_, messages_, options);
        };
        host.pick = [this](QPoint at) {
            const view::OverlaySettings& overlay = view_.Overlay();
            return view::PickOverlayColour(OverlayPicture(overlay, messages_), view::ReadOverlayFields(overlay),
                                           view_.Image1().size(), at, messages_);
        };
        host.apply = [this](const view::TracedProfile& traced, bool append) {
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
    traceDialog_->Retrace();
}

} // namespace qex
