// The main window's recent stages: the last ten loaded or saved, offered in a small menu on the
// Load button and kept in the settings file.
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "app/handler_guard.h"
#include "app/main_window.h"
#include "io/path_text.h"
#include "io/recent_stages.h"
#include "io/stage_file.h"

namespace qex {

void TForm1::SetRecentStages(std::vector<std::string> recent) {
    recent_ = std::move(recent);
    RecentMenu->clear();
    for (const std::string& path : recent_) {
        QString caption = TextOfPath(path);
        caption.replace(QLatin1Char('&'), QLatin1String("&&")); // a path's "&" is no shortcut mark
        QAction* action = RecentMenu->addAction(caption);
        action->setData(TextOfPath(path));
        connect(action, &QAction::triggered, this,
                [this, path] { RunHandler(this, [&] { RecentStageChosen(path); }); });
    }
    RecentMenu->setEnabled(!recent_.empty());
}

void TForm1::RememberStage(const std::string& path) {
    const QString absolute = QFileInfo(TextOfPath(path)).absoluteFilePath();
    SetRecentStages(WithRecentStage(recent_, PathOf(absolute)));
}

void TForm1::RecentStageChosen(const std::string& path) {
    if (!IsExistingFile(path)) {
        SetRecentStages(WithoutRecentStage(recent_, path));
        goneStage_ = path;
        ShowStatusLine();
        return;
    }
    if (!MayReplaceDocument()) return;
    SetPathText(TextOfPath(path));
    ListProfileFolder();
    LoadProfile();
}

} // namespace qex
