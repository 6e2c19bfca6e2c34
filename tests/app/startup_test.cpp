// Start-up with and without settings, the language switch, and the settings written at close.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/about_box.h"
#include "app/new_point_dialog.h"
#include "io/language.h"
#include "model/default_document.h"
#include "model/version.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

using StartupTest = WindowTest;

// With no settings file, each check below pins a start-up default: the home folder in the path
// box, language index 1 (English), checkpoints shown, the first page in front, and the built-in
// document already parsed into the two readouts.
TEST_F(StartupTest, WithoutSettingsShowsTheBuiltInDocumentParsedAndDrawn) {
    Start();
    // The outer bounds count a fixed frame of 4 px at the left, right and bottom and 30 px at the
    // top, not the platform's own: 1073 - 8 = 1065 and 791 - 34 = 757, which is the inner size
    // checked next.
    EXPECT_EQ(OuterBounds(*window), QRect(0, 0, 1073, 791));
    EXPECT_EQ(window->size(), QSize(1065, 757));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Qex-Profiler ") + kVersion);
    EXPECT_EQ(window->AboutBox->Version->text(), QStringLiteral("Version ") + kVersion);
    EXPECT_EQ(window->FileComboBox->currentText().toStdString(), HomeFolder());
    EXPECT_EQ(window->cb_lang->currentIndex(), 1);
    EXPECT_TRUE(window->chk_showchk->isChecked());
    EXPECT_EQ(window->PageControl1->currentIndex(), 0);
    EXPECT_EQ(Document(), kDefaultDocument);
    EXPECT_EQ(Text(window->Label1), "End altitude: 400");
    EXPECT_EQ(Text(window->Label2), "Total distance: 180");
    // Only the chart takes up what the fixed panels leave.
    EXPECT_EQ(window->Image1->size(), window->size() - QSize(2, 305 + 50 + 2));
    // Of the window's 757 px height, 357 go to other parts, 305 of them to this panel, so the
    // chart is 400 px high and 1063 px wide.
    EXPECT_EQ(window->Panel3->height(), 305);
    EXPECT_EQ(window->PageControl1->width(), 637);
    // Inside the profile area under 16.7 km, and above it.
    EXPECT_EQ(window->Image1->Bitmap()->pixelColor(100, 360), QColor(0, 128, 0));
    // Same column as the green pixel but 160 px higher, since y grows downwards; the two together
    // show that the fill stops somewhere between.
    EXPECT_EQ(window->Image1->Bitmap()->pixelColor(100, 200), QColor(Qt::white));
    // Putting in the built-in document must not count as an edit.
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(errors.empty());
}

// A stage on the command line takes precedence over the FileName in the settings, while the other
// settings still apply. German captions in the readouts show that the language was in force when
// the stage was parsed and displayed.
TEST_F(StartupTest, SettingsAndACommandLineStageAreApplied) {
    WriteAll(Path("stage.xml"), kStage);
    // This name differs from the stage's and the test never creates such a file, so the document
    // can equal kStage only if the argument was used.
    WriteAll(SettingsPath(), "[main]\r\nFileName=" + Path("missing.xml") +
                                 "\r\nSelLanguage=0\r\nShowCheckpoints=0\r\nFormLeft=10\r\nFormTop=20\r\n"
                                 "FormHeight=634\r\nFormWidth=1008\r\n");
    Start({Path("stage.xml")});
    EXPECT_EQ(Document(), kStage);
    EXPECT_EQ(window->FileComboBox->currentText().toStdString(), Path("stage.xml"));
    EXPECT_EQ(window->cb_lang->currentIndex(), 0);
    EXPECT_FALSE(window->chk_showchk->isChecked());
    EXPECT_EQ(OuterBounds(*window), QRect(10, 20, 1008, 634));
    EXPECT_EQ(Text(window->Label1), "End-Höhe: 1100");
    EXPECT_EQ(Text(window->Label2), "Gesamte Distanz: 30");
    EXPECT_TRUE(window->windowTitle().endsWith("stage.xml"));
}

// The file exists under exactly this name, so the refusal comes from the spelling of the name and
// not from a failed open. The window then starts as if no argument had been given.
TEST_F(StartupTest, ACommandLineNameInCapitalsIsRefused) {
    WriteAll(Path("STAGE.XML"), kStage);
    Start({Path("STAGE.XML")});
    EXPECT_EQ(Document(), kDefaultDocument);
    EXPECT_EQ(window->FileComboBox->currentText().toStdString(), HomeFolder());
}

// The language has to reach the main window, Form3 and AboutBox, and also the readouts, whose
// captions are joined with computed values and so have to be put together again.
TEST_F(StartupTest, ChoosingALanguageRelabelsAllThreeWindowsAndTheReadouts) {
    WriteAll(SettingsPath(), "[main]\r\nSelLanguage=0\r\n");
    Start();
    EXPECT_EQ(window->Button1->text(), "Laden");
    EXPECT_EQ(Text(window->Label1), "End-Höhe: 400");
    window->cb_lang->setFocus();
    // A key press takes the combo box through the same path as a user's choice, so it emits
    // activated as well; setCurrentIndex would emit only the index change.
    QTest::keyClick(window->cb_lang, Qt::Key_Down);
    ASSERT_EQ(window->cb_lang->currentIndex(), 1);
    EXPECT_EQ(window->LanguageIndex(), 1);
    EXPECT_EQ(window->Button1->text(), "Load");
    EXPECT_EQ(window->PageControl1->tabText(1), "Adjust stage");
    EXPECT_EQ(Text(window->Form3->Label1), "Distance");
    EXPECT_EQ(Text(window->AboutBox->Comments), "Draws and edits the elevation profile of a cycling stage.");
    EXPECT_EQ(Text(window->Label1), "End altitude: 400");
    // Nothing has clicked in the chart, so this is the readout's value from start-up under its
    // English caption.
    EXPECT_EQ(Text(window->Label7), "Current distance: -17");
}

// The texts the language file did not cover before have keys of their own; Label9 shows nothing.
TEST_F(StartupTest, TheEnglishWindowSpeaksEnglish) {
    Start();
    // The expected texts hold for index 1 only, so a different default language stops the test
    // here instead of failing row by row.
    ASSERT_EQ(window->cb_lang->currentIndex(), 1);
    const std::vector<std::pair<QString, QString>> shown = {
        {window->Label3->text(), "Random spread"},
        {window->Label4->text(), "Sections"},
        {window->Button6->text(), "Multiply"},
        {window->Button7->text(), "Add"},
        {window->Form3->windowTitle(), "New point"},
        {window->Form3->BitBtn1->text(), "OK"},
        {window->Form3->BitBtn2->text(), "Cancel"},
        {window->AboutBox->Copyright->text(), "Written by the Qex-Profiler developers"},
        {window->Label9->text(), ""},
    };
    for (const auto& [text, expected] : shown) EXPECT_EQ(text, expected);
}

// At the designed size no caption of either language is cut by its control or its parent.
TEST_F(StartupTest, EveryCaptionFitsInBothLanguages) {
    // The window is started afresh for each language, so the captions are measured as they are
    // after start-up, not after a switch.
    for (const int language : {0, 1}) {
        WriteAll(SettingsPath(), "[main]\r\nSelLanguage=" + std::to_string(language) + "\r\n");
        StartAtDesignSize();
        for (QWidget* root : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(window->Form3),
                              static_cast<QWidget*>(window->AboutBox)}) {
            // The search goes through all levels below the root but does not return the root
            // itself, so window titles are not measured here.
            for (QWidget* w : root->findChildren<QWidget*>()) {
                const QFontMetrics metrics = w->fontMetrics();
                const std::string name = std::to_string(language) + " " + w->objectName().toStdString();
                if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                    // A wrapped label can always break its lines to fit the width, so its height
                    // is what may run out; a single-line label is measured by width.
                    if (label->wordWrap()) {
                        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
                    } else {
                        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << name;
                    }
                    // A label can be wide enough for its text and still stick out of its parent,
                    // which would clip it. The geometry is in the parent's coordinates, hence the
                    // comparison with the parent's rect.
                    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << name;
                } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
                    // This branch has to come before the one for buttons, because QCheckBox is a
                    // QAbstractButton too. Its size hint includes the tick box, which the text
                    // width alone would leave out.
                    EXPECT_LE(box->sizeHint().width(), box->width()) << name;
                } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text().size() > 1) {
                    // Captions of a single character are passed over by the condition above. An
                    // icon counts with 4 px of gap, and 8 px are added for the border: with a 16
                    // px icon, the button needs its text width plus 28 px.
                    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                    EXPECT_LE(metrics.horizontalAdvance(button->text()) + icon + 8, button->width()) << name;
                } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                    EXPECT_LE(metrics.horizontalAdvance(group->title()) + 16, group->width()) << name;
                }
            }
        }
        // Closing writes the settings file, so it has to happen before the next round writes its
        // own language into that file.
        window->close();
        window.reset();
    }
}

TEST_F(StartupTest, InfoShowsTheAboutBoxCentredOnTheScreen) {
    Start();
    QRect shown;
    // The click on Button5 does not return while the about box is open, so the reading and the
    // click on OK are queued beforehand and run inside the box's event loop. If they never ran,
    // shown would stay empty and the size check would fail.
    QTimer::singleShot(0, [&] {
        shown = window->AboutBox->geometry();
        window->AboutBox->OKButton->click();
    });
    QTest::mouseClick(window->Button5, Qt::LeftButton);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_EQ(shown.size(), QSize(298, 213));
    // The window frame's few pixels aside.
    EXPECT_LE((shown.center() - area.center()).manhattanLength(), 8) << shown.x() << "," << shown.y();
    EXPECT_FALSE(window->AboutBox->isVisible());
}

// Each value is changed away from its default, except the bounds, which are written as the window
// had them: the outer 1073 x 791, not the inner 1065 x 757.
TEST_F(StartupTest, CloseWritesTheSettings) {
    Start();
    window->cb_lang->setFocus();
    QTest::keyClick(window->cb_lang, Qt::Key_Up);
    window->chk_showchk->setChecked(false);
    // The name written at close is the one in the path box; no file has been loaded from it.
    SetPath("/somewhere/else.xml");
    ASSERT_TRUE(window->close());
    const std::string ini = ReadAll(SettingsPath());
    for (const char* line : {"FileName=/somewhere/else.xml", "SelLanguage=0", "ShowCheckpoints=0", "FormLeft=0",
                             "FormTop=0", "FormHeight=791", "FormWidth=1073"}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
    }
}

} // namespace
} // namespace qex::testing
