/*
 * Lays out the page's buttons, boxes and lists and turns what the user does with them into the
 * page's signals; the work behind a button is left to whoever listens. State comes in through the
 * Set methods and is read back through the getters, with the widgets themselves as its only store.
 * To keep program-set values from coming back as signals, the path box is heard only through
 * signals of user input, and the language and option setters block signals while they write. A
 * pick from the folder list leaves as an index, one from the recent menu as the path.
 */
#include "app/general_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "app/named_widget.h"
#include "app/path_line_edit.h"
#include "io/path_text.h"

namespace qex {
namespace {

QToolButton* MakeToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = Named<QToolButton>(parent, name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// The buddy takes the focus when the label's shortcut letter is pressed, so the widget has to
// exist before its label is made.
QLabel* MakeLabel(QWidget* parent, const char* name, QWidget* buddy) {
    auto* label = Named<QLabel>(parent, name);
    label->setBuddy(buddy);
    return label;
}

// The stretch at the end takes the spare width and keeps the widgets together at the left. Pass
// false when the caller adds a widget that should take that width itself, as the path row does.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    if (stretch) row->addStretch(1);
    return row;
}

} // namespace

GeneralPage::GeneralPage(QWidget* parent) : QWidget(parent) {
    setObjectName("generalPage");
    loadButton_ = MakeToolButton(this, "loadButton", QStyle::SP_DialogOpenButton);
    // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
    recentMenu_ = new QMenu(loadButton_);
    recentMenu_->setObjectName("recentMenu");
    recentMenu_->setEnabled(false); // until a stage is loaded or saved
    loadButton_->setMenu(recentMenu_);
    loadButton_->setPopupMode(QToolButton::MenuButtonPopup); // a click still loads; the arrow opens the list
    saveButton_ = MakeToolButton(this, "saveButton", QStyle::SP_DialogSaveButton);
    saveAsButton_ = MakeToolButton(this, "saveAsButton", QStyle::SP_DialogSaveButton);
    importGpsButton_ = Named<QPushButton>(this, "importGpsButton");
    exportPictureButton_ = Named<QPushButton>(this, "exportPictureButton");

    auto* openStageButton = MakeToolButton(this, "openStageButton", QStyle::SP_DirOpenIcon);
    auto* nextStageButton = new QToolButton(this);
    nextStageButton->setObjectName("nextStageButton");
    auto* previousStageButton = new QToolButton(this);
    previousStageButton->setObjectName("previousStageButton");
    pathBox_ = new QComboBox(this);
    pathBox_->setObjectName("pathBox");
    pathBox_->setEditable(true);
    // The line edit goes in before completer() is used: the completer belongs to the line edit, so
    // an edit put in later would lose the case setting. The activated handler below also relies on
    // this being a PathLineEdit.
    pathBox_->setLineEdit(new PathLineEdit(pathBox_));
    // Paths differ by case here, so completion and the combo box's own matching heed it.
    pathBox_->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // Enter must not add the typed text as an entry, or the indexes sent with PathChosen would no
    // longer match the entries given to SetFolderList.
    pathBox_->setInsertPolicy(QComboBox::NoInsert);
    pathBox_->setMaxVisibleItems(40);
    // The width asked for comes from the 20 characters set below and not from the longest path in
    // the list, so a deep folder cannot widen the page.
    pathBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pathBox_->setMinimumContentsLength(20);
    pathBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* stageLabel = MakeLabel(this, "stageLabel", pathBox_);

    showCheckpointsBox_ = Named<QCheckBox>(this, "showCheckpointsBox");
    slopeColoursBox_ = Named<QCheckBox>(this, "slopeColoursBox");
    fitChartBox_ = Named<QCheckBox>(this, "fitChartBox");

    languageBox_ = new QComboBox(this);
    languageBox_->setObjectName("languageBox");
    languageBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* languageLabel = MakeLabel(this, "languageLabel", languageBox_);
    auto* aboutButton = Named<QPushButton>(this, "aboutButton");

    auto* pathRow = Row({stageLabel, openStageButton, nextStageButton, previousStageButton}, false);
    pathRow->addWidget(pathBox_, 1);
    auto* languageRow = Row({languageLabel, languageBox_});
    languageRow->addWidget(aboutButton);

    auto* page = new QVBoxLayout(this);
    page->addLayout(Row({loadButton_, saveButton_, saveAsButton_}));
    page->addLayout(Row({importGpsButton_, exportPictureButton_}));
    page->addLayout(pathRow);
    auto* options = new QVBoxLayout;
    options->setSpacing(2);
    for (QCheckBox* box : {showCheckpointsBox_, slopeColoursBox_, fitChartBox_}) options->addWidget(box);
    page->addLayout(options);
    page->addStretch(1);
    page->addLayout(languageRow);

    // Only the user's typing and choosing raise these; texts set by the program do not.
    connect(loadButton_, &QToolButton::clicked, this, &GeneralPage::LoadClicked);
    connect(saveButton_, &QToolButton::clicked, this, &GeneralPage::SaveClicked);
    connect(saveAsButton_, &QToolButton::clicked, this, &GeneralPage::SaveAsClicked);
    connect(openStageButton, &QToolButton::clicked, this, &GeneralPage::OpenStageClicked);
    connect(nextStageButton, &QToolButton::clicked, this, [this] { emit StepClicked(+1); });
    connect(previousStageButton, &QToolButton::clicked, this, [this] { emit StepClicked(-1); });
    connect(pathBox_->lineEdit(), &QLineEdit::textEdited, this, &GeneralPage::PathEdited);
    // QComboBox can raise activated from its edit line as well as from a pick in the list; while
    // the line edit reports Finishing(), the signal is not passed on as a choice.
    connect(pathBox_, &QComboBox::activated, this, [this](int index) {
        if (!static_cast<PathLineEdit*>(pathBox_->lineEdit())->Finishing()) emit PathChosen(index);
    });
    connect(languageBox_, &QComboBox::activated, this, &GeneralPage::LanguageChosen);
    connect(showCheckpointsBox_, &QCheckBox::toggled, this, &GeneralPage::ShowCheckpointsToggled);
    connect(slopeColoursBox_, &QCheckBox::toggled, this, &GeneralPage::SlopeColoursToggled);
    connect(fitChartBox_, &QCheckBox::toggled, this, &GeneralPage::FitChartToggled);
    connect(importGpsButton_, &QPushButton::clicked, this, &GeneralPage::ImportGpsClicked);
    connect(exportPictureButton_, &QPushButton::clicked, this, &GeneralPage::ExportPictureClicked);
    connect(aboutButton, &QPushButton::clicked, this, &GeneralPage::AboutClicked);
}

QString GeneralPage::PathText() const { return pathBox_->currentText(); }

// The window listens only to textEdited and activated, which program-set texts do not raise.
void GeneralPage::SetPathText(const QString& text) { pathBox_->setEditText(text); }

// Clearing the box and setting its index both rewrite the edit line, so text, caret and selection
// are saved first and put back at the end. An index of -1 selects no entry.
void GeneralPage::SetFolderList(const std::vector<std::string>& entries, int selected) {
    QLineEdit* edit = pathBox_->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = static_cast<int>(edit->selectedText().size());
    pathBox_->clear();
    for (const std::string& entry : entries) pathBox_->addItem(TextOfPath(entry));
    pathBox_->setCurrentIndex(selected);
    // The list never changes what the path box says, nor where the user is typing in it.
    if (edit->text() != text) pathBox_->setEditText(text);
    if (selectionLength > 0) {
        // setSelection leaves the caret at the far end of the span it is given, so a selection
        // made leftwards needs a negative length. With start 3, length 4 and the caret at 3, the
        // call is setSelection(7, -4), which selects 3 to 7 and ends at 3.
        const bool caretAtStart = cursor == selectionStart;
        edit->setSelection(caretAtStart ? selectionStart + selectionLength : selectionStart,
                           caretAtStart ? -selectionLength : selectionLength);
    } else {
        edit->setCursorPosition(cursor);
    }
}

int GeneralPage::FolderListIndex() const { return pathBox_->currentIndex(); }

// Unlike SetFolderList, this lets the chosen entry's text replace what the path box says.
void GeneralPage::SetFolderListIndex(int index) { pathBox_->setCurrentIndex(index); }

void GeneralPage::SetRecentStages(const std::vector<std::string>& paths) {
    // clear() also deletes the actions the menu owns, and their connections go with them.
    recentMenu_->clear();
    for (const std::string& path : paths) {
        QString caption = TextOfPath(path);
        caption.replace(QLatin1Char('&'), QLatin1String("&&")); // a path's "&" is no shortcut mark
        QAction* action = recentMenu_->addAction(caption);
        // The data keeps the path as plain text, since the caption may have its "&" doubled.
        action->setData(TextOfPath(path));
        // The path is captured by copy because the click comes long after the caller's vector may
        // be gone.
        connect(action, &QAction::triggered, this, [this, path] { emit RecentChosen(path); });
    }
    recentMenu_->setEnabled(!paths.empty());
}

void GeneralPage::SetLanguages(const std::vector<std::string>& names, int selected) {
    // clear and addItem can move the current index on the way to selected; the blocker hides these
    // steps until the method ends.
    const QSignalBlocker quiet(languageBox_);
    languageBox_->clear();
    for (const std::string& name : names) languageBox_->addItem(QString::fromStdString(name));
    languageBox_->setCurrentIndex(selected);
}

bool GeneralPage::ShowCheckpoints() const { return showCheckpointsBox_->isChecked(); }
bool GeneralPage::SlopeColours() const { return slopeColoursBox_->isChecked(); }
bool GeneralPage::FitChart() const { return fitChartBox_->isChecked(); }

void GeneralPage::SetOptions(bool showCheckpoints, bool slopeColours, bool fitChart) {
    // setChecked raises toggled, which the page forwards. Without the blockers a listener could
    // read the options while the later boxes still hold their old values.
    const QSignalBlocker a(showCheckpointsBox_), b(slopeColoursBox_), c(fitChartBox_);
    showCheckpointsBox_->setChecked(showCheckpoints);
    slopeColoursBox_->setChecked(slopeColours);
    fitChartBox_->setChecked(fitChart);
}

} // namespace qex
