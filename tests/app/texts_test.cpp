// The window's later controls and its GPS import and trace dialogs in either language: the
// texts change with the language box, and each fits its place.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/find_bar.h"
#include "app/gps_import_dialog.h"
#include "app/trace_dialog.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

// Two points on one meridian, 0.009 degrees of latitude (about 1 km) apart, climbing from 100 m to
// 150 m: hence the import summary's one section, 50 m of ascent and 0 m of descent. The track
// holds no waypoints, so the checkpoint count stays 0 whichever way the waypoint box is set.
const char* kTrack = "<gpx><trk><trkseg><trkpt lat=\"46.000\" lon=\"7\"><ele>100</ele></trkpt>"
                     "<trkpt lat=\"46.009\" lon=\"7\"><ele>150</ele></trkpt></trkseg></trk></gpx>";

// What one pass over the controls found. The texts stand in the order they were read and are
// compared position by position, so a step added to Texts() needs its entry at the same place in
// both expected lists.
struct Shown {
    std::vector<std::string> texts;
    std::vector<std::string> cramped; // controls whose text needs more room than they have
};

class TextsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteAll(Path("track.gpx"), kTrack);
        Start();
        // Set after Start(), which creates the window that holds the prompts. The answer is the
        // file written above, so no file chooser opens.
        window->Prompts.openGpsTrack = [this](QWidget*, const QString&) {
            return QString::fromStdString(Path("track.gpx"));
        };
    }

    // Index 0 is German and 1 English. One key press moves one entry, up to 0 or down to 1, so the
    // change takes the same path as a user's. The ASSERT leaves only this helper: a calling test
    // carries on after a failure.
    void ChooseLanguage(int index) {
        Get<QComboBox>("languageBox")->setFocus();
        QTest::keyClick(Get<QComboBox>("languageBox"), index == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(window->LanguageIndex(), index);
    }

    // Records the text, and the control's name if its preferred width exceeds its actual width or
    // if it sticks out of its parent. The geometry is in the parent's coordinates, which is why it
    // can be held against the parent's own rect. The control must have a parent.
    static void Check(Shown& shown, QWidget* control, const QString& text) {
        shown.texts.push_back(text.toStdString());
        if (control->sizeHint().width() > control->width() ||
            !control->parentWidget()->rect().contains(control->geometry()))
            shown.cramped.push_back(control->objectName().toStdString());
    }

    // The texts of the page's controls, the trace dialog and the GPS import dialog in that order.
    Shown Texts() {
        Shown shown;
        SettleLayouts(); // the new captions laid out
        Check(shown, Get<QPushButton>("importGpsButton"), Get<QPushButton>("importGpsButton")->text());
        Check(shown, Get<QCheckBox>("slopeColoursBox"), Get<QCheckBox>("slopeColoursBox")->text());
        Check(shown, Get<QPushButton>("exportPictureButton"), Get<QPushButton>("exportPictureButton")->text());
        // A page that is not in front may not have been laid out, so the overlay page is raised
        // and settled before its button is measured.
        Get<QTabWidget>("pages")->setCurrentWidget(Get<QWidget>("overlayPage"));
        SettleLayouts();
        Check(shown, Get<QPushButton>("traceButton"), Get<QPushButton>("traceButton")->text());
        // Back to the first page, so that a repeated call measures the controls at its top with
        // that page in front again.
        Get<QTabWidget>("pages")->setCurrentIndex(0);
        QTest::mouseClick(Get<QPushButton>("traceButton"), Qt::LeftButton);
        auto* trace = window->findChild<TraceDialog*>("traceDialog");
        shown.texts.push_back(trace->windowTitle().toStdString());
        shown.texts.push_back(Get<QRadioButton>("replaceOption", trace)->text().toStdString());
        shown.texts.push_back(Get<QPushButton>("closeButton", trace)->text().toStdString());
        // Picking puts the prompt to click the profile into the summary, a text that does not
        // depend on a loaded picture.
        QTest::mouseClick(Get<QPushButton>("pickColourButton", trace), Qt::LeftButton);
        shown.texts.push_back(Get<QLabel>("summary", trace)->text().toStdString());
        QTest::mouseClick(Get<QPushButton>("closeButton", trace), Qt::LeftButton);
        // The import dialog is modal, so the click that opens it returns only once it is closed.
        // This timer is therefore queued first and runs inside the dialog's own event loop, where
        // it reads the texts and then cancels. If another widget is active it adds nothing, and
        // the shorter list fails the comparison.
        QTimer::singleShot(0, [&] {
            auto* gps = qobject_cast<GpsImportDialog*>(QApplication::activeModalWidget());
            if (!gps) return;
            shown.texts.push_back(gps->windowTitle().toStdString());
            Check(shown, Get<QLabel>("smoothingLabel", gps), Get<QLabel>("smoothingLabel", gps)->text());
            Check(shown, Get<QCheckBox>("waypointsBox", gps), Get<QCheckBox>("waypointsBox", gps)->text());
            QTest::mouseClick(Get<QCheckBox>("waypointsBox", gps), Qt::LeftButton);
            shown.texts.push_back(Get<QLabel>("summary", gps)->text().toStdString());
            Check(shown, Get<QPushButton>("cancelButton", gps), Get<QPushButton>("cancelButton", gps)->text());
            QTest::mouseClick(Get<QPushButton>("cancelButton", gps), Qt::LeftButton);
        });
        QTest::mouseClick(Get<QPushButton>("importGpsButton"), Qt::LeftButton);
        return shown;
    }
};

TEST_F(TextsTest, TheLaterControlsAndDialogsFollowTheLanguageBox) {
    const std::vector<std::string> english = {"Import GPS track...",
                                              "Slope colours",
                                              "Export picture...",
                                              "Trace picture",
                                              "Trace picture",
                                              "Replace the profile",
                                              "Close",
                                              "Click the profile in the chart",
                                              "Import GPS track",
                                              "Smoothing [m]",
                                              "Waypoints near the track become checkpoints",
                                              "1 section, ascent 50 m, descent 0 m, 0 checkpoints",
                                              "Cancel"};
    // Same order as the English list. toStdString() gives UTF-8, so the umlauts and the sharp s
    // match only while this source is stored as UTF-8.
    const std::vector<std::string> german = {"GPS-Track laden...",
                                             "Steigungsfarben",
                                             "Bild exportieren...",
                                             "Bild nachzeichnen",
                                             "Bild nachzeichnen",
                                             "Das Profil ersetzen",
                                             "Schließen",
                                             "Im Bild auf das Profil klicken",
                                             "GPS-Track importieren",
                                             "Glättung [m]",
                                             "Wegpunkte nahe der Strecke werden Checkpoints",
                                             "1 Sektion, Anstieg 50 m, Abstieg 0 m, 0 Checkpoints",
                                             "Abbrechen"};
    ASSERT_EQ(window->LanguageIndex(), 1);
    Shown shown = Texts();
    EXPECT_EQ(shown.texts, english);
    // The streamed front() is evaluated only when the expectation fails, which means there is an
    // entry to name.
    EXPECT_TRUE(shown.cramped.empty()) << shown.cramped.front();

    ChooseLanguage(0);
    shown = Texts();
    EXPECT_EQ(shown.texts, german);
    EXPECT_TRUE(shown.cramped.empty()) << shown.cramped.front();

    // The return trip shows that a text already translated can be replaced again, not just the one
    // it started with.
    ChooseLanguage(1);
    EXPECT_EQ(Texts().texts, english) << "and back";
    EXPECT_TRUE(errors.empty());
}

// Texts shown in the window x how they read in each language. The trace dialog stays open
// while the language changes; the stage holds one section tag beyond the 1000th.
TEST_F(TextsTest, StatisticsTraceFindAndCountTextsFollowTheLanguageBox) {
    std::string stage = "<start altitude=\"100\" />\r\n";
    // Each section is 1 km at 1 %, a rise of 10 m. The 1000 sections that are read give 1000 km
    // and 10000 m, from 100 m up to 10100 m; the 1001st only causes the status text.
    for (int i = 0; i < 1001; ++i) stage += "<section length=\"1\" slope=\"1\" />\r\n";
    window->Pane()->ReplaceDocument(stage);
    QString filter;
    // Keeps the file filter the window passes and answers with no file, as a cancelled choice
    // would, so no picture gets loaded and the last row still holds.
    window->Prompts.openPicture = [&](QWidget*, const QString&, const QString& shown) {
        filter = shown;
        return std::optional<QString>();
    };
    Get<QPushButton>("traceButton")->click();
    auto* trace = window->findChild<TraceDialog*>("traceDialog");
    ASSERT_TRUE(trace);
    // The statistics are lines of one tooltip; section() with equal start and end picks a single
    // line, counted from 0.
    const auto tipLine = [this](int line) { return Get<QWidget>("readoutPanel")->toolTip().section('\n', line, line); };
    // Each row holds a function rather than a text, so the widget is read anew after every
    // language change.
    const struct {
        const char* name;
        std::function<QString()> shown;
        const char* german;
        const char* english;
    } rows[] = {
        {"statistics", [&] { return tipLine(0); }, "Länge 1000.0 km, von 100 m auf 10100 m",
         "Length 1000.0 km, from 100 m to 10100 m"},
        {"steepest kilometre", [&] { return tipLine(4); }, "Steilster Kilometer 1.0 % ab km 0.0",
         "Steepest kilometre 1.0 % from km 0.0"},
        {"steepest 500 m", [&] { return tipLine(5); }, "Steilste 500 m 1.0 % ab km 0.0",
         "Steepest 500 m 1.0 % from km 0.0"},
        {"climb", [&] { return tipLine(6); }, "HC  1000.0 km  1.0 % von km 0.0 bis 1000.0, 10000 m, max. 1.0 %",
         "HC  1000.0 km  1.0 % from km 0.0 to 1000.0, 10000 m, max 1.0 %"},
        {"skipped section", [&] { return Get<QLabel>("statusText")->text(); }, "1 Sektion nach der 1000. wird nicht gelesen",
         "1 section beyond the 1000th is not read"},
        {"climbs' columns",
         [&] { return Get<QTableWidget>("climbsTable")->horizontalHeaderItem(4)->text(); }, "Steilster km %",
         "Steepest km %"},
        {"find field", [&] { return Get<QLineEdit>("findField")->placeholderText(); }, "Suchen (F3: weiter)",
         "Find (F3: next)"},
        {"line field", [&] { return Get<QLineEdit>("lineField")->placeholderText(); }, "Zeile", "Line"},
        {"picture filter",
         [&] {
             // The filter is known only when the chooser is asked for: the click runs the prompt
             // above, which fills it before it is returned.
             Get<QToolButton>("choosePictureButton")->click();
             return filter;
         },
         "Bild (*.bmp *.png *.jpg *.jpeg)", "Picture (*.bmp *.png *.jpg *.jpeg)"},
        {"trace without picture", [&] { return Get<QLabel>("summary", trace)->text(); }, "Es ist kein Overlay-Bild geladen",
         "No overlay picture is loaded"},
    };
    // German comes first because the window starts in English, so both rounds are real changes of
    // language.
    for (int language : {0, 1}) {
        ChooseLanguage(language);
        for (const auto& r : rows) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(r.shown().toStdString(), language == 0 ? r.german : r.english);
        }
    }
    EXPECT_TRUE(errors.empty());
}

// The name ends in .gif, neither of the two accepted endings. The export must end in one error, in
// German and beginning with the full path.
TEST_F(TextsTest, APictureNameOfAnotherKindIsRefusedInTheUsersLanguage) {
    window->Prompts.savePicture = [this](QWidget*, const QString&) { return QString::fromStdString(Path("c.gif")); };
    ChooseLanguage(0);
    QTest::mouseClick(Get<QPushButton>("exportPictureButton"), Qt::LeftButton);
    // An ASSERT, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], Path("c.gif") + " kann nicht geschrieben werden: der Name endet weder auf .png noch auf .svg");
}

} // namespace
} // namespace qex::testing
