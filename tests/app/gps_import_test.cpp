// The GPS track import through the window: file dialog, import dialog, one undo step.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "app/gps_import_dialog.h"
#include "model/default_document.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

// Two kilometres due north: up 50 m, then level; a waypoint at the end.
const char* kTrack =
    "<gpx><wpt lat=\"46.018\" lon=\"7\"/><trk><trkseg>"
    "<trkpt lat=\"46.000\" lon=\"7\"><ele>100</ele></trkpt><trkpt lat=\"46.009\" lon=\"7\"><ele>150</ele></trkpt>"
    "<trkpt lat=\"46.018\" lon=\"7\"><ele>150</ele></trkpt></trkseg></trk></gpx>";

// One key press takes back one undo step, so comparing the document with its earlier text after a
// single call shows that everything in between was gathered into one step.
void Undo(MainWindow& w) { QTest::keyClick(w.Pane(), Qt::Key_Z, Qt::ControlModifier); }

// Fixture for the import button's two dialogs. A test starts the window itself, then calls
// OfferTrack to set the file dialog's answer, then RunImport to click the button and work the
// import dialog while it is open. The start has to come first, because OfferTrack stores its
// answer in the window's Prompts.
class GpsImportTest : public WindowTest {
protected:
    // The file dialog answers with a file holding gpx.
    void OfferTrack(const std::string& gpx) {
        // The name is fixed, so a second call in the same test overwrites the first track, and the
        // expected status and error texts can name track.gpx.
        const std::string path = Path("track.gpx");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gpx.data(), static_cast<qint64>(gpx.size()));
        file.close();
        // The path is captured by value because the prompt runs later, on the button click, when
        // this function's locals are gone.
        window->Prompts.openGpsTrack = [path](QWidget*, const QString&) { return QString::fromStdString(path); };
    }

    // Clicks the button; answer runs on the open dialog. False when no dialog opened.
    bool RunImport(const std::function<void(GpsImportDialog&)>& answer) {
        bool answered = false;
        // The timer is set before the click because the click does not return while the modal
        // dialog is open. The zero timeout fires inside the dialog's own event loop, and there
        // answer must close the dialog, or the click below would keep waiting.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<GpsImportDialog*>(QApplication::activeModalWidget());
            // With no modal dialog, or one of another type, the cast gives null and neither answer
            // nor answered is touched, so the result stays false.
            if (!dialog) return;
            answer(*dialog);
            answered = true;
        });
        QTest::mouseClick(Get<QPushButton>("importGpsButton"), Qt::LeftButton);
        return answered;
    }
};

TEST_F(GpsImportTest, OkWritesTheSectionsAsOneUndoStepAndTheFieldsDriveThePreview) {
    StartAtDesignSize();
    OfferTrack(kTrack);
    std::vector<std::string> summaries;
    // Starts as true so that the later EXPECT_FALSE can pass only if the callback really read a
    // disabled button.
    bool okWhileTyping = true;
    ASSERT_TRUE(RunImport([&](GpsImportDialog& d) {
        EXPECT_EQ(Get<QLineEdit>("toleranceField", &d)->text(), "5");
        EXPECT_EQ(Get<QLineEdit>("smoothingField", &d)->text(), "100");
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        Get<QLineEdit>("smoothingField", &d)->selectAll();
        // The typed text replaces the selected 100. The trailing comma keeps it from being a
        // number, so the summary shows the parse error; the Backspace below leaves 0, which is
        // valid again.
        QTest::keyClicks(Get<QLineEdit>("smoothingField", &d), "0,"); // not a number yet: OK waits
        okWhileTyping = Get<QPushButton>("okButton", &d)->isEnabled();
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        QTest::keyClick(Get<QLineEdit>("smoothingField", &d), Qt::Key_Backspace);
        // Turns the waypoint at the track's last point into a checkpoint, which adds ", 1
        // checkpoint" to the third summary and a checkpoint line to the document.
        QTest::mouseClick(Get<QCheckBox>("waypointsBox", &d), Qt::LeftButton);
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        QTest::mouseClick(Get<QPushButton>("okButton", &d), Qt::LeftButton);
    }));
    // Stops the test here if a summary is missing, since the lines below index the vector.
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0], "2 sections, ascent 50 m, descent 0 m");
    EXPECT_FALSE(okWhileTyping);
    EXPECT_EQ(summaries[1], "'0,' is not a valid floating point value");
    EXPECT_EQ(summaries[2], "2 sections, ascent 50 m, descent 0 m, 1 checkpoint");
    // 0.009 degrees of latitude is about 1.0007 km, so the rise from 100 to 150 m over the first
    // kilometre gives slope 5, and the level rest gives slope 0. The lengths 1 and 1.001 add up to
    // the 2.001 of the total label.
    EXPECT_EQ(Document(), "        <start altitude=\"100\" />\r\n"
                          "        <section length=\"1\" slope=\"5\" />\r\n"
                          "        <section length=\"1.001\" slope=\"0\" />\r\n"
                          "        <checkpoint />\r\n");
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")), "Total distance: 2.001");
    EXPECT_EQ(Get<QLabel>("statusText")->text(), "2 sections imported from track.gpx");
    Undo(*window);
    EXPECT_EQ(Document(), kDefaultDocument);
}

TEST_F(GpsImportTest, CancelAndABadFileChangeNothing) {
    StartAtDesignSize();
    OfferTrack(kTrack);
    EXPECT_TRUE(RunImport([this](GpsImportDialog& d) { QTest::mouseClick(Get<QPushButton>("cancelButton", &d), Qt::LeftButton); }));
    EXPECT_EQ(Document(), kDefaultDocument);

    // A single point is refused before the import dialog opens: the message goes to errors,
    // RunImport returns false and the empty callback has nothing to do.
    OfferTrack("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk></gpx>");
    EXPECT_FALSE(RunImport([](GpsImportDialog&) {}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], Path("track.gpx") + ": the track has only one point");
    EXPECT_EQ(Document(), kDefaultDocument);

    // An empty optional stands for a cancelled file dialog. The error count staying at 1 shows
    // that cancelling reports nothing.
    window->Prompts.openGpsTrack = [](QWidget*, const QString&) { return std::optional<QString>(); };
    QTest::mouseClick(Get<QPushButton>("importGpsButton"), Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Document(), kDefaultDocument);
}

// count points 1 km apart due north from latitude, at 7 E, rising 10 m each; time stamps from hour.
std::string NorthTrack(const std::string& name, double latitude, int count, int hour) {
    // An empty name leaves out the name element altogether; the list then shows a name made from
    // the track's position, such as "Track 2".
    std::string trk = "<trk>" + (name.empty() ? std::string() : "<name>" + name + "</name>") + "<trkseg>";
    // For latitude 46 and count 3 the points lie at 46, 46.009 and 46.018 with heights 100, 110
    // and 120. All points of a track share one time, and hour needs two digits because it is not
    // padded.
    for (int i = 0; i < count; ++i)
        trk += "<trkpt lat=\"" + std::to_string(latitude + i * 0.009) + "\" lon=\"7\"><ele>" +
               std::to_string(100 + 10 * i) + "</ele><time>2024-06-01T" + std::to_string(hour) +
               ":00:00Z</time></trkpt>";
    return trk + "</trkseg></trk>";
}

// The checks of the track list's rows.
std::vector<bool> Checked(GpsImportDialog& d) {
    auto* list = d.findChild<QTreeWidget*>("trackList");
    std::vector<bool> checked;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        checked.push_back(list->topLevelItem(row)->checkState(0) == Qt::Checked);
    return checked;
}

void Check(GpsImportDialog& d, int row, bool on) {
    // Changing the state in code emits the tree's itemChanged signal just as a user's click does,
    // so the tests can read the new summary straight afterwards.
    d.findChild<QTreeWidget*>("trackList")->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

TEST_F(GpsImportTest, TheFilesTracksAreListedTheNearOnesCheckedAndTheChecksImported) {
    StartAtDesignSize();
    // The second starts 100 m after the first ends, the third 50 km away.
    OfferTrack("<gpx>" + NorthTrack("morning", 46, 3, 10) + NorthTrack("", 46.019, 2, 11) +
               NorthTrack("far", 46.5, 2, 12) + "</gpx>");
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<bool>> checks;
    std::vector<std::string> summaries;
    bool okWithoutTracks = true;
    ASSERT_TRUE(RunImport([&](GpsImportDialog& d) {
        auto* list = Get<QTreeWidget>("trackList", &d);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            rows.emplace_back();
            for (int c = 0; c < 4; ++c) rows.back().push_back(list->topLevelItem(row)->text(c).toStdString());
        }
        checks.push_back(Checked(d));
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        // The far track starts unchecked, so clearing these two rows leaves no track chosen, which
        // must disable OK.
        Check(d, 0, false);
        Check(d, 1, false);
        okWithoutTracks = Get<QPushButton>("okButton", &d)->isEnabled();
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        // The far track alone has nothing to be joined to, so this summary must not mention a gap;
        // checking the first track again below brings one back.
        Check(d, 2, true);
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        Check(d, 0, true);
        checks.push_back(Checked(d));
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        QTest::mouseClick(Get<QPushButton>("okButton", &d), Qt::LeftButton);
    }));
    const std::vector<std::vector<std::string>> expected = {{"morning", "3", "2.0 km", "2024-06-01 10:00"},
                                                            {"Track 2", "2", "1.0 km", "2024-06-01 11:00"},
                                                            {"far", "2", "1.0 km", "2024-06-01 12:00"}};
    EXPECT_EQ(rows, expected);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0], (std::vector<bool>{true, true, false}));
    EXPECT_EQ(checks[1], (std::vector<bool>{true, false, true}));
    ASSERT_EQ(summaries.size(), 4u);
    EXPECT_NE(summaries[0].find(", 1 gap joined by a straight line"), std::string::npos) << summaries[0];
    EXPECT_FALSE(okWithoutTracks);
    EXPECT_EQ(summaries[1], "No track chosen");
    EXPECT_EQ(summaries[2].find("gap"), std::string::npos) << summaries[2];
    EXPECT_NE(summaries[3].find(", 1 gap joined by a straight line"), std::string::npos) << summaries[3];
    // The first track and the far one: 2 km up 20 m, then a 50 km gap at the far track's height.
    EXPECT_NE(Document().find("<start altitude=\"100\" />"), std::string::npos) << Document();
    EXPECT_GT(window->ParsedProfile().Cumulative.Count, 1);
}

TEST_F(GpsImportTest, AFolderOfHeightTilesGivesTheElevationsATrackLacksAndIsKept) {
    std::filesystem::create_directory(Path("dem"));
    std::string tile;
    // Two bytes per post, high byte first: 0x03E8 is 1000. Neither byte is zero, so appending the
    // literal as a C string adds both.
    for (int post = 0; post < 1201 * 1201; ++post) tile += "\x03\xE8"; // level at 1000 m
    // The tile's name gives its south-west corner, so this one covers the route's latitudes from
    // 46.0 to 46.018 at 7 E.
    WriteAll(Path("dem/N46E007.hgt"), tile);
    StartAtDesignSize();
    OfferTrack("<gpx><rte><rtept lat=\"46.0\" lon=\"7\"/><rtept lat=\"46.009\" lon=\"7\"/>"
               "<rtept lat=\"46.018\" lon=\"7\"/></rte></gpx>");
    window->Prompts.openTerrainFolder = [this](QWidget*, const QString&) {
        return QString::fromStdString(Path("dem"));
    };
    std::vector<std::string> summaries;
    bool okWithoutElevations = true;
    ASSERT_TRUE(RunImport([&](GpsImportDialog& d) {
        EXPECT_EQ(Get<QLineEdit>("terrainField", &d)->text(), "");
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        // Unlike the one-point track, a track without elevations still opens the dialog, with the
        // reason in the summary and OK disabled, so that a terrain folder can be chosen there.
        okWithoutElevations = Get<QPushButton>("okButton", &d)->isEnabled();
        QTest::mouseClick(Get<QToolButton>("chooseTerrainButton", &d), Qt::LeftButton);
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        QTest::mouseClick(Get<QPushButton>("okButton", &d), Qt::LeftButton);
    }));
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0], Path("track.gpx") + ": no point of the track has an elevation");
    EXPECT_FALSE(okWithoutElevations);
    EXPECT_EQ(summaries[1], "1 section, ascent 0 m, descent 0 m, elevations of 3 points from the terrain model");
    EXPECT_NE(Document().find("<start altitude=\"1000\" />"), std::string::npos) << Document();
    // The import has modified the document, so closing would ask about unsaved changes; Discard
    // lets the close go through, and the settings are read after it.
    window->Prompts.unsavedChanges = [](QWidget*, const QString&) { return WindowPrompts::Unsaved::Discard; };
    ASSERT_TRUE(window->close());
    EXPECT_EQ(ReadSettings(SettingsPath()).DemFolder, Path("dem"));

    // The next import starts from the folder kept; a tile missing from it says so.
    Start();
    // The new window needs its file prompt set again. Latitude 47.0 belongs to the next tile
    // north, N47E007, which the folder does not hold.
    OfferTrack("<gpx><rte><rtept lat=\"47.0\" lon=\"7\"/><rtept lat=\"47.009\" lon=\"7\"/></rte></gpx>");
    ASSERT_TRUE(RunImport([&](GpsImportDialog& d) {
        EXPECT_EQ(Get<QLineEdit>("terrainField", &d)->text().toStdString(), Path("dem"));
        EXPECT_EQ(Get<QLabel>("summary", &d)->text().toStdString(), "N47E007.hgt is not in " + Path("dem"));
        QTest::mouseClick(Get<QPushButton>("cancelButton", &d), Qt::LeftButton);
    }));
}

} // namespace
} // namespace qex::testing
