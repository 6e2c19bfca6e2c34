// The main window: document pane, page control with the stage tools, read-outs and the chart.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/file_stamp.h"
#include "model/messages.h"
#include "model/profile.h"
#include "model/profile_parser.h"
#include "model/profile_reader.h"
#include "view/chart_view.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qex {

class ChartImage;
class DocumentPane;
class FindBar;
class DrawSource;
class TAboutBox;
class TForm3;
class TraceDialog;
class UpDown;
struct EditResult;
struct Language;

// The modal questions and boxes of the main window; tests replace them with scripted answers.
struct WindowPrompts {
    enum class Unsaved { Save, Discard, Cancel };
    std::function<void(QWidget*, const std::string&)> message;                // plain box, caption "Qex-Profiler"
    std::function<bool(QWidget*, const std::string&)> confirmOverwrite;       // warning box, OK = true
    std::function<Unsaved(QWidget*, const QString& question)> unsavedChanges; // Save, Discard, Cancel
    std::function<bool(QWidget*, const QString& question)> breakLongLines;    // Yes = true
    // File dialogs; nothing when the user cancels.
    std::function<std::optional<QString>(QWidget*, const QString& folder)> openStage;
    std::function<std::optional<QString>(QWidget*, const QString& folder)> saveStageAs;
    // filter: the dialog's file filter, "name (*.ext ...)"
    std::function<std::optional<QString>(QWidget*, const QString& folder, const QString& filter)> openPicture;
    std::function<std::optional<QString>(QWidget*, const QString& folder)> openGpsTrack;
    std::function<std::optional<QString>(QWidget*, const QString& folder)> savePicture; // .png or .svg

    static WindowPrompts Standard();
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line without the program name.
    explicit TForm1(std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    WindowPrompts Prompts = WindowPrompts::Standard();
    const Profile& ParsedProfile() const { return profile_; }
    int LanguageIndex() const { return languageIndex_; }
    const view::ChartView& Chart() const { return view_; }
    // The document differs from what was last loaded or saved.
    bool IsModified() const;

    // Operations of the window.
    void ParseProfile();
    void DrawProfile();
    void DrawChartBackground();
    void LoadProfile();
    void ListProfileFolder();
    void ApplyLanguage();
    // The captions and messages of a language into the three windows and the messages.
    void ApplyTexts(const Language& language);
    void InsertPointAt(int x, int y);
    void RandomizeSections();

    // The dialogs, created with the window and kept to the end.
    TAboutBox* AboutBox;
    TForm3* Form3;

    QFrame* Panel3;
    DocumentPane* Memo1;
    FindBar* FindBar1; // under the text pane; hidden until Ctrl+F or Ctrl+G
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QToolButton* Button1;
    QMenu* RecentMenu; // on Button1: the recent stages, newest first
    QToolButton* Button2;
    QToolButton* bt_saveas;
    QLabel* Label12;
    QComboBox* cb_lang;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QComboBox* FileComboBox;
    QCheckBox* chk_showchk;
    QPushButton* Button5;
    QPushButton* bt_importgps;
    QPushButton* bt_trace;
    QCheckBox* chk_slopecolours;
    QCheckBox* chk_fitchart;
    QPushButton* bt_exportpicture;
    QWidget* TabSheet2;
    QLabel* Label9;
    QGroupBox* GroupBox3;
    QLabel* Label10;
    QLineEdit* Edit4;
    QPushButton* Button4;
    QGroupBox* GroupBox1;
    QLabel* Label8;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* Button3;
    QLabel* Label3;
    QLineEdit* ed_random;
    QLabel* Label4;
    QLineEdit* ed_sections;
    QPushButton* Button6;
    QPushButton* Button7;
    QWidget* TabSheet3;
    QLineEdit* Edit5;
    QToolButton* SpeedButton4;
    QLabel* Label18;
    QLabel* Label13;
    QLineEdit* ed_cutx;
    UpDown* UpDown1;
    QLabel* Label14;
    QLineEdit* ed_cuty;
    UpDown* UpDown2;
    QLabel* Label16;
    QLineEdit* ed_StretchX;
    QLabel* Label15;
    QLineEdit* ed_StretchY;
    QLabel* Label17;
    QLineEdit* ed_YOffset;
    UpDown* UpDown5;
    QCheckBox* CheckBox1;
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label5;
    QLabel* Label11;
    QPushButton* bt_newpoint;
    QFrame* Panel2;
    ChartImage* Image1;
    // Under the chart: where the profile reading stopped, then the note of the last file action;
    // hidden when there is neither.
    QLabel* ParseStatus;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateGeneralPage();
    void CreateStagePage();
    void CreateOverlayPage();
    void CreateReadoutPanel();
    void WireEvents();
    // Connects a control's signal to a handler that runs under the default error handler. The
    // handler takes none of the signal's arguments, an int, or a mouse event's buttons and position.
    template <typename Sender, typename Signal>
    void On(Sender* sender, Signal signal, std::function<void()> handler);
    template <typename Sender, typename Signal>
    void On(Sender* sender, Signal signal, std::function<void(int)> handler);
    template <typename Sender, typename Signal>
    void On(Sender* sender, Signal signal, std::function<void(Qt::MouseButtons, int, int)> handler);

    // Event handlers.
    void FormCreate();
    void FormShow();
    void FormClose();
    void Memo1Change();
    void Panel2Resize();
    void Image1MouseDown(Qt::MouseButtons held, int x, int y);
    void Image1MouseMove(Qt::MouseButtons held, int x, int y);
    void bt_newpointClick();
    bool NewPointOk();
    void Button1Click();
    void Button2Click();
    void bt_saveasClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void StepFolderList(int step);
    void FileComboBoxChange();
    void FileComboBoxSelect(int index);
    void cb_langChange(int index);
    void Button5Click();
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void Edit5Change();
    void SpeedButton4Click();
    void Button8Click();
    void CheckBox1Click();
    void bt_importgpsClick();
    void bt_traceClick();
    void FormDropStage(const QString& path);
    void TabSheet3DropPicture(const QString& path);

    // Drops: what a drag onto a widget of this window carries, and its handling. They are
    // watched for the whole application, since the text fields take drops of their own.
    enum class DropKind { None, Stage, OverlayPicture };
    class DropWatcher;
    void WatchDrops();
    DropKind DropKindAt(QWidget* target, const QMimeData* data) const;
    bool FilterDrop(QWidget* target, QEvent* event);
    void chk_slopecoloursClick();
    void bt_exportpictureClick();
    // Fit chart to stage and the chart's zoom and pan.
    void WireChartEvents();
    void ApplyChartTexts();
    void chk_fitchartClick();
    void Image1WheelTurned(double notches, bool altitude, int x, int y);
    void Image1MiddleDragged(int dx, int dy);
    void Image1DoubleClick();
    void Image1RangeDragged(int fromX, int toX);
    void PlaceHints();
    // The statistics of the parsed profile as the read-out panel's tooltip.
    void UpdateStatistics();

    // Recent stages: every load and save puts its file on top; a chosen one loads as a file from
    // the open dialog does, a gone one leaves the list with a note in the status line.
    void SetRecentStages(std::vector<std::string> recent);
    void RememberStage(const std::string& path);
    void RecentStageChosen(const std::string& path);

    // Applies an operation's result: its message, then its text as one undo step.
    void ApplyEdit(const EditResult& result);
    void ApplyReadouts(const view::ProfileReadouts& readouts);
    // The last parse's report in the status line and the pane, in the current language.
    void ShowParseReport();
    void ShowStatusLine();
    void PlaceNewPointButton();
    void ReadOverlayFields();
    // Before another file replaces a modified document: false when the user cancels.
    bool MayReplaceDocument();
    // Saves where the document came from (or asks where); false when nothing was written.
    bool SaveForReplace();
    bool SaveAs();
    void MarkSaved(const std::string& path);
    void UpdateTitle();
    void ReadSettings();
    void WriteSettings();
    std::optional<std::string> CommandLineStageArgument() const;
    QString PathText() const;
    void SetPathText(const QString& text);
    void SetFolderList(const std::vector<std::string>& entries, int selected);

    std::vector<std::string> arguments_;
    Profile profile_;
    ParseReport parseReport_; // of the last parse of profile_
    MessageTable messages_;
    view::ChartView view_;
    std::unique_ptr<DrawSource> draws_;
    std::string savedDocument_; // the text as last loaded or saved
    bool savedDiffers_ = false; // the pane's text at its mark is not savedDocument_
    ProfileReader reader_;
    std::string currentFile_;    // the file that text came from; empty for the built-in document
    QString documentPath_;       // the path box text that belongs to the document shown
    FileStamp profileFileStamp_; // that file at its last load or save; none before the first
    std::string lastFolder_;     // folder part of the path box when the folder list was last built
    int languageIndex_ = 0;
    std::vector<std::string> folderEntries_;
    std::vector<std::string> recent_; // absolute paths, newest first
    // The status line's two parts: the last parse's report, redone with every parse, and the
    // recent stage found gone, noted until the next load or save (in the language of the moment).
    QString parseNote_;
    std::optional<std::string> goneStage_;
    std::string settingsPath_; // where the settings were read from, and are written to
    bool started_ = false;
    TraceDialog* traceDialog_ = nullptr; // made at the first "Trace picture"
};

} // namespace qex
