// The caption table against the widgets: every key's widget exists, every caption on show has
// a key (or reads the same in every language), both shipped languages word every key, and the
// buttons that show only a picture say what they do.
#include <QAbstractButton>
#include <QGroupBox>
#include <QSet>
#include <QTimer>
#include <set>

#include "app/captions.h"
#include "app/gps_import_dialog.h"
#include "app/trace_dialog.h"
#include "io/ini_file.h"
#include "io/language.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

const char* kTrack = "<gpx><trk><trkseg><trkpt lat=\"46.000\" lon=\"7\"><ele>100</ele></trkpt>"
                     "<trkpt lat=\"46.009\" lon=\"7\"><ele>150</ele></trkpt></trkseg></trk></gpx>";

class CaptionsTest : public WindowTest {
protected:
    // The window, the new point dialog, the about box, the trace dialog and the GPS import dialog
    // as they are while open: walk() runs on each.
    void WalkAllWindows(const std::function<void(QWidget*)>& walk) {
        WriteAll(Path("track.gpx"), kTrack);
        Start();
        window->Prompts.openGpsTrack = [this](QWidget*, const QString&) {
            return QString::fromStdString(Path("track.gpx"));
        };
        QTest::mouseClick(Get<QPushButton>("traceButton"), Qt::LeftButton);
        // the calibration opens on a picture only
        Get<QLineEdit>("picturePathField")->setText(QStringLiteral(QEX_TRACE_DATA "/default.render.png"));
        QTest::mouseClick(Get<QPushButton>("calibrateButton"), Qt::LeftButton);
        walk(window.get());
        bool walked = false;
        QTimer::singleShot(0, [&] {
            QWidget* gps = QApplication::activeModalWidget();
            if (!gps) return;
            walk(gps);
            walked = true;
            gps->close();
        });
        QTest::mouseClick(Get<QPushButton>("importGpsButton"), Qt::LeftButton);
        EXPECT_TRUE(walked);
    }
};

// A key whose widget is gone, or a caption on show that no key words, fails here.
TEST_F(CaptionsTest, EveryKeyHasItsWidgetAndEveryCaptionItsKey) {
    std::set<std::string> named;
    std::vector<std::string> unkeyed;
    std::set<std::string> keyed, fixed;
    for (const CaptionRow& row : CaptionRows()) keyed.insert(row.widget);
    for (const FixedCaption& caption : FixedCaptions()) fixed.insert(caption.widget);
    WalkAllWindows([&](QWidget* root) {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* w : widgets) {
            const std::string name = w->objectName().toStdString();
            named.insert(name);
            QString caption;
            if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text();
            if (auto* group = qobject_cast<QGroupBox*>(w)) caption = group->title();
            if (w->isWindow()) caption = w->windowTitle();
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    const std::string page = tabs->widget(i)->objectName().toStdString();
                    if (!keyed.count(page) && !fixed.count(page)) unkeyed.push_back(page);
                }
            }
            if (caption.isEmpty() || keyed.count(name) || fixed.count(name) || ShowsData(w->objectName())) continue;
            // Titles made from the program's name and the file are data too.
            if (w == window.get()) continue;
            unkeyed.push_back(name + " \"" + caption.toStdString() + "\"");
        }
    });
    for (const CaptionRow& row : CaptionRows()) EXPECT_TRUE(named.count(row.widget)) << "str" << row.key << " " << row.widget;
    for (const FixedCaption& caption : FixedCaptions()) EXPECT_TRUE(named.count(caption.widget)) << caption.widget;
    EXPECT_TRUE(unkeyed.empty()) << unkeyed.front();
}

TEST_F(CaptionsTest, BothShippedLanguagesWordEveryCaptionKey) {
    const IniFile ini(QEX_LANGUAGE_FILE, IniFile::Text::Utf8);
    const Language german = ReadLanguage(QEX_LANGUAGE_FILE, 0);
    for (const CaptionRow& row : CaptionRows()) {
        const std::string key = "str" + std::to_string(row.key);
        for (const char* section : {"lang0", "lang1"})
            EXPECT_NE(ini.ReadString(section, key, "\x01"), "\x01") << section << " lacks " << key;
        // The German section says what the built-in texts say.
        if (row.german && german.Text(row.key, "\x01") != row.german) {
            EXPECT_EQ(german.Text(row.key, "\x01"), Language().Text(row.key, row.german)) << key;
        }
    }
}

// Buttons that show a picture or a sign only: a tooltip and an accessible name in the
// language of the moment.
TEST_F(CaptionsTest, PictureButtonsSayWhatTheyDo) {
    Start();
    const struct {
        const char* button;
        const char* english;
        const char* german;
    } rows[] = {
        {"openStageButton", "Open a stage...", "Etappe öffnen..."},
        {"nextStageButton", "Next stage in the folder", "Nächste Etappe im Ordner"},
        {"previousStageButton", "Previous stage in the folder", "Vorige Etappe im Ordner"},
        {"choosePictureButton", "Choose the overlay picture...", "Overlay-Bild wählen..."},
    };
    for (int language : {1, 0}) {
        if (language == 0) {
            Get<QComboBox>("languageBox")->setFocus();
            QTest::keyClick(Get<QComboBox>("languageBox"), Qt::Key_Up);
            ASSERT_EQ(window->LanguageIndex(), 0);
        }
        for (const auto& r : rows) {
            auto* button = Get<QAbstractButton>(r.button);
            const char* expected = language == 0 ? r.german : r.english;
            EXPECT_EQ(button->toolTip().toStdString(), expected);
            EXPECT_EQ(button->accessibleName().toStdString(), expected);
        }
    }
}

} // namespace
} // namespace qex::testing
