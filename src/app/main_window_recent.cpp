// The main window's recent stages: the last ten loaded or saved, offered in a small menu on the
// Load button and kept in the settings file.
#include <QFileInfo>

#include "app/general_page.h"
#include "app/main_window.h"
#include "io/path_text.h"
#include "io/recent_stages.h"
#include "io/stage_file.h"

namespace qex {

void MainWindow::SetRecentStages(std::vector<std::string> recent) {
    recent_ = std::move(recent);
    generalPage_->SetRecentStages(recent_);
}

void MainWindow::RememberStage(const std::string& path) {
    const QString absolute = QFileInfo(TextOfPath(path)).absoluteFilePath();
    SetRecentStages(WithRecentStage(recent_, PathOf(absolute)));
}

// A gone stage leaves the list with a note in the status bar.
void MainWindow::RecentChosen(const std::string& path) {
    if (!IsExistingFile(path)) {
        SetRecentStages(WithoutRecentStage(recent_, path));
        goneStage_ = path;
        ShowStatus();
        return;
    }
    LoadStageFile(TextOfPath(path));
}

} // namespace qex
