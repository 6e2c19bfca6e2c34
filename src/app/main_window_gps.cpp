// The main window's GPS track import: file dialog, import dialog, one undo step.
#include <QFileInfo>
#include <QPushButton>

#include "app/document_pane.h"
#include "app/gps_import_dialog.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "app/new_point_dialog.h"
#include "edit/import_profile.h"
#include "io/path_text.h"

namespace qex {

void TForm1::bt_importgpsClick() {
    const std::optional<QString> path = Prompts.openGpsTrack(this, QFileInfo(PathText()).absolutePath());
    if (!path) return;
    const std::string name = PathOf(*path);
    GpsImportDialog dialog(ReadGpx(name), name, messages_, this);
    // OK and Cancel as the new point dialog words them.
    dialog.bt_ok->setText(Form3->BitBtn1->text());
    dialog.bt_cancel->setText(Form3->BitBtn2->text());
    if (dialog.exec() != QDialog::Accepted || !dialog.Import()) return;
    const GpsImport& import = *dialog.Import();
    const std::optional<std::vector<int>> checkpoints =
        dialog.WaypointCheckpoints() ? std::optional(import.checkpoints) : std::nullopt;
    ApplyEdit(ImportProfile(Memo1->Document(), import.profile, checkpoints));
}

} // namespace qex
