// The main window's file side: stage load and save, the folder list, settings and language.
#include <cstring>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "app/about_box.h"
#include "app/document_pane.h"
#include "app/find_bar.h"
#include "app/main_window.h"
#include "app/new_point_dialog.h"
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
SaveQuestion SaveQuestions(TForm1& form, const MessageTable& messages) {
    return [&form, &messages](const char* question) {
        const bool external = std::strcmp(question, kExternalChangeQuestion) == 0;
        return form.Prompts.confirmOverwrite(&form, external ? messages[MsgExternalChange] : std::string(question));
    };
}

void SetCaption(QWidget* target, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setText(text);
        if (!label->wordWrap()) label->adjustSize();
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(text);
    }
}

} // namespace

QString TForm1::PathText() const { return FileComboBox->currentText(); }

// Program-set texts raise no change event: only textEdited and activated are wired.
void TForm1::SetPathText(const QString& text) { FileComboBox->setEditText(text); }

std::optional<std::string> TForm1::CommandLineStageArgument() const { return CommandLineStage(arguments_); }

void TForm1::LoadProfile() {
    std::optional<LoadedStage> stage = LoadStage(PathOf(PathText()));
    if (!stage) return;
    // A line the pane would need seconds to lay out (a stage without line breaks) is broken
    // between its tags before the pane gets it, when the user agrees. The document then
    // differs from the file, which changes only with a save.
    std::string asRead;
    if (const LongestLine longest = FindLongestLine(stage->text); longest.length > kLongLineBytes) {
        const std::string question = WithValues(messages_[MsgBreakLongLines],
                                                {std::to_string(longest.line + 1), std::to_string(longest.length)});
        if (Prompts.breakLongLines(this, QString::fromStdString(question))) {
            asRead = Windows1252ToUtf8(stage->text);
            stage->text = BreakLongLines(stage->text, kLongLineBytes);
        }
    }
    ApplyLoadedStage(profile_, profileFileStamp_, *stage);
    Memo1->LoadDocument(stage->text);
    MarkSaved(PathOf(PathText()));
    if (!asRead.empty()) {
        savedDocument_ = std::move(asRead);
        savedDiffers_ = true;
        UpdateTitle();
    }
}

void TForm1::MarkSaved(const std::string& path) {
    savedDocument_ = std::string(Memo1->Document());
    savedDiffers_ = false;
    Memo1->SetMark();
    currentFile_ = path;
    documentPath_ = TextOfPath(path);
    RememberStage(path);
    if (goneStage_) {
        goneStage_.reset();
        ShowStatusLine();
    }
    UpdateTitle();
}

// Outside the span changed since the mark the text is the one saved, unless a load broke its
// long lines; then the whole text is compared.
bool TForm1::IsModified() const {
    const std::string_view now = Memo1->Document();
    if (savedDiffers_) return now != savedDocument_;
    const std::optional<ChangedSpan>& span = Memo1->ChangeSinceMark();
    if (!span) return false;
    if (now.size() != savedDocument_.size()) return true;
    return now.substr(span->from, span->newEnd - span->from) !=
           std::string_view(savedDocument_).substr(span->from, span->oldEnd - span->from);
}

void TForm1::UpdateTitle() {
    QString title = QStringLiteral("Qex-Profiler ") + QString::fromLatin1(kVersion);
    if (!currentFile_.empty()) title += QStringLiteral(" - ") + QFileInfo(TextOfPath(currentFile_)).fileName();
    if (IsModified()) title += QLatin1Char('*');
    if (windowTitle() != title) setWindowTitle(title);
}

bool TForm1::MayReplaceDocument() {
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

bool TForm1::SaveForReplace() {
    if (currentFile_.empty() || !IsExistingFile(currentFile_)) return SaveAs();
    if (SaveStage(profileFileStamp_, currentFile_, Memo1->BytesForSave(messages_), SaveQuestions(*this, messages_)) !=
        SaveOutcome::Written) {
        return false;
    }
    MarkSaved(currentFile_);
    return true;
}

bool TForm1::SaveAs() {
    const std::optional<QString> chosen = Prompts.saveStageAs(this, TextOfPath(FolderPart(PathOf(PathText()))));
    if (!chosen) return false;
    const std::string path = PathOf(*chosen);
    if (WriteStage(profileFileStamp_, path, Memo1->BytesForSave(messages_), SaveQuestions(*this, messages_)) !=
        SaveOutcome::Written) {
        return false;
    }
    SetPathText(*chosen);
    MarkSaved(path);
    return true;
}

void TForm1::Button1Click() {
    const QString target = PathText();
    if (IsExistingFile(PathOf(target)) && !MayReplaceDocument()) {
        // Cancelled: the path box names the document's own file again, so a save goes there.
        SetPathText(documentPath_);
        return;
    }
    // A save under a new name on the way puts that name into the path box.
    SetPathText(target);
    LoadProfile();
}

void TForm1::Button2Click() {
    const std::string path = PathOf(PathText());
    if (SaveStage(profileFileStamp_, path, Memo1->BytesForSave(messages_), SaveQuestions(*this, messages_)) ==
        SaveOutcome::Written) {
        MarkSaved(path);
    }
}

void TForm1::bt_saveasClick() { SaveAs(); }

void TForm1::SpeedButton1Click() {
    const std::optional<QString> chosen = Prompts.openStage(this, TextOfPath(FolderPart(PathOf(PathText()))));
    if (!chosen || !MayReplaceDocument()) return;
    SetPathText(*chosen);
    ListProfileFolder();
    LoadProfile();
}

void TForm1::ListProfileFolder() {
    const FolderList list = qex::ListProfileFolder(PathOf(PathText()));
    if (list.failed) Prompts.message(this, messages_[MsgFolderError]);
    SetFolderList(list.entries, list.selected);
}

void TForm1::SetFolderList(const std::vector<std::string>& entries, int selected) {
    QLineEdit* edit = FileComboBox->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = static_cast<int>(edit->selectedText().size());
    folderEntries_ = entries;
    FileComboBox->clear();
    for (const std::string& entry : entries) FileComboBox->addItem(TextOfPath(entry));
    FileComboBox->setCurrentIndex(selected);
    // The list never changes what the path box says, nor where the user is typing in it.
    if (edit->text() != text) SetPathText(text);
    if (selectionLength > 0) {
        const bool caretAtStart = cursor == selectionStart;
        edit->setSelection(caretAtStart ? selectionStart + selectionLength : selectionStart,
                           caretAtStart ? -selectionLength : selectionLength);
    } else {
        edit->setCursorPosition(cursor);
    }
}

void TForm1::FileComboBoxChange() {
    if (const std::optional<FolderList> list = FolderChangeTest(lastFolder_, PathOf(PathText()))) {
        if (list->failed) Prompts.message(this, messages_[MsgFolderError]);
        SetFolderList(list->entries, list->selected);
    }
}

void TForm1::FileComboBoxSelect(int index) {
    const QString target = PathText();
    if (index >= 0 && index < static_cast<int>(folderEntries_.size()) && IsExistingFile(folderEntries_[index]) &&
        !MayReplaceDocument()) {
        // Cancelled: the path box names the shown file again.
        SetPathText(documentPath_);
        return;
    }
    SetPathText(target);
    LoadProfile();
}

void TForm1::SpeedButton2Click() { StepFolderList(+1); }
void TForm1::SpeedButton3Click() { StepFolderList(-1); }

void TForm1::StepFolderList(int step) {
    FileComboBoxChange();
    const StepResult next = StepSelection(folderEntries_, FileComboBox->currentIndex(), step);
    if (IsExistingFile(next.text) && !MayReplaceDocument()) return;
    FileComboBox->setCurrentIndex(next.selected);
    SetPathText(TextOfPath(next.text));
    LoadProfile();
}

void TForm1::ReadSettings() {
    settingsPath_ = SettingsFilePath();
    const Settings s = qex::ReadSettings(settingsPath_);
    SetPathText(TextOfPath(s.FileName));
    languageIndex_ = s.SelLanguage;
    chk_showchk->setChecked(s.ShowCheckpoints);
    {
        const QSignalBlocker quiet(chk_slopecolours); // the chart is drawn once the stage is loaded
        chk_slopecolours->setChecked(s.SlopeColours);
    }
    view_.SetSlopeColours(s.SlopeColours);
    SetRecentStages(ReadRecentStages(settingsPath_));
    {
        const QSignalBlocker quiet(chk_fitchart);
        chk_fitchart->setChecked(s.FitChart);
    }
    view_.SetFitToStage(s.FitChart);
    std::vector<QRect> screens;
    std::size_t primary = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen()) primary = screens.size();
        screens.push_back(screen->availableGeometry());
    }
    const QRect outer = FitToScreens({s.FormLeft, s.FormTop, s.FormWidth, s.FormHeight}, screens, primary,
                                     minimumSizeHint().grownBy(kDesignedFrame));
    setGeometry(outer.marginsRemoved(kDesignedFrame));
}

void TForm1::WriteSettings() {
    Settings s;
    s.FileName = PathOf(PathText());
    s.SelLanguage = languageIndex_;
    s.ShowCheckpoints = chk_showchk->isChecked();
    s.SlopeColours = chk_slopecolours->isChecked();
    s.FitChart = chk_fitchart->isChecked();
    const QRect outer = geometry().marginsAdded(kDesignedFrame);
    s.FormLeft = outer.left();
    s.FormTop = outer.top();
    s.FormHeight = outer.height();
    s.FormWidth = outer.width();
    const std::string path = settingsPath_.empty() ? SettingsFilePath() : settingsPath_;
    qex::WriteSettings(path, s);
    WriteRecentStages(path, recent_);
}

void TForm1::ApplyLanguage() {
    const Language language = ReadLanguage(LanguageFilePath(), languageIndex_);
    cb_lang->clear();
    for (const std::string& name : language.names) cb_lang->addItem(QString::fromStdString(name));
    cb_lang->setCurrentIndex(language.selected);
    ApplyTexts(language);
}

void TForm1::ApplyTexts(const Language& language) {
    for (const LanguageText& text : language.texts) {
        if (!text.key->target) continue;
        const QString caption = QString::fromStdString(text.text);
        const std::string window = text.key->window;
        QWidget* root = window == "Form3"      ? static_cast<QWidget*>(Form3)
                        : window == "AboutBox" ? static_cast<QWidget*>(AboutBox)
                                               : centralWidget();
        if (window == text.key->target) {
            root->setWindowTitle(caption);
            continue;
        }
        QWidget* target = root->findChild<QWidget*>(QString::fromLatin1(text.key->target));
        if (!target) continue;
        const int page = PageControl1->indexOf(target);
        if (page >= 0) {
            PageControl1->setTabText(page, caption);
        } else {
            SetCaption(target, caption);
        }
    }
    StoreMessages(language, messages_);
    PlaceNewPointButton();
    bt_saveas->setText(QString::fromStdString(messages_[MsgSaveAs]));
    ApplyChartTexts();
    bt_trace->setText(QString::fromStdString(messages_[MsgTracePicture]));
    FindBar1->ApplyTexts(messages_);
    if (traceDialog_) traceDialog_->ApplyTexts();
}

void TForm1::cb_langChange(int index) {
    languageIndex_ = index;
    ApplyLanguage();
    DrawProfile();
}

} // namespace qex
