#include "app/main_window.h"

#include <utility>

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/about_box.h"
#include "app/chart_image.h"
#include "app/climbs_page.h"
#include "app/document_pane.h"
#include "app/find_bar.h"
#include "app/general_page.h"
#include "app/handler_guard.h"
#include "app/long_line_bar.h"
#include "app/map_page.h"
#include "app/new_point_dialog.h"
#include "app/overlay_page.h"
#include "app/readout_panel.h"
#include "app/stage_page.h"
#include "analysis/chart_design.h"
#include "edit/draw_source.h"
#include "edit/new_point.h"
#include "edit/randomize_sections.h"
#include "edit/rewrite_coordinates.h"
#include "io/language.h"
#include "io/path_text.h"
#include "io/stage_file.h"
#include "model/default_document.h"
#include "model/number_text.h"

namespace qex {
namespace {

// The smallest chart stays tall enough to read and to click a point into (1600 m above the
// zero line at the designed scale); the text pane shows the start of the section lines.
constexpr int kMinimumChartHeight = 240; // [px]
constexpr int kMinimumPaneWidth = 300;   // [px]

} // namespace

MainWindow::MainWindow(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)) {
    setObjectName("mainWindow");
    setWindowIcon(ProgramIcon());
    CreateLayout();
    savedDocument_ = std::string(pane_->Document());
    pane_->SetMark();
    UpdateTitle();
    chart_->SetBitmap(&view_.Image1());
    chart_->SetDesignedToBitmap([this](QPointF designed) {
        const int height = view_.Image1().height();
        const analysis::ChartDesign design{height};
        const analysis::PlotScale plot = view_.Scale().Plot(height);
        return QPointF(plot.X(design.Km(designed.x())), plot.Y(design.Metres(designed.y())));
    });
    // The windows are made with the built-in texts, which a language replaces at start-up.
    ApplyLanguage();
    WireEvents();
    resize(1065, 757);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateLayout() {
    pane_ = new DocumentPane;
    pane_->setObjectName("documentPane");
    pane_->setMinimumWidth(kMinimumPaneWidth);
    pane_->LoadDocument(kDefaultDocument);
    findBar_ = new FindBar(pane_, nullptr);
    longLineBar_ = new LongLineBar;
    auto* textColumn = new QWidget;
    textColumn->setObjectName("textColumn");
    auto* text = new QVBoxLayout(textColumn);
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(0);
    text->addWidget(longLineBar_);
    text->addWidget(pane_, 1);
    text->addWidget(findBar_);

    auto* pages = new QTabWidget;
    pages->setObjectName("pages");
    generalPage_ = new GeneralPage;
    stagePage_ = new StagePage;
    overlayPage_ = new OverlayPage;
    mapPage_ = new MapPage;
    climbsPage_ = new ClimbsPage;
    pages->addTab(generalPage_, QString());
    pages->addTab(stagePage_, QString());
    pages->addTab(overlayPage_, QString());
    pages->addTab(mapPage_, QString());
    pages->addTab(climbsPage_, QString());

    // The text pane and the pages share the width; the chart takes every height they leave.
    auto* top = new QSplitter(Qt::Horizontal);
    top->setObjectName("topSplitter");
    top->addWidget(textColumn);
    top->addWidget(pages);
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 0);
    top->setChildrenCollapsible(false);

    readouts_ = new ReadoutPanel;
    chart_ = new ChartImage;
    chart_->setObjectName("chart");
    chart_->setMinimumHeight(kMinimumChartHeight);
    chart_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* chartArea = new QWidget;
    chartArea->setObjectName("chartArea");
    auto* chartColumn = new QVBoxLayout(chartArea);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    chartColumn->setSpacing(0);
    chartColumn->addWidget(readouts_);
    chartColumn->addWidget(chart_, 1);

    auto* stack = new QSplitter(Qt::Vertical);
    stack->setObjectName("mainSplitter");
    stack->addWidget(top);
    stack->addWidget(chartArea);
    stack->setStretchFactor(0, 0);
    stack->setStretchFactor(1, 1);
    stack->setChildrenCollapsible(false);
    setCentralWidget(stack);

    // The stage's reports in full: the label wraps rather than cut a long message.
    statusText_ = new QLabel;
    statusText_->setObjectName("statusText");
    statusText_->setWordWrap(true);
    statusText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(statusText_, 1);
    statusBar()->setSizeGripEnabled(true);

    aboutBox_ = new AboutBox(this);
    newPointDialog_ = new NewPointDialog(this);
}

void MainWindow::WireEvents() {
    On(pane_, &DocumentPane::DocumentChanged, [this] { DocumentChanged(); });
    On(chart_, &ChartImage::Resized, [this] { ChartResized(); });
    On(chart_, &ChartImage::MouseDown, [this](Qt::MouseButtons b, int x, int y) { ChartPressed(b, x, y); });
    On(chart_, &ChartImage::MouseMove, [this](Qt::MouseButtons b, int x, int y) { ChartDragged(b, x, y); });
    On(readouts_, &ReadoutPanel::NewPointClicked, [this] { NewPointClicked(); });
    newPointDialog_->OnOk = [this](const NewPointFields& fields) { return NewPointOk(fields); };
    WireFileEvents();
    On(generalPage_, &GeneralPage::LanguageChosen, [this](int index) { LanguageChosen(index); });
    On(generalPage_, &GeneralPage::AboutClicked, [this] { AboutClicked(); });
    On(generalPage_, &GeneralPage::ImportGpsClicked, [this] { ImportGpsClicked(); });
    On(generalPage_, &GeneralPage::ExportPictureClicked, [this] { ExportPictureClicked(); });
    On(generalPage_, &GeneralPage::SlopeColoursToggled, [this] {
        view_.SetSlopeColours(generalPage_->SlopeColours());
        UpdateChartTitle();
        DrawProfile();
    });
    // Switching the checkpoints redraws at once; it reads and writes nothing.
    On(generalPage_, &GeneralPage::ShowCheckpointsToggled, [this] { DrawProfile(); });
    WireChartEvents();
    On(stagePage_, &StagePage::ShiftClicked, [this](const QString& x, const QString& y) { ShiftClicked(x, y); });
    On(stagePage_, &StagePage::ScaleClicked, [this](const QString& factor) { ScaleClicked(factor); });
    On(stagePage_, &StagePage::MultiplyClicked,
       [this](const QString& sections, const QString& spread) { MultiplyClicked(sections, spread); });
    On(overlayPage_, &OverlayPage::PathEdited, [this] { OverlayPathEdited(); });
    On(overlayPage_, &OverlayPage::ChoosePictureClicked, [this] { ChoosePictureClicked(); });
    On(overlayPage_, &OverlayPage::FieldsChanged, [this] { OverlayChanged(); });
    On(overlayPage_, &OverlayPage::DrawPictureToggled, [this] {
        view_.Overlay().enabled = overlayPage_->DrawPicture();
        OverlayChanged();
    });
    On(overlayPage_, &OverlayPage::TraceClicked, [this] { TraceClicked(); });
    On(overlayPage_, &OverlayPage::CalibrateClicked, [this] { CalibrateClicked(); });
    On(longLineBar_, &LongLineBar::BreakClicked, [this] { BreakLongLinesClicked(); });
    WireMapEvents();
    On(climbsPage_, &ClimbsPage::ClimbChosen, [this](double startKm, double endKm) { ShowClimb(startKm, endKm); });

    const auto shortcut = [this](const QKeySequence& keys, auto handler) {
        On(new QShortcut(keys, this), &QShortcut::activated, std::move(handler));
    };
    shortcut(QKeySequence::Save, [this] { SaveClicked(); });
    shortcut(QKeySequence::Open, [this] { OpenStageClicked(); });
    // Undo and redo of the document from anywhere in the window; a focused field keeps its own.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { pane_->Undo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { pane_->Redo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { pane_->Redo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { findBar_->ShowFind(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] { findBar_->FindNext(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { findBar_->ShowGoToLine(); });
    WatchDrops();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (started_) return;
    started_ = true;
    RunHandler(this, [this] { Start(); });
    // With no stage loaded, the built-in document is parsed and drawn so that the chart and
    // the read-outs match the text shown.
    if (currentFile_.empty()) {
        ParseProfile();
        DrawProfile();
    }
}

// The start-up: settings, language, a stage named on the command line, then its load.
void MainWindow::Start() {
    draws_ = std::make_unique<RandomDraws>(RandomDraws::SeededFromClock());
    // The decimal point is fixed by the number rules themselves, whatever the locale says.
    profile_.CheckpointRouteLength.fill(0);
    const WindowBounds bounds = ReadSettings();
    ApplyLanguage();
    PlaceWindow(bounds);
    if (auto stage = CommandLineStage(arguments_)) generalPage_->SetPathText(TextOfPath(*stage));
    view_.SetViewReady();
    documentPath_ = generalPage_->PathText();
    LoadProfile();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    RunHandler(this, [&] { mayClose = MayReplaceDocument(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Settings that cannot be written are reported once; they never keep the window open.
    RunHandler(this, [this] { WriteSettings(); });
    event->accept();
}

void MainWindow::DocumentChanged() {
    ParseProfile();
    DrawProfile();
    UpdateTitle();
}

void MainWindow::ParseProfile() {
    // Only what the edits since the last reading reached is read again.
    const std::string_view document = pane_->Document();
    const std::optional<ChangedSpan> change = pane_->TakeChange();
    parseReport_ = reader_.Reread(profile_, document, change.value_or(ChangedSpan{}));
    UpdateRouteMap(document, change);
    ShowParseReport();
    UpdateStatistics();
    UpdateChartTitle();
}

// The reading itself stays as it is; the user sees where and why it ended early.
void MainWindow::ShowParseReport() {
    const ParseReport& report = parseReport_;
    QStringList lines;
    if (report.stop) {
        lines << QString::fromStdString(
            WithValues(messages_[MsgParseStopped], {std::to_string(report.stop->line + 1), report.stop->value}));
    }
    if (report.skippedSections > 0) {
        lines << QString::fromStdString(WithValues(CountForm(messages_[MsgSectionsSkipped], report.skippedSections),
                                                   {std::to_string(report.skippedSections), {}}));
    }
    if (report.skippedCheckpoints > 0) {
        lines << QString::fromStdString(
            WithValues(CountForm(messages_[MsgCheckpointsSkipped], report.skippedCheckpoints),
                       {std::to_string(report.skippedCheckpoints), {}}));
    }
    pane_->MarkParseStop(report.stop);
    parseNote_ = lines.join(QStringLiteral("; "));
    ShowStatus();
}

void MainWindow::ShowStatus() {
    QStringList parts;
    if (!parseNote_.isEmpty()) parts << parseNote_;
    if (!actionNote_.isEmpty()) parts << actionNote_;
    if (goneStage_)
        parts << QString::fromStdString(messages_[MsgRecentStageGone])
                     .replace(QLatin1String("%1"), TextOfPath(*goneStage_));
    const QString text = parts.join(QStringLiteral("; "));
    if (statusText_->text() != text) statusText_->setText(text);
}

void MainWindow::SetActionNote(const QString& note) {
    actionNote_ = note;
    ShowStatus();
}

void MainWindow::DrawProfile() {
    const view::ProfileReadouts readouts = view_.DrawProfile(profile_, messages_, generalPage_->ShowCheckpoints());
    readouts_->Show(readouts);
    chart_->update(view_.ChangedArea()); // a keystroke that moves nothing paints nothing
    ShowMapCursor();
}

void MainWindow::DrawChartBackground() {
    ReadOverlayFields();
    view_.DrawChartBackground();
}

void MainWindow::ReadOverlayFields() {
    overlayPage_->ReadInto(view_.Overlay());
    overlayPage_->SetPictureLoaded(IsExistingFile(PathOf(overlayPage_->PicturePath())));
}

void MainWindow::ChartResized() {
    ReadOverlayFields();
    readouts_->Show(view_.Resize(profile_, messages_, chart_->width(), chart_->height(),
                                 generalPage_->ShowCheckpoints()));
    chart_->update();
    ShowMapCursor();
}

// Both tests look at the held buttons, not at the one that caused the event: with both held,
// the cursor moves before the insertion.
void MainWindow::ChartPressed(Qt::MouseButtons held, int x, int y) {
    if (held & (Qt::LeftButton | Qt::RightButton)) view_.ClearRange(); // a plain click ends the range read-out
    if (held.testFlag(Qt::LeftButton)) {
        view_.SetCursorX(x);
        DrawProfile(); // the caret stays on a press
    }
    if (held.testFlag(Qt::RightButton)) InsertPointAt(x, y);
}

// A left drag reads the profile: the read-outs follow the pointer and the caret goes to the
// line of the section under it.
void MainWindow::ChartDragged(Qt::MouseButtons held, int x, int) {
    if (!held.testFlag(Qt::LeftButton)) return;
    view_.SetCursorX(x);
    const view::ProfileReadouts readouts =
        view_.DrawProfile(profile_, messages_, generalPage_->ShowCheckpoints(), true);
    if (readouts.caretLine) pane_->SetCaretToLine(*readouts.caretLine);
    readouts_->Show(readouts);
    chart_->update(view_.ChangedArea());
    ShowMapCursor();
    pane_->setFocus();
}

void MainWindow::ApplyEdit(const EditResult& result) {
    if (result.message) Prompts.message(this, *result.message);
    if (result.document && pane_->isReadOnly()) {
        // The text with its over-long line takes no edit; the bar above it offers the break.
        throw Error(readOnlyNote_.toStdString());
    }
    // A changed text is parsed and drawn by the change event; the same text once more would
    // give the same picture.
    const bool changed = result.document && pane_->ReplaceDocument(*result.document);
    if (result.parseAndRedraw && !changed) {
        ParseProfile();
        DrawProfile();
    }
}

void MainWindow::NewPointClicked() {
    DrawProfile();
    newPointDialog_->ShowEnd(QString::fromStdString(FloatToStr(profile_.Cumulative.TotalDistance)),
                             QString::fromStdString(FloatToStr(profile_.Cumulative.EndAltitude)));
    newPointDialog_->exec();
}

// The dialog stays open on an error or a message, with the field at fault focused.
bool MainWindow::NewPointOk(const NewPointFields& fields) {
    try {
        const EditResult result = InsertNewPoint(pane_->Document(), profile_, messages_, fields);
        if (result.message) {
            Prompts.message(newPointDialog_, *result.message);
            newPointDialog_->FocusField(fields.distance.empty() ? NewPointField::Height : NewPointField::Distance);
            return false;
        }
        ApplyEdit(result);
        return true;
    } catch (const NewPointError& e) {
        ShowErrorBox(newPointDialog_, e.what());
        newPointDialog_->FocusField(e.field);
        return false;
    }
}

void MainWindow::AboutClicked() {
    const QRect area = screen()->availableGeometry();
    aboutBox_->adjustSize();
    aboutBox_->move(area.center() - aboutBox_->rect().center());
    aboutBox_->exec();
}

void MainWindow::ShiftClicked(const QString& x, const QString& y) {
    ApplyEdit(ShiftStage(pane_->Document(), messages_, x.toStdString(), y.toStdString()));
}

void MainWindow::ScaleClicked(const QString& factor) {
    ApplyEdit(ScaleStage(pane_->Document(), messages_, factor.toStdString()));
}

void MainWindow::MultiplyClicked(const QString& sections, const QString& spread) {
    const TextSelection selection{pane_->SelectionStartByte(), pane_->SelectionLength()};
    ApplyEdit(RandomizeSections(pane_->Document(), messages_, selection, sections.toStdString(),
                                spread.toStdString(), *draws_));
}

// While the path being typed names no file, the background keeps its last picture.
void MainWindow::OverlayPathEdited() {
    const bool found = IsExistingFile(PathOf(overlayPage_->PicturePath()));
    overlayPage_->SetPictureLoaded(found);
    if (!found) return;
    DrawChartBackground();
    DrawProfile();
}

void MainWindow::ChoosePictureClicked() {
    // The formats the overlay loader reads, and no others.
    const QString filter =
        QString::fromStdString(messages_[MsgPictureFilter]) + QStringLiteral(" (*.bmp *.png *.jpg *.jpeg)");
    const std::optional<QString> picture = Prompts.openPicture(this, overlayPage_->PicturePath(), filter);
    if (!picture) return;
    OverlayPictureDropped(*picture);
}

// The path is set without its change handler, so that a picture the loader refuses ends the
// action with one error box.
void MainWindow::OverlayPictureDropped(const QString& path) {
    overlayPage_->SetPicturePath(path);
    DrawChartBackground();
    DrawProfile();
}

void MainWindow::OverlayChanged() {
    DrawChartBackground();
    DrawProfile();
}

} // namespace qex
