// The main window's drops: a stage file dropped anywhere on the window loads as a load from the
// path box does, a GPS track (.gpx, .tcx) opens the import dialog on it; a picture dropped on the
// Image-Overlay page becomes the overlay picture, and dropped on the chart it is calibrated from its
// own axis labels too.
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "app/chart_image.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "app/overlay_page.h"

namespace qex {
namespace {

// The one local file a drag carries; empty for anything else (text, links, several files).
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}

// The kinds the picture dialog offers.
bool IsPictureName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("png") || suffix == QLatin1String("jpg") ||
           suffix == QLatin1String("jpeg");
}

} // namespace

class MainWindow::DropWatcher : public QObject {
public:
    explicit DropWatcher(MainWindow* form) : QObject(form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        auto* target = qobject_cast<QWidget*>(watched);
        return target && form_->FilterDrop(target, event);
    }

private:
    MainWindow* form_;
};

void MainWindow::WatchDrops() {
    setAcceptDrops(true);
    // The chart receives drops of its own (a picture to calibrate), not its window's.
    chart_->setAcceptDrops(true);
    qApp->installEventFilter(new DropWatcher(this));
}

MainWindow::DropKind MainWindow::DropKindAt(QWidget* target, const QMimeData* data) const {
    const QString file = DraggedFile(data);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return DropKind::None;
    if (file.endsWith(QLatin1String(".xml"))) return DropKind::Stage;
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("gpx") || suffix == QLatin1String("tcx")) return DropKind::GpsTrack;
    const bool onOverlayPage = target == overlayPage_ || overlayPage_->isAncestorOf(target);
    if (onOverlayPage && IsPictureName(file)) return DropKind::OverlayPicture;
    if (target == static_cast<QWidget*>(chart_) && IsPictureName(file)) return DropKind::ChartPicture;
    return DropKind::None;
}

bool MainWindow::FilterDrop(QWidget* target, QEvent* event) {
    if (target->window() != this) return false;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DropKindAt(target, drag->mimeData()) == DropKind::None) return false;
        drag->acceptProposedAction();
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const DropKind kind = DropKindAt(target, drop->mimeData());
    if (kind == DropKind::None) return false;
    drop->acceptProposedAction();
    const QString file = DraggedFile(drop->mimeData());
    // After the drop has finished: the unsaved-changes question must not hold the dragging program.
    QMetaObject::invokeMethod(
        this,
        [this, kind, file] {
            RunHandler(this, [&] {
                if (kind == DropKind::Stage) LoadStageFile(file);
                if (kind == DropKind::GpsTrack) ImportGpsFile(file);
                if (kind == DropKind::OverlayPicture) OverlayPictureDropped(file);
                if (kind == DropKind::ChartPicture) ChartPictureDropped(file);
            });
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace qex
