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

// Runs on the defaults alone: no settings file is written first and no stage is named, so every
// value below comes from the program itself. The test for the settings written at close counts on
// the same language and bounds.
TEST_F(StartupTest, WithoutSettingsShowsTheBuiltInDocumentParsedAndDrawn) {
    Start();
    EXPECT_EQ(OuterBounds(*window), QRect(0, 0, 1073, 791));
    // The client area is smaller than the outer bounds by the window frame: 1073 - 1065 = 8 px
    // across and 791 - 757 = 34 px down. The settings hold the outer values, so the two pairs must
    // not be mixed up.
    EXPECT_EQ(window->size(), QSize(1065, 757));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Qex-Profiler ") + kVersion);
    EXPECT_EQ(Get<QLabel>("version")->text(), QStringLiteral("Version ") + kVersion);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), HomeFolder());
    EXPECT_EQ(Get<QComboBox>("languageBox")->currentIndex(), 1);
    EXPECT_TRUE(Get<QCheckBox>("showCheckpointsBox")->isChecked());
    EXPECT_EQ(Get<QTabWidget>("pages")->currentIndex(), 0);
    EXPECT_EQ(Document(), kDefaultDocument);
    EXPECT_EQ(Text(Get<QLabel>("endAltitudeLabel")), "End altitude: 400");
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 180");
    // Inside the profile area under 16.7 km, just above the zero line, and 1200 m above it.
    const int zero = window->ChartWidget()->height() - 80;
    // Column 100 lies 50 columns right of the 0 km column 50, and at 3 columns per km that is 16.7
    // km. One row is 10 m, so 5 rows up is 50 m, inside the filled profile, and 120 rows up is
    // 1200 m, above it.
    EXPECT_EQ(window->ChartWidget()->Bitmap()->pixelColor(100, zero - 5), QColor(0, 128, 0));
    EXPECT_EQ(window->ChartWidget()->Bitmap()->pixelColor(100, zero - 120), QColor(Qt::white));
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(errors.empty());
}

TEST_F(StartupTest, SettingsAndACommandLineStageAreApplied) {
    WriteAll(Path("stage.xml"), kStage);
    // The settings name a file that is never created, while the command line names a real one. The
    // document and the path box can therefore only match if the command line wins over FileName.
    WriteAll(SettingsPath(), "[main]\r\nFileName=" + Path("missing.xml") +
                                 "\r\nSelLanguage=0\r\nShowCheckpoints=0\r\nFormLeft=10\r\nFormTop=20\r\n"
                                 "FormHeight=634\r\nFormWidth=1008\r\n");
    Start({Path("stage.xml")});
    EXPECT_EQ(Document(), kStage);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("stage.xml"));
    EXPECT_EQ(Get<QComboBox>("languageBox")->currentIndex(), 0);
    EXPECT_FALSE(Get<QCheckBox>("showCheckpointsBox")->isChecked());
    // QRect takes width before height, the reverse of the order of the keys in the settings text.
    EXPECT_EQ(OuterBounds(*window), QRect(10, 20, 1008, 634));
    EXPECT_EQ(Text(Get<QLabel>("endAltitudeLabel")), "End-Höhe: 1100");
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Gesamte Distanz: 30");
    EXPECT_TRUE(window->windowTitle().endsWith("stage.xml"));
}

// The file exists and holds the same stage that loads under its lower-case name, so only the
// spelling can cause the fallback to the built-in document and the home folder.
TEST_F(StartupTest, ACommandLineNameInCapitalsIsRefused) {
    WriteAll(Path("STAGE.XML"), kStage);
    Start({Path("STAGE.XML")});
    EXPECT_EQ(Document(), kDefaultDocument);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), HomeFolder());
}

TEST_F(StartupTest, ChoosingALanguageRelabelsAllThreeWindowsAndTheReadouts) {
    WriteAll(SettingsPath(), "[main]\r\nSelLanguage=0\r\n");
    Start();
    EXPECT_EQ(Get<QToolButton>("loadButton")->text(), "Laden");
    EXPECT_EQ(Text(Get<QLabel>("endAltitudeLabel")), "End-Höhe: 400");
    // The language is changed by key, as a user would, so the box needs the focus first. Down
    // moves from index 0 to 1, and the running window must relabel itself without a restart.
    Get<QComboBox>("languageBox")->setFocus();
    QTest::keyClick(Get<QComboBox>("languageBox"), Qt::Key_Down);
    ASSERT_EQ(Get<QComboBox>("languageBox")->currentIndex(), 1);
    EXPECT_EQ(window->LanguageIndex(), 1);
    EXPECT_EQ(Get<QToolButton>("loadButton")->text(), "Load");
    EXPECT_EQ(Get<QTabWidget>("pages")->tabText(1), "Adjust stage");
    EXPECT_EQ(Text(Get<QLabel>("distanceLabel")), "Distance");
    EXPECT_EQ(Text(Get<QLabel>("comments")), "Draws and edits the elevation profile of a cycling stage.");
    EXPECT_EQ(Text(Get<QLabel>("endAltitudeLabel")), "End altitude: 400");
    // The read-out is recomputed as well as translated. Its value is what column 0 gives: (0 - 50)
    // / 3 = -16.7, rounded to -17.
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), "Current distance: -17");
}

// The texts the language file did not cover before have keys of their own.
TEST_F(StartupTest, TheEnglishWindowSpeaksEnglish) {
    Start();
    ASSERT_EQ(Get<QComboBox>("languageBox")->currentIndex(), 1);
    // Both dialogs have an okButton, so the lookups for dialog buttons pass the dialog as the root
    // to search from.
    const std::vector<std::pair<QString, QString>> shown = {
        {Get<QLabel>("spreadLabel")->text(), "Random spread"},
        {Get<QLabel>("sectionCountLabel")->text(), "Sections"},
        {Get<QPushButton>("multiplyButton")->text(), "Multiply"},
        {Get<QPushButton>("addButton")->text(), "Add"},
        {Get<QDialog>("newPointDialog")->windowTitle(), "New point"},
        {Get<QPushButton>("okButton", Get<QWidget>("newPointDialog"))->text(), "OK"},
        {Get<QPushButton>("cancelButton", Get<QWidget>("newPointDialog"))->text(), "Cancel"},
        {Get<QLabel>("credit")->text(), "Written by the Qex-Profiler developers"},
    };
    for (const auto& [text, expected] : shown) EXPECT_EQ(text, expected);
}

// At the designed size no caption of either language is cut by its control or its parent.
TEST_F(StartupTest, EveryCaptionFitsInBothLanguages) {
    // The language is taken from the settings at start, so each round writes the file anew and
    // builds a fresh window.
    for (const int language : {0, 1}) {
        WriteAll(SettingsPath(), "[main]\r\nSelLanguage=" + std::to_string(language) + "\r\n");
        StartAtDesignSize();
        for (const char* dialog : {"newPointDialog", "aboutBox"}) {
            Get<QDialog>(dialog)->show(); // laid out as on show
        }
        for (QWidget* root : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(Get<QDialog>("newPointDialog")),
                              static_cast<QWidget*>(Get<QDialog>("aboutBox"))}) {
            for (QWidget* w : root->findChildren<QWidget*>()) {
                // The dialogs are found through the main window, so its recursive child list can
                // include their widgets too. Comparing window() leaves those to the round of their
                // own root, and isVisibleTo skips widgets that are hidden below the root.
                if (!w->isVisibleTo(root) || w->window() != root) continue;
                const std::string name = std::to_string(language) + " " + w->objectName().toStdString();
                if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                    // A wrapped label has its width given and can only run out of height; an
                    // unwrapped one can only run out of width.
                    if (label->wordWrap()) {
                        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
                    } else {
                        EXPECT_LE(label->sizeHint().width(), label->width()) << name;
                    }
                    // A widget's geometry is in its parent's coordinates and the parent's rect
                    // starts at (0, 0), so the two compare directly.
                    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << name;
                } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
                    EXPECT_LE(button->sizeHint().width(), button->width()) << name;
                    EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry())) << name;
                } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                    EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width()) << name;
                }
            }
        }
        for (const char* dialog : {"newPointDialog", "aboutBox"}) Get<QDialog>(dialog)->hide();
        // Closing writes the settings, so it has to come before the next round puts its own
        // language into the file.
        window->close();
        window.reset();
    }
}

TEST_F(StartupTest, InfoShowsTheAboutBoxCentredOnTheScreen) {
    Start();
    QRect shown;
    // The timer is set before the click because the click does not return while the modal box is
    // open. The callback runs in the box's own event loop, records the geometry while it is on
    // screen and presses OK; without it the test would hang.
    QTimer::singleShot(0, [&] {
        shown = Get<QDialog>("aboutBox")->geometry();
        Get<QPushButton>("okButton", Get<QWidget>("aboutBox"))->click();
    });
    QTest::mouseClick(Get<QPushButton>("aboutButton"), Qt::LeftButton);
    const QRect area = window->screen()->availableGeometry();
    // The window frame's few pixels aside.
    EXPECT_LE((shown.center() - area.center()).manhattanLength(), 8) << shown.x() << "," << shown.y();
    EXPECT_FALSE(Get<QDialog>("aboutBox")->isVisible());
}

TEST_F(StartupTest, CloseWritesTheSettings) {
    Start();
    Get<QComboBox>("languageBox")->setFocus();
    // Up moves from the default index 1 to 0, so the language, the check box and the path all
    // differ from their start values and cannot be found in the file by default.
    QTest::keyClick(Get<QComboBox>("languageBox"), Qt::Key_Up);
    Get<QCheckBox>("showCheckpointsBox")->setChecked(false);
    SetPath("/somewhere/else.xml");
    ASSERT_TRUE(window->close());
    const std::string ini = ReadAll(SettingsPath());
    // Each entry is searched for on its own, so the order of the keys does not matter. The size
    // expected is the outer one, 1073 x 791, not the client area.
    for (const char* line : {"FileName=/somewhere/else.xml", "SelLanguage=0", "ShowCheckpoints=0", "FormLeft=0",
                             "FormTop=0", "FormHeight=791", "FormWidth=1073"}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
    }
}

} // namespace
} // namespace qex::testing
