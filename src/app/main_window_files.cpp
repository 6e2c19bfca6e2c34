// The main window's file side: stage load and save, the folder list, settings and language.
#include <cstring>

#include <QFileInfo>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/chart_image.h"
#include "app/climbs_page.h"
#include "app/document_pane.h"
#include "app/find_bar.h"
#include "app/general_page.h"
#include "app/map_page.h"
#include "app/handler_guard.h"
#include "app/long_line_bar.h"
#include "app/readout_panel.h"
#include "app/main_window.h"
#include "app/trace_dialog.h"
#include "app/window_geometry.h"
#include "io/language.h"
#include "io/path_text.h"
#include "io/profile_folder.h"
#include "io/recent_stages.h"
#include "io/settings.h"
#include "io/stage_file.h"
#include "io/windows1252.h"
#include "model/long_lines.h"
#include "model/version.h"

namespace qex {
namespace {

// The settings hold the window's outer bounds. The window is placed by its client area inside
// the designed frame (outer 1073 x 791 around a client area of 1065 x 757) and written back the
// same way, so that a start and a close leave the values as they were, whatever frame the
// window manager draws and whenever it makes that frame known.
constexpr QMargins kDesignedFrame(4, 30, 4, 4);

// The save's questions (an outside change, a read-only file) in the warning box, the outside
// change in the user's language.
SaveQuestion SaveQuestions(MainWindow& window, const WindowPrompts& prompts, const MessageTable& messages) {
    return [&window, &prompts, &messages](const char* question) {
        const bool external = std::strcmp(question, kExternalChangeQuestion) == 0;
        return prompts.confirmOverwrite(&window, external ? messages[MsgExternalChange] : std::string(question));
    };
}

} // namespace

void MainWindow::WireFileEvents() {
    On(generalPage_, &GeneralPage::LoadClicked, [this] { LoadClicked(); });
    On(generalPage_, &GeneralPage::SaveClicked, [this] { SaveClicked(); });
    On(generalPage_, &GeneralPage::SaveAsClicked, [this] { SaveAs(); });
    On(generalPage_, &GeneralPage::OpenStageClicked, [this] { OpenStageClicked(); });
    On(generalPage_, &GeneralPage::StepClicked, [this](int step) { StepFolderList(step); });
    On(generalPage_, &GeneralPage::PathEdited, [this] { PathEdited(); });
    On(generalPage_, &GeneralPage::PathChosen, [this](int index) { PathChosen(index); });
    On(generalPage_, &GeneralPage::RecentChosen, [this](const std::string& path) { RecentChosen(path); });
}

void MainWindow::LoadProfile() {
    std::optional<LoadedStage> stage = LoadStage(PathOf(generalPage_->PathText()));
    if (!stage) return;
    // A line the pane would need seconds to lay out (a stage without line breaks) is broken
    // between its tags before the pane gets it, when the user agrees; the document then
    // differs from the file, which changes only with a save. Declined, the text is shown as
    // it is, read-only, with a bar that offers the break again.
    std::string asRead;
    QString readOnly;
    if (const LongestLine longest = FindLongestLine(stage->text); longest.length > kLongLineBytes) {
        const std::string line = std::to_string(longest.line + 1), length = std::to_string(longest.length);
        if (Prompts.breakLongLines(this, QString::fromStdString(WithValues(messages_[MsgBreakLongLines], {line, length})))) {
            asRead = Windows1252ToUtf8(stage->text);
            stage->text = BreakLongLines(stage->text, kLongLineBytes);
        } else {
            readOnly = QString::fromStdString(WithValues(messages_[MsgReadOnlyLongLine], {line, length}));
        }
    }
    ApplyLoadedStage(profile_, profileFileStamp_, *stage);
    DocumentReplaced();
    pane_->setReadOnly(false); // the component refuses even the program's changes while read-only
    pane_->LoadDocument(stage->text);
    readOnlyNote_ = readOnly;
    pane_->setReadOnly(!readOnly.isEmpty());
    longLineBar_->SetText(readOnly);
    longLineBar_->setVisible(!readOnly.isEmpty());
    MarkSaved(PathOf(generalPage_->PathText()));
    if (!asRead.empty()) {
        savedDocument_ = std::move(asRead);
        savedDiffers_ = true;
        UpdateTitle();
    }
}

// A measured range belongs to the document it was measured on.
void MainWindow::DocumentReplaced() {
    view_.ClearRange();
    actionNote_.clear();
}

void MainWindow::BreakLongLinesClicked() {
    const std::string broken = BreakLongLines(pane_->Document(), kLongLineBytes);
    readOnlyNote_.clear();
    pane_->setReadOnly(false);
    longLineBar_->hide();
    // The file's text stays what a save compares against; the broken text differs from it.
    pane_->LoadUtf8(broken);
    savedDiffers_ = true;
    UpdateTitle();
}

void MainWindow::MarkSaved(const std::string& path) {
    savedDocument_ = std::string(pane_->Document());
    savedDiffers_ = false;
    pane_->SetMark();
    // Undo after the save takes back only what was typed after it.
    pane_->CloseUndoGroup();
    currentFile_ = path;
    documentPath_ = TextOfPath(path);
    RememberStage(path);
    goneStage_.reset();
    ShowStatus();
    UpdateTitle();
}

// Outside the span changed since the mark the text is the one saved, unless a load broke its
// long lines; then the whole text is compared.
bool MainWindow::IsModified() const {
    const std::string_view now = pane_->Document();
    if (savedDiffers_) return now != savedDocument_;
    const std::optional<ChangedSpan>& span = pane_->ChangeSinceMark();
    if (!span) return false;
    if (now.size() != savedDocument_.size()) return true;
    return now.substr(span->from, span->newEnd - span->from) !=
           std::string_view(savedDocument_).substr(span->from, span->oldEnd - span->from);
}

void MainWindow::UpdateTitle() {
    QString title = QStringLiteral("Qex-Profiler ") + QString::fromLatin1(kVersion);
    if (!currentFile_.empty()) title += QStringLiteral(" - ") + QFileInfo(TextOfPath(currentFile_)).fileName();
    if (IsModified()) title += QLatin1Char('*');
    if (windowTitle() != title) setWindowTitle(title);
}

bool MainWindow::MayReplaceDocument() {
    if (!IsModified()) return true;
    QString question = QString::fromStdString(messages_[MsgUnsavedChanges]);
    if (!currentFile_.empty())
        question = QFileInfo(TextOfPath(currentFile_)).fileName() + QStringLiteral("\n\n") + question;
    switch (Prompts.unsavedChanges(this, question)) {
    case WindowPrompts::Unsaved::Save: return SaveForReplace();
    case WindowPrompts::Unsaved::Discard: return true;
    case WindowPrompts::Unsaved::Cancel: return false;
    }
    return false;
}

bool MainWindow::SaveForReplace() {
    if (currentFile_.empty() || !IsExistingFile(currentFile_)) return SaveAs();
    if (SaveStage(profileFileStamp_, currentFile_, pane_->BytesForSave(messages_),
                  SaveQuestions(*this, Prompts, messages_)) != SaveOutcome::Written) {
        return false;
    }
    MarkSaved(currentFile_);
    return true;
}

bool MainWindow::SaveAs() {
    const std::optional<QString> chosen =
        Prompts.saveStageAs(this, TextOfPath(FolderPart(PathOf(generalPage_->PathText()))));
    if (!chosen) return false;
    const std::string path = PathOf(*chosen);
    if (WriteStage(profileFileStamp_, path, pane_->BytesForSave(messages_), SaveQuestions(*this, Prompts, messages_)) !=
        SaveOutcome::Written) {
        return false;
    }
    generalPage_->SetPathText(*chosen);
    MarkSaved(path);
    return true;
}

// A folder, or nothing, in the path box asks for the file in that folder.
void MainWindow::LoadClicked() {
    const QString target = generalPage_->PathText();
    if (target.isEmpty() || QFileInfo(target).isDir()) {
        const std::optional<QString> chosen = Prompts.openStage(this, target);
        if (chosen) LoadStageFile(*chosen);
        return;
    }
    if (IsExistingFile(PathOf(target)) && !MayReplaceDocument()) {
        // Cancelled: the path box names the document's own file again, so a save goes there.
        generalPage_->SetPathText(documentPath_);
        return;
    }
    // A save under a new name on the way puts that name into the path box.
    generalPage_->SetPathText(target);
    LoadProfile();
}

void MainWindow::SaveClicked() {
    const std::string path = PathOf(generalPage_->PathText());
    if (SaveStage(profileFileStamp_, path, pane_->BytesForSave(messages_), SaveQuestions(*this, Prompts, messages_)) ==
        SaveOutcome::Written) {
        MarkSaved(path);
    }
}

void MainWindow::OpenStageClicked() {
    const std::optional<QString> chosen =
        Prompts.openStage(this, TextOfPath(FolderPart(PathOf(generalPage_->PathText()))));
    if (chosen) LoadStageFile(*chosen);
}

void MainWindow::LoadStageFile(const QString& path) {
    if (!MayReplaceDocument()) return;
    generalPage_->SetPathText(path);
    ListProfileFolder();
    LoadProfile();
}

void MainWindow::ListProfileFolder() {
    const FolderList list = qex::ListProfileFolder(PathOf(generalPage_->PathText()));
    if (list.failed) Prompts.message(this, messages_[MsgFolderError]);
    folderEntries_ = list.entries;
    generalPage_->SetFolderList(list.entries, list.selected);
}

void MainWindow::PathEdited() {
    if (const std::optional<FolderList> list = FolderChangeTest(lastFolder_, PathOf(generalPage_->PathText()))) {
        if (list->failed) Prompts.message(this, messages_[MsgFolderError]);
        folderEntries_ = list->entries;
        generalPage_->SetFolderList(list->entries, list->selected);
    }
}

void MainWindow::PathChosen(int index) {
    const QString target = generalPage_->PathText();
    if (index >= 0 && index < static_cast<int>(folderEntries_.size()) && IsExistingFile(folderEntries_[index]) &&
        !MayReplaceDocument()) {
        // Cancelled: the path box names the shown file again.
        generalPage_->SetPathText(documentPath_);
        return;
    }
    generalPage_->SetPathText(target);
    LoadProfile();
}

void MainWindow::StepFolderList(int step) {
    PathEdited();
    const StepResult next = StepSelection(folderEntries_, generalPage_->FolderListIndex(), step);
    if (IsExistingFile(next.text) && !MayReplaceDocument()) return;
    generalPage_->SetFolderListIndex(next.selected);
    generalPage_->SetPathText(TextOfPath(next.text));
    LoadProfile();
}

WindowBounds MainWindow::ReadSettings() {
    settingsPath_ = SettingsFilePath();
    const Settings s = qex::ReadSettings(settingsPath_);
    generalPage_->SetPathText(TextOfPath(s.FileName));
    languageIndex_ = s.SelLanguage;
    // The chart is drawn once the stage is loaded.
    generalPage_->SetOptions(s.ShowCheckpoints, s.SlopeColours, s.FitChart);
    view_.SetSlopeColours(s.SlopeColours);
    view_.SetFitToStage(s.FitChart);
    mapPage_->SetFlipY(s.MapFlipY);
    demFolder_ = s.DemFolder;
    SetRecentStages(ReadRecentStages(settingsPath_));
    return {s.FormLeft, s.FormTop, s.FormWidth, s.FormHeight};
}

// Once the language is applied, so that the least size is the one its captions need.
void MainWindow::PlaceWindow(const WindowBounds& bounds) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the captions' sizes
    std::vector<QRect> screens;
    std::size_t primary = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen()) primary = screens.size();
        screens.push_back(screen->availableGeometry());
    }
    const QRect outer = FitToScreens(bounds, screens, primary, minimumSizeHint().grownBy(kDesignedFrame));
    setGeometry(outer.marginsRemoved(kDesignedFrame));
}

void MainWindow::WriteSettings() {
    Settings s;
    s.FileName = PathOf(generalPage_->PathText());
    s.SelLanguage = languageIndex_;
    s.ShowCheckpoints = generalPage_->ShowCheckpoints();
    s.SlopeColours = generalPage_->SlopeColours();
    s.FitChart = generalPage_->FitChart();
    s.MapFlipY = mapPage_->FlipY();
    s.DemFolder = demFolder_;
    const QRect outer = geometry().marginsAdded(kDesignedFrame);
    s.FormLeft = outer.left();
    s.FormTop = outer.top();
    s.FormHeight = outer.height();
    s.FormWidth = outer.width();
    const std::string path = settingsPath_.empty() ? SettingsFilePath() : settingsPath_;
    qex::WriteSettings(path, s);
    WriteRecentStages(path, recent_);
}

// Before the start-up the built-in texts; from then on the language file's.
void MainWindow::ApplyLanguage() {
    const Language language = started_ ? ReadLanguage(LanguageFilePath(), languageIndex_) : Language();
    if (started_) generalPage_->SetLanguages(language.names, language.selected);
    StoreMessages(language, messages_);
    captions_ = CaptionTextsOf(language, messages_);
    readouts_->FitPrefixes(messages_);
    ApplyCaptions(this, captions_);
    if (traceDialog_) traceDialog_->ApplyTexts();
    // The status bar and the statistics speak the new language at once.
    ShowParseReport();
    climbsPage_->SetColumnTitles(messages_[MsgClimbColumns]);
    statisticsShown_ = false; // their texts in the new language
    UpdateStatistics();
    RewordRouteMap();
}

void MainWindow::LanguageChosen(int index) {
    languageIndex_ = index;
    ApplyLanguage();
    DrawProfile();
}

} // namespace qex
