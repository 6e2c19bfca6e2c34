#include "app/main_window.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "app/about_box.h"
#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/find_bar.h"
#include "app/handler_guard.h"
#include "app/new_point_dialog.h"
#include "app/path_line_edit.h"
#include "app/up_down.h"
#include "edit/draw_source.h"
#include "edit/insert_point.h"
#include "edit/new_point.h"
#include "edit/randomize_sections.h"
#include "edit/rewrite_coordinates.h"
#include "io/language.h"
#include "io/path_text.h"
#include "io/stage_file.h"
#include "model/number_text.h"
#include "model/profile_parser.h"

namespace qex {

TForm1::TForm1(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent), arguments_(std::move(arguments)) {
    FormCreate();
    AboutBox = new TAboutBox(this);
    Form3 = new TForm3(this);
    Form3->OnOk = [this] { return NewPointOk(); };
    // The windows are made with the built-in texts, which a language replaces at start-up.
    ApplyTexts(BuiltInLanguage());
    WireEvents();
}

TForm1::~TForm1() = default;

template <typename Sender, typename Signal>
void TForm1::On(Sender* sender, Signal signal, std::function<void()> handler) {
    connect(sender, signal, this, [this, handler = std::move(handler)] { RunHandler(this, handler); });
}

template <typename Sender, typename Signal>
void TForm1::On(Sender* sender, Signal signal, std::function<void(int)> handler) {
    connect(sender, signal, this,
            [this, handler = std::move(handler)](int value) { RunHandler(this, [&] { handler(value); }); });
}

template <typename Sender, typename Signal>
void TForm1::On(Sender* sender, Signal signal, std::function<void(Qt::MouseButtons, int, int)> handler) {
    connect(sender, signal, this, [this, handler = std::move(handler)](Qt::MouseButtons held, int x, int y) {
        RunHandler(this, [&] { handler(held, x, y); });
    });
}

void TForm1::FormCreate() {
    CreateControls();
    savedDocument_ = std::string(Memo1->Document());
    Memo1->SetMark();
    UpdateTitle();
    Image1->SetBitmap(&view_.Image1());
    Panel2->installEventFilter(this);
}

void TForm1::WireEvents() {
    On(Memo1, &DocumentPane::DocumentChanged, [this] { Memo1Change(); });
    On(Image1, &ChartImage::MouseDown, [this](Qt::MouseButtons b, int x, int y) { Image1MouseDown(b, x, y); });
    On(Image1, &ChartImage::MouseMove, [this](Qt::MouseButtons b, int x, int y) { Image1MouseMove(b, x, y); });
    On(bt_newpoint, &QPushButton::clicked, [this] { bt_newpointClick(); });
    On(Button1, &QToolButton::clicked, [this] { Button1Click(); });
    On(Button2, &QToolButton::clicked, [this] { Button2Click(); });
    On(bt_saveas, &QToolButton::clicked, [this] { bt_saveasClick(); });
    On(SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    On(SpeedButton2, &QToolButton::clicked, [this] { SpeedButton2Click(); });
    On(SpeedButton3, &QToolButton::clicked, [this] { SpeedButton3Click(); });
    // Only the user's typing and choosing raise these; texts set by the program do not.
    On(FileComboBox->lineEdit(), &QLineEdit::textEdited, [this] { FileComboBoxChange(); });
    On(FileComboBox, &QComboBox::activated, [this](int index) {
        if (!static_cast<PathLineEdit*>(FileComboBox->lineEdit())->Finishing()) FileComboBoxSelect(index);
    });
    On(cb_lang, &QComboBox::activated, [this](int index) {
        cb_langChange(index);
        ShowParseReport(); // the status line and the statistics speak the new language at once
        UpdateStatistics();
    });
    On(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    On(bt_importgps, &QPushButton::clicked, [this] { bt_importgpsClick(); });
    On(bt_trace, &QPushButton::clicked, [this] { bt_traceClick(); });
    On(chk_slopecolours, &QCheckBox::toggled, [this] { chk_slopecoloursClick(); });
    WireChartEvents();
    On(bt_exportpicture, &QPushButton::clicked, [this] { bt_exportpictureClick(); });
    On(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    On(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    On(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    On(Edit5, &QLineEdit::textChanged, [this] { Edit5Change(); });
    On(SpeedButton4, &QToolButton::clicked, [this] { SpeedButton4Click(); });
    for (QLineEdit* field : {ed_cutx, ed_cuty, ed_StretchX, ed_StretchY, ed_YOffset}) {
        On(field, &QLineEdit::textChanged, [this] { Button8Click(); });
    }
    On(CheckBox1, &QCheckBox::toggled, [this] { CheckBox1Click(); });
    // Switching the checkpoints redraws at once; it reads and writes nothing.
    On(chk_showchk, &QCheckBox::toggled, [this] { DrawProfile(); });
    On(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, [this] { Button2Click(); });
    // Undo and redo of the document from anywhere in the window; a focused field keeps its own.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Z)}) {
        On(new QShortcut(keys, this), &QShortcut::activated, [this] { Memo1->Undo(); });
    }
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        On(new QShortcut(keys, this), &QShortcut::activated, [this] { Memo1->Redo(); });
    }
    On(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated,
       [this] { FindBar1->ShowFind(); });
    On(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, [this] { FindBar1->FindNext(); });
    On(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated,
       [this] { FindBar1->ShowGoToLine(); });
    On(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, [this] { SpeedButton1Click(); });
    WatchDrops();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (started_) return;
    started_ = true;
    RunHandler(this, [this] { FormShow(); });
    // With no stage loaded, the built-in document is parsed and drawn so that the chart and
    // the read-outs match the text shown.
    if (currentFile_.empty()) {
        ParseProfile();
        DrawProfile();
    }
}

void TForm1::FormShow() {
    draws_ = std::make_unique<RandomDraws>(RandomDraws::SeededFromClock());
    // The decimal point is fixed by the number rules themselves, whatever the locale says.
    profile_.CheckpointRouteLength.fill(0);
    ReadSettings();
    ApplyLanguage();
    if (auto stage = CommandLineStageArgument()) SetPathText(TextOfPath(*stage));
    view_.SetViewReady();
    documentPath_ = PathText();
    LoadProfile();
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    RunHandler(this, [&] { mayClose = MayReplaceDocument(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Settings that cannot be written are reported once; they never keep the window open.
    RunHandler(this, [this] { FormClose(); });
    event->accept();
}

void TForm1::FormClose() { WriteSettings(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel2 && event->type() == QEvent::Resize) {
        RunHandler(this, [this] { Panel2Resize(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Memo1Change() {
    ParseProfile();
    DrawProfile();
    UpdateTitle();
}

void TForm1::ParseProfile() {
    // Only what the edits since the last reading reached is read again.
    const std::string_view document = Memo1->Document();
    parseReport_ = reader_.Reread(profile_, document, Memo1->TakeChange().value_or(ChangedSpan{}));
    ShowParseReport();
    UpdateStatistics();
}

// The reading itself stays as it is; the user sees where and why it ended early.
void TForm1::ShowParseReport() {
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
    Memo1->MarkParseStop(report.stop);
    parseNote_ = lines.join(QStringLiteral("; "));
    ShowStatusLine();
}

void TForm1::ShowStatusLine() {
    QStringList parts;
    if (!parseNote_.isEmpty()) parts << parseNote_;
    if (goneStage_)
        parts << QString::fromStdString(messages_[MsgRecentStageGone])
                     .replace(QLatin1String("%1"), TextOfPath(*goneStage_));
    const QString text = parts.join(QStringLiteral("; "));
    if (ParseStatus->text() != text) ParseStatus->setText(text);
    if (ParseStatus->isHidden() != text.isEmpty()) ParseStatus->setVisible(!text.isEmpty());
}

void TForm1::DrawProfile() { ApplyReadouts(view_.DrawProfile(profile_, messages_, chk_showchk->isChecked())); }

void TForm1::DrawChartBackground() {
    ReadOverlayFields();
    view_.DrawChartBackground();
}

// A number field of the overlay whose text does not convert (yet, while it is being typed) is
// marked, with the conversion message as its tooltip, and the chart keeps its last good value.
void TForm1::ReadOverlayFields() {
    view::OverlaySettings& overlay = view_.Overlay();
    overlay.path = Edit5->text();
    const auto take = [](QLineEdit* field, QString& value, bool decimal) {
        const std::string typed = field->text().toStdString();
        std::string number = typed;
        if (decimal) std::replace(number.begin(), number.end(), ',', '.');
        std::string problem;
        try {
            if (decimal) {
                StrToFloat(number);
            } else {
                StrToInt(number);
            }
            value = QString::fromStdString(number);
        } catch (const Error& e) {
            problem = e.what();
            try {
                if (decimal) StrToFloat(typed); // the message quotes the text as typed
            } catch (const Error& asTyped) {
                problem = asTyped.what();
            }
        }
        field->setToolTip(QString::fromStdString(problem));
        field->setStyleSheet(problem.empty() ? QString() : QStringLiteral("QLineEdit { color: red; }"));
    };
    take(ed_cutx, overlay.cutX, false);
    take(ed_cuty, overlay.cutY, false);
    take(ed_StretchX, overlay.stretchX, true);
    take(ed_StretchY, overlay.stretchY, true);
    take(ed_YOffset, overlay.yOffset, false);
}

void TForm1::ApplyReadouts(const view::ProfileReadouts& readouts) {
    if (readouts.caretLine) Memo1->SetCaretToLine(*readouts.caretLine);
    const auto caption = [](QLabel* label, const std::optional<std::string>& text) {
        if (!text) return;
        label->setText(QString::fromStdString(*text));
        label->adjustSize();
    };
    caption(Label1, readouts.endAltitude);
    caption(Label2, readouts.totalDistance);
    caption(Label6, readouts.cursorAltitude);
    caption(Label7, readouts.cursorDistance);
    PlaceHints();
    PlaceNewPointButton();
    Image1->update();
}

// The button keeps its place unless a longer hint text of the language would run under it.
// The panel, and so the window, is never narrower than the hints at their own place and the
// button after them need; a range read-out that pushes them further right is let run over.
void TForm1::PlaceNewPointButton() {
    constexpr int gap = 8;
    const int hintEnd = std::max(Label5->geometry().right(), Label11->geometry().right()) + gap;
    bt_newpoint->move(std::max(778, hintEnd), bt_newpoint->y());
    const int designedHintEnd = 402 + std::max(Label5->width(), Label11->width()) + gap;
    Panel1->setMinimumWidth(std::max(778, designedHintEnd) + bt_newpoint->width() + gap + Panel1->frameWidth());
}

void TForm1::Panel2Resize() {
    Image1->setGeometry(Panel2->contentsRect());
    ReadOverlayFields();
    ApplyReadouts(view_.Resize(profile_, messages_, Image1->width(), Image1->height(), chk_showchk->isChecked()));
}

// Both tests look at the held buttons, not at the one that caused the event: with both held,
// the cursor moves before the insertion.
void TForm1::Image1MouseDown(Qt::MouseButtons held, int x, int y) {
    if (held & (Qt::LeftButton | Qt::RightButton)) view_.ClearRange(); // a plain click ends the range read-out
    if (held.testFlag(Qt::LeftButton)) {
        view_.SetCursorX(x);
        DrawProfile(); // the caret stays on a press
    }
    if (held.testFlag(Qt::RightButton)) InsertPointAt(x, y);
}

// A left drag reads the profile: the read-outs follow the pointer and the caret goes to the
// line of the section under it.
void TForm1::Image1MouseMove(Qt::MouseButtons held, int x, int) {
    if (!held.testFlag(Qt::LeftButton)) return;
    view_.SetCursorX(x);
    ApplyReadouts(view_.DrawProfile(profile_, messages_, chk_showchk->isChecked(), true));
    Memo1->setFocus();
}

void TForm1::ApplyEdit(const EditResult& result) {
    if (result.message) Prompts.message(this, *result.message);
    // A changed text is parsed and drawn by the change event; the same text once more would
    // give the same picture.
    const bool changed = result.document && Memo1->ReplaceDocument(*result.document);
    if (result.parseAndRedraw && !changed) {
        ParseProfile();
        DrawProfile();
    }
}

void TForm1::bt_newpointClick() {
    DrawProfile();
    Form3->ed_height->setText(QString::fromStdString(FloatToStr(profile_.Cumulative.EndAltitude)));
    if (!Form3->ed_distance->text().isEmpty()) {
        Form3->ed_distance->setText(QString::fromStdString(FloatToStr(profile_.Cumulative.TotalDistance)));
    }
    Form3->exec();
}

// The dialog stays open on an error or a message, with the field at fault focused.
bool TForm1::NewPointOk() {
    const NewPointFields fields{Form3->ed_distance->text().toStdString(), Form3->ed_height->text().toStdString(),
                                Form3->ed_slope->text().toStdString()};
    try {
        const EditResult result = InsertNewPoint(Memo1->Document(), profile_, messages_, fields);
        if (result.message) {
            Prompts.message(Form3, *result.message);
            (fields.distance.empty() ? Form3->ed_height : Form3->ed_distance)->setFocus();
            return false;
        }
        ApplyEdit(result);
        return true;
    } catch (const NewPointError& e) {
        ShowErrorBox(Form3, e.what());
        QLineEdit* const at[] = {Form3->ed_distance, Form3->ed_height, Form3->ed_slope};
        at[static_cast<int>(e.field)]->setFocus();
        return false;
    }
}

void TForm1::Button5Click() {
    const QRect area = screen()->availableGeometry();
    AboutBox->move(area.center() - AboutBox->rect().center());
    AboutBox->exec();
}

void TForm1::Button3Click() {
    ApplyEdit(ShiftStage(Memo1->Document(), messages_, Edit2->text().toStdString(), Edit3->text().toStdString()));
}

void TForm1::Button4Click() { ApplyEdit(ScaleStage(Memo1->Document(), messages_, Edit4->text().toStdString())); }

void TForm1::Button6Click() { RandomizeSections(); }

void TForm1::RandomizeSections() {
    const TextSelection selection{Memo1->SelectionStartByte(), Memo1->SelectionLength()};
    ApplyEdit(qex::RandomizeSections(Memo1->Document(), messages_, selection, ed_sections->text().toStdString(),
                                     ed_random->text().toStdString(), *draws_));
}

void TForm1::Edit5Change() {
    if (!IsExistingFile(PathOf(Edit5->text()))) return;
    DrawChartBackground();
    DrawProfile();
}

void TForm1::SpeedButton4Click() {
    // The formats the overlay loader reads, and no others.
    const QString filter =
        QString::fromStdString(messages_[MsgPictureFilter]) + QStringLiteral(" (*.bmp *.png *.jpg *.jpeg)");
    const std::optional<QString> picture = Prompts.openPicture(this, Edit5->text(), filter);
    if (!picture) return;
    // The field's change handler runs here, not inside the field's signal, so that a picture
    // the loader refuses ends this click with one error box.
    if (Edit5->text() != *picture) {
        {
            const QSignalBlocker quiet(Edit5);
            Edit5->setText(*picture);
        }
        Edit5Change();
    }
    DrawChartBackground();
    DrawProfile();
}

void TForm1::Button8Click() {
    DrawChartBackground();
    DrawProfile();
}

void TForm1::CheckBox1Click() {
    view_.Overlay().enabled = !view_.Overlay().enabled;
    Button8Click();
}

} // namespace qex
