// The main window: the document pane beside the pages of stage tools, the read-outs and the
// chart under them, and a status bar for what the stage's reading and the last action report.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/profile_point.h"
#include "analysis/route_watch.h"
#include "app/captions.h"
#include "app/handler_guard.h"
#include "app/window_geometry.h"
#include "io/file_stamp.h"
#include "model/messages.h"
#include "model/profile.h"
#include "model/profile_parser.h"
#include "model/profile_reader.h"
#include "view/chart_view.h"

class QLabel;
class QMimeData;
class QSplitter;

namespace qex {

class AboutBox;
class CalibrationDialog;
class ChartImage;
class ClimbsPage;
class DocumentPane;
class DrawSource;
class FindBar;
class GeneralPage;
class LongLineBar;
class MapPage;
class NewPointDialog;
class OverlayPage;
class ReadoutPanel;
class StagePage;
class TraceDialog;
struct EditResult;
struct NewPointFields;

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
    std::function<std::optional<QString>(QWidget*, const QString& folder)> openTerrainFolder;
    std::function<std::optional<QString>(QWidget*, const QString& folder)> savePicture; // .png or .svg

    static WindowPrompts Standard();
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line without the program name.
    explicit MainWindow(std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    WindowPrompts Prompts = WindowPrompts::Standard();
    const Profile& ParsedProfile() const { return profile_; }
    int LanguageIndex() const { return languageIndex_; }
    const view::ChartView& Chart() const { return view_; }
    DocumentPane* Pane() const { return pane_; }
    ChartImage* ChartWidget() const { return chart_; }
    // The document differs from what was last loaded or saved.
    bool IsModified() const;
    // Loads the stage the path box names, as the Load button does once the user may replace
    // the document.
    void LoadProfile();

private:
    void CreateLayout();
    void WireEvents();
    void WireFileEvents();
    void WireChartEvents();
    // Connects a signal to a handler that runs under the default error handler.
    template <typename Sender, typename Signal, typename Handler>
    void On(Sender* sender, Signal signal, Handler handler);

    // Start-up and shut-down.
    void Start();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The settings into the window; returns the window's bounds they hold.
    WindowBounds ReadSettings();
    void PlaceWindow(const WindowBounds& bounds);
    void WriteSettings();

    // The document: every change is parsed and drawn.
    void DocumentChanged();
    void ParseProfile();
    void DrawProfile();
    void DrawChartBackground();
    void ChartResized();
    // Applies an operation's result: its message, then its text as one undo step.
    void ApplyEdit(const EditResult& result);
    // The last parse's report, the last action's note and a gone recent stage in the status
    // bar, in the current language.
    void ShowParseReport();
    void ShowStatus();
    void SetActionNote(const QString& note);
    // The statistics tooltip and the climbs' page, from one reading of the profile's figures;
    // read again only when the profile's line differs from the one they show.
    void UpdateStatistics();
    void ShowClimb(double startKm, double endKm);
    void UpdateChartTitle();
    void UpdateTitle();

    // The chart's mouse.
    void ChartPressed(Qt::MouseButtons held, int x, int y);
    void ChartDragged(Qt::MouseButtons held, int x, int y);
    void ChartWheelTurned(double notches, bool altitude, int x, int y);
    void ChartMiddleDragged(int dx, int dy);
    void ChartDoubleClicked();
    void ChartRangeDragged(int fromX, int toX);
    void InsertPointAt(int x, int y);

    // The route map: read again only when an edit can have changed it, the chart's cursor on it,
    // the left button on it moving the chart's cursor, and the alignment of the checkpoints.
    void WireMapEvents();
    void UpdateRouteMap(std::string_view document, const std::optional<ChangedSpan>& change);
    void RewordRouteMap();
    void ShowMapCursor();
    void MapPicked(double km);
    void AlignCheckpointsClicked(bool addMissing);

    // Files: stage load and save, the folder list, recent stages, drops.
    void LoadClicked();
    void SaveClicked();
    void OpenStageClicked();
    void StepFolderList(int step);
    void PathEdited();
    void PathChosen(int index);
    void ListProfileFolder();
    void LoadStageFile(const QString& path); // from a dialog, a drop or the recent stages
    void BreakLongLinesClicked();
    void SetRecentStages(std::vector<std::string> recent);
    void RememberStage(const std::string& path);
    void RecentChosen(const std::string& path);
    // Before another file replaces a modified document: false when the user cancels.
    bool MayReplaceDocument();
    // Saves where the document came from (or asks where); false when nothing was written.
    bool SaveForReplace();
    bool SaveAs();
    void MarkSaved(const std::string& path);
    // A new document in the pane: the range read-out ends and the chart shows it whole.
    void DocumentReplaced();

    // Language.
    void ApplyLanguage();
    void LanguageChosen(int index);

    // Stage tools and dialogs.
    void NewPointClicked();
    bool NewPointOk(const NewPointFields& fields);
    void AboutClicked();
    void ShiftClicked(const QString& x, const QString& y);
    void ScaleClicked(const QString& factor);
    void MultiplyClicked(const QString& sections, const QString& spread);
    void ImportGpsClicked();
    void ImportGpsFile(const QString& path); // the import dialog on that file, from the button or a drop
    void ExportPictureClicked();
    void TraceClicked();
    void CalibrateClicked();

    // The overlay picture.
    void OverlayPathEdited();
    void ChoosePictureClicked();
    void OverlayChanged();
    void OverlayPictureDropped(const QString& path);
    // The picture laid under the chart and calibrated from its labels, in the dialog that shows them.
    void ChartPictureDropped(const QString& path);
    void ReadOverlayFields();

    // Drops: a stage file anywhere on the window, a picture on the overlay page. They are
    // watched for the whole application, since the text fields take drops of their own.
    enum class DropKind { None, Stage, OverlayPicture, ChartPicture, GpsTrack };
    class DropWatcher;
    void WatchDrops();
    DropKind DropKindAt(QWidget* target, const QMimeData* data) const;
    bool FilterDrop(QWidget* target, QEvent* event);

    // Widgets.
    DocumentPane* pane_;
    FindBar* findBar_;
    LongLineBar* longLineBar_;
    GeneralPage* generalPage_;
    StagePage* stagePage_;
    OverlayPage* overlayPage_;
    MapPage* mapPage_;
    ClimbsPage* climbsPage_;
    ReadoutPanel* readouts_;
    ChartImage* chart_;
    QLabel* statusText_;
    AboutBox* aboutBox_;
    NewPointDialog* newPointDialog_;
    TraceDialog* traceDialog_ = nullptr;             // made at the first "Trace picture"
    CalibrationDialog* calibrationDialog_ = nullptr; // made at the first "Calibrate"
    // The scale labels calibrating from them found in the picture at labelPicture_, for tracing
    // that picture to pass over; another picture has none.
    QString labelPicture_;
    std::vector<QRect> labelBoxes_;

    std::vector<std::string> arguments_;
    Profile profile_;
    ParseReport parseReport_; // of the last parse of profile_
    std::vector<analysis::ProfilePoint> statisticsLine_, nextStatisticsLine_;
    bool statisticsShown_ = false; // the tooltip and the climbs' page show statisticsLine_ in the current language
    MessageTable messages_;
    CaptionTexts captions_;
    view::ChartView view_;
    std::unique_ptr<DrawSource> draws_;
    std::string savedDocument_; // the text as last loaded or saved
    bool savedDiffers_ = false; // the pane's text at its mark is not savedDocument_
    ProfileReader reader_;
    analysis::RouteWatch routeWatch_; // of the route the map shows
    bool routeStale_ = true;          // the document changed while the map was hidden
    std::string currentFile_;         // the file that text came from; empty for the built-in document
    QString documentPath_;            // the path box text that belongs to the document shown
    FileStamp profileFileStamp_;      // that file at its last load or save; none before the first
    std::string lastFolder_;          // folder part of the path box when the folder list was last built
    int languageIndex_ = 0;
    std::vector<std::string> folderEntries_;
    std::vector<std::string> recent_; // absolute paths, newest first
    // The status bar's parts: the last parse's report, redone with every parse; the last
    // action's note (an import, a trace) and a recent stage found gone, both until the next
    // load or save.
    QString parseNote_;
    QString readOnlyNote_; // why the pane is read-only, while it is
    QString actionNote_;
    std::optional<std::string> goneStage_;
    std::string settingsPath_; // where the settings were read from, and are written to
    std::string demFolder_;    // the GPS import's terrain model, kept in the settings
    bool started_ = false;
};

// The handler runs under the default error handler, so that no error crosses the signal.
template <typename Sender, typename Signal, typename Handler>
void MainWindow::On(Sender* sender, Signal signal, Handler handler) {
    connect(sender, signal, this,
            [this, handler = std::move(handler)](auto&&... args) { RunHandler(this, [&] { handler(args...); }); });
}

} // namespace qex
