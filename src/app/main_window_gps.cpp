// The main window's GPS track import: file dialog or drop, import dialog, one undo step.
#include <QFileInfo>

#include "app/document_pane.h"
#include "app/gps_import_dialog.h"
#include "app/main_window.h"
#include "app/general_page.h"
#include "edit/import_profile.h"
#include "io/path_text.h"

namespace qex {

void MainWindow::ImportGpsClicked() {
    const std::optional<QString> path =
        Prompts.openGpsTrack(this, QFileInfo(generalPage_->PathText()).absolutePath());
    if (path) ImportGpsFile(*path);
}

void MainWindow::ImportGpsFile(const QString& path) {
    const std::string name = PathOf(path);
    GpsImportDialog dialog(ReadGpx(name), name, demFolder_, messages_, Prompts.openTerrainFolder, this);
    ApplyCaptions(&dialog, captions_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    demFolder_ = dialog.TerrainFolder(); // the folder chosen is kept even when the import is not
    if (!accepted || !dialog.Import()) return;
    const GpsImport& import = *dialog.Import();
    const std::optional<std::vector<int>> checkpoints =
        dialog.WaypointCheckpoints() ? std::optional(import.checkpoints) : std::nullopt;
    ApplyEdit(ImportProfile(pane_->Document(), import.profile, checkpoints));
    const auto sections = static_cast<long long>(import.profile.sections.size());
    SetActionNote(
        QString::fromStdString(WithValues(CountForm(messages_[MsgGpsImported], sections),
                                          {std::to_string(sections), QFileInfo(path).fileName().toStdString()})));
}

} // namespace qex
