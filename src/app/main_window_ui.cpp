// The main window's controls at their designed places.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/find_bar.h"
#include "app/form_style.h"
#include "app/main_window.h"
#include "app/path_line_edit.h"
#include "app/up_down.h"
#include "model/default_document.h"

namespace qex {
namespace {

// The smallest window keeps a chart tall enough to read and to click a point into, and a
// text pane wide enough to show the start of the section lines; the read-out panel keeps
// room for its hints and button in the language of the moment (PlaceNewPointButton).
constexpr int kMinimumChartHeight = 240; // [px] 1600 m above the zero line at the designed scale
constexpr int kMinimumPaneWidth = 300;   // [px]

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// The place is in the parent's own coordinates, and SP_CustomBase serves as the sign for "no
// icon", as the "+" and "-" buttons pass it.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QString& text, QStyle::StandardPixmap icon,
                             QRect place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setText(text);
    if (icon != QStyle::SP_CustomBase) {
        button->setIcon(parent->style()->standardIcon(icon));
        button->setIconSize(QSize(16, 16));
    }
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon); // a button without a caption shows its picture alone
    button->setGeometry(place);
    return button;
}

// ApplyTexts finds a control by its object name. A name that no longer matches the language key
// leaves the button with the text given here, which is often empty.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

// The text is a starting value and not a caption: SetCaption handles labels, buttons and group
// boxes, so a change of language leaves the field's content alone.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setGeometry(place);
    return field;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect place) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(place);
    return group;
}

// The page is made without a parent because addTab gives it to the tab widget, which then owns it.
// The order of the calls is the order of the tabs.
QWidget* MakePage(QTabWidget* pages, const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

} // namespace

// Builds the window from the outside in, since each control needs its parent first. The page
// functions need PageControl1 and CreateReadoutPanel needs Panel1. Most captions stay empty here
// and are filled in by ApplyTexts.
void TForm1::CreateControls() {
    setObjectName("Form1");
    setFont(FormFont());
    setWindowIcon(ProgramIcon());
    resize(1065, 757);

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    auto* stack = new QVBoxLayout(client);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    Panel3 = MakePanel(client, "Panel3");
    // This panel and Panel1 have fixed heights, so the chart panel takes up all change in the
    // window's height. At the designed 757 px it gets 757 - 305 - 50 = 402 px.
    Panel3->setFixedHeight(305);
    auto* top = new QHBoxLayout(Panel3);
    top->setContentsMargins(1, 1, 1, 1);
    top->setSpacing(0);
    auto* textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(0);
    Memo1 = new DocumentPane(Panel3);
    Memo1->setObjectName("Memo1");
    Memo1->setMinimumWidth(kMinimumPaneWidth);
    // LoadProfile returns without touching the pane when no stage can be read, so this text is
    // what stays in it after a failed first load.
    Memo1->LoadDocument(kDefaultDocument);
    // The find bar is given the pane it works on, so Memo1 has to exist by now.
    FindBar1 = new FindBar(Memo1, Panel3);
    textColumn->addWidget(Memo1, 1);
    textColumn->addWidget(FindBar1, 0);
    PageControl1 = new QTabWidget(Panel3);
    PageControl1->setObjectName("PageControl1");
    // With the pages fixed, the text column takes the remaining width: 1065 - 2 - 637 = 426 px at
    // the designed size. Its minimum of 300 px keeps the whole panel at 939 px or more.
    PageControl1->setFixedWidth(637);
    top->addLayout(textColumn, 1);
    top->addWidget(PageControl1, 0);

    CreateGeneralPage();
    CreateStagePage();
    CreateOverlayPage();
    PageControl1->setCurrentIndex(0);

    Panel1 = MakePanel(client, "Panel1");
    Panel1->setFixedHeight(50);
    CreateReadoutPanel();

    Panel2 = MakePanel(client, "Panel2");
    // The frame is added on both sides so that the chart itself keeps its minimum: 240 + 2 * 1 =
    // 242 px.
    Panel2->setMinimumHeight(kMinimumChartHeight + 2 * Panel2->frameWidth());
    Image1 = new ChartImage(Panel2);
    Image1->setObjectName("Image1");

    // The widgets stand from top to bottom in the order they are added, and the stretch of 1 marks
    // Panel2 as the one that grows.
    stack->addWidget(Panel3);
    stack->addWidget(Panel1);
    stack->addWidget(Panel2, 1);
    ParseStatus = new QLabel(client);
    ParseStatus->setObjectName("ParseStatus");
    ParseStatus->setContentsMargins(6, 2, 6, 2);
    ParseStatus->setStyleSheet(QStringLiteral("color: #a00000;"));
    // A hidden widget takes no room in the layout. Once shown, the line takes its height from the
    // chart panel, as the two panels above are fixed.
    ParseStatus->hide();
    stack->addWidget(ParseStatus);
}

// The places are in pixels within the page, and no layout moves them, so a control that grows can
// cover its neighbour.
void TForm1::CreateGeneralPage() {
    TabSheet1 = MakePage(PageControl1, "TabSheet1", QString());
    Button1 = MakeSpeedButton(TabSheet1, "Button1", QString(), QStyle::SP_DialogOpenButton, {17, 16, 97, 25});
    // SetRecentStages clears and refills this same menu, so it has to exist before the settings
    // are read or a stage is loaded.
    RecentMenu = new QMenu(Button1);
    RecentMenu->setObjectName("RecentMenu");
    RecentMenu->setEnabled(false); // until a stage is loaded or saved
    Button1->setMenu(RecentMenu);
    Button1->setPopupMode(QToolButton::MenuButtonPopup); // a click still loads; the arrow opens the list
    Button2 = MakeSpeedButton(TabSheet1, "Button2", QString(), QStyle::SP_DialogSaveButton, {17, 43, 97, 25});
    bt_saveas = MakeSpeedButton(TabSheet1, "bt_saveas", QString(), QStyle::SP_DialogSaveButton, {117, 43, 130, 25});
    bt_importgps = MakeButton(TabSheet1, "bt_importgps", QString(), {117, 16, 130, 25});
    Label12 = MakeLabel(TabSheet1, "Label12", QString(), 17, 74);
    cb_lang = new QComboBox(TabSheet1);
    cb_lang->setObjectName("cb_lang");
    cb_lang->setGeometry(75, 74, 73, 21);
    // The two entries are placeholders: ApplyLanguage clears the box and fills it with the names
    // it has read.
    cb_lang->addItems({QStringLiteral("Ger"), QStringLiteral("Eng")});
    cb_lang->setCurrentIndex(1);
    SpeedButton1 = MakeSpeedButton(TabSheet1, "SpeedButton1", QString(), QStyle::SP_DirOpenIcon, {17, 138, 23, 22});
    // "+" moves one entry forward in the folder list and "-" one back, through StepFolderList.
    SpeedButton2 =
        MakeSpeedButton(TabSheet1, "SpeedButton2", QStringLiteral("+"), QStyle::SP_CustomBase, {46, 138, 23, 22});
    SpeedButton3 =
        MakeSpeedButton(TabSheet1, "SpeedButton3", QStringLiteral("-"), QStyle::SP_CustomBase, {75, 138, 23, 22});
    for (QToolButton* step : {SpeedButton2, SpeedButton3}) {
        QFont big = step->font();
        // A size in pixels, like the button's fixed place, does not change with the screen's
        // resolution setting as one in points would.
        big.setPixelSize(32);
        step->setFont(big);
    }
    FileComboBox = new QComboBox(TabSheet1);
    FileComboBox->setObjectName("FileComboBox");
    FileComboBox->setEditable(true);
    // The combo box takes ownership of this edit and deletes the one setEditable made. The
    // completer is reached through the current edit, so its case setting has to follow this line.
    FileComboBox->setLineEdit(new PathLineEdit(FileComboBox));
    // Paths differ by case here, so completion and the combo box's own matching heed it.
    FileComboBox->completer()->setCaseSensitivity(Qt::CaseSensitive);
    // Return in the path box must not add the typed text as an item: the items match
    // folderEntries_ index by index, and FileComboBoxSelect and StepFolderList rely on that.
    FileComboBox->setInsertPolicy(QComboBox::NoInsert);
    FileComboBox->setMaxVisibleItems(40);
    FileComboBox->setGeometry(17, 166, 609, 21);
    chk_showchk = new QCheckBox(TabSheet1);
    chk_showchk->setObjectName("chk_showchk");
    chk_showchk->setGeometry(17, 208, 185, 17);
    chk_slopecolours = new QCheckBox(TabSheet1);
    chk_slopecolours->setObjectName("chk_slopecolours");
    chk_slopecolours->setGeometry(210, 208, 185, 17);
    chk_fitchart = new QCheckBox(TabSheet1);
    chk_fitchart->setObjectName("chk_fitchart");
    chk_fitchart->setGeometry(403, 208, 223, 17);
    bt_exportpicture = MakeButton(TabSheet1, "bt_exportpicture", QString(), {250, 16, 130, 25});
    Button5 = MakeButton(TabSheet1, "Button5", QString(), {17, 231, 97, 25});
}

// Controls in a group box are placed from the group's corner, not the page's. Edit4 at 48, 20 in a
// group at 8, 40 therefore stands at 56, 60 on the page.
void TForm1::CreateStagePage() {
    TabSheet2 = MakePage(PageControl1, "TabSheet2", QString());
    Label9 = MakeLabel(TabSheet2, "Label9", QString(), 8, 16);
    GroupBox3 = MakeGroup(TabSheet2, "GroupBox3", QString(), {8, 40, 257, 49});
    Label10 = MakeLabel(GroupBox3, "Label10", QString(), 10, 20);
    Edit4 = MakeEdit(GroupBox3, "Edit4", QStringLiteral("2,56"), {48, 20, 121, 21});
    Button4 = MakeButton(GroupBox3, "Button4", QString(), {174, 16, 75, 25});
    GroupBox1 = MakeGroup(TabSheet2, "GroupBox1", QString(), {280, 16, 257, 73});
    Label8 = MakeLabel(GroupBox1, "Label8", QString(), 10, 36);
    Edit2 = MakeEdit(GroupBox1, "Edit2", QStringLiteral("2,56"), {48, 20, 121, 21});
    Edit3 = MakeEdit(GroupBox1, "Edit3", QStringLiteral("3,98"), {48, 44, 121, 21});
    Button3 = MakeButton(GroupBox1, "Button3", QString(), {174, 32, 75, 25});
    Label3 = MakeLabel(TabSheet2, "Label3", QString(), 16, 104);
    ed_random = MakeEdit(TabSheet2, "ed_random", QStringLiteral("10"), {100, 104, 109, 21});
    Label4 = MakeLabel(TabSheet2, "Label4", QString(), 16, 128);
    ed_sections = MakeEdit(TabSheet2, "ed_sections", QStringLiteral("10"), {100, 128, 109, 21});
    Button6 = MakeButton(TabSheet2, "Button6", QString(), {216, 104, 85, 25});
    Button7 = MakeButton(TabSheet2, "Button7", QString(), {216, 128, 85, 25});
    Button7->setEnabled(false);
}

void TForm1::CreateOverlayPage() {
    TabSheet3 = MakePage(PageControl1, "TabSheet3", QStringLiteral("Image-Overlay"));
    Edit5 = MakeEdit(TabSheet3, "Edit5", QStringLiteral("D:\\Clipboard01.bmp"), {2, 24, 601, 21});
    SpeedButton4 = MakeSpeedButton(TabSheet3, "SpeedButton4", QString(), QStyle::SP_DirOpenIcon, {603, 24, 23, 22});
    bt_trace = MakeButton(TabSheet3, "bt_trace", QString(), {240, 115, 130, 25});
    Label18 = new QLabel(TabSheet3);
    Label18->setObjectName("Label18");
    // SetCaption fits a label to its text only when it does not wrap, so wrapping keeps this one
    // at its 375 x 52 px and a long text runs on over several lines.
    Label18->setWordWrap(true);
    Label18->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label18->setGeometry(240, 56, 375, 52);
    Label13 = MakeLabel(TabSheet3, "Label13", QString(), 10, 64);
    ed_cutx = MakeEdit(TabSheet3, "ed_cutx", QStringLiteral("0"), {96, 61, 121, 21});
    UpDown1 = new UpDown(ed_cutx, 0, 100, 1, TabSheet3);
    UpDown1->setObjectName("UpDown1");
    // The up-down stands flush against the right edge of its edit: 96 + 121 = 217. The other two
    // follow the same sum, so an edit's width and its up-down's place change together.
    UpDown1->move(217, 61);
    Label14 = MakeLabel(TabSheet3, "Label14", QString(), 10, 83);
    ed_cuty = MakeEdit(TabSheet3, "ed_cuty", QStringLiteral("0"), {96, 88, 121, 21});
    UpDown2 = new UpDown(ed_cuty, 0, 100, 1, TabSheet3);
    UpDown2->setObjectName("UpDown2");
    UpDown2->move(217, 88);
    Label16 = MakeLabel(TabSheet3, "Label16", QString(), 10, 113);
    ed_StretchX = MakeEdit(TabSheet3, "ed_StretchX", QStringLiteral("1"), {96, 115, 121, 21});
    Label15 = MakeLabel(TabSheet3, "Label15", QString(), 10, 140);
    ed_StretchY = MakeEdit(TabSheet3, "ed_StretchY", QStringLiteral("1"), {96, 142, 121, 21});
    Label17 = MakeLabel(TabSheet3, "Label17", QString(), 10, 167);
    ed_YOffset = MakeEdit(TabSheet3, "ed_YOffset", QStringLiteral("0"), {96, 169, 121, 21});
    UpDown5 = new UpDown(ed_YOffset, 0, 1000, 5, TabSheet3);
    UpDown5->setObjectName("UpDown5");
    UpDown5->move(217, 169);
    CheckBox1 = new QCheckBox(TabSheet3);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(10, 191, 140, 17); // room for the caption in either language
}

// The altitude and distance captions come from the view's constants, which hold UTF-8, and each is
// used for two labels, in the columns at 10 and 218.
void TForm1::CreateReadoutPanel() {
    const QString altitude = QString::fromUtf8(view::kAltitudeReadoutCaption);
    const QString distance = QString::fromUtf8(view::kDistanceReadoutCaption);
    Label1 = MakeLabel(Panel1, "Label1", altitude, 10, 8);
    Label2 = MakeLabel(Panel1, "Label2", distance, 10, 24);
    Label6 = MakeLabel(Panel1, "Label6", altitude, 218, 8);
    Label7 = MakeLabel(Panel1, "Label7", distance, 218, 24);
    // These two start empty, and SetCaption resizes them to their text, so their width depends on
    // the language.
    Label5 = MakeLabel(Panel1, "Label5", QString(), 402, 8);
    Label11 = MakeLabel(Panel1, "Label11", QString(), 402, 24);
    // This is a starting place, ending at 778 + 159 = 937 px; ApplyTexts calls PlaceNewPointButton
    // again after each change of language.
    bt_newpoint = MakeButton(Panel1, "bt_newpoint", QString(), {778, 1, 159, 25});
}

} // namespace qex
