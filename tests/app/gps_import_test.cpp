// The GPS track import through the window: file dialog, import dialog, one undo step.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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

void Undo(MainWindow& w) { QTest::keyClick(w.Pane(), Qt::Key_Z, Qt::ControlModifier); }

class GpsImportTest : public WindowTest {
protected:
    // The file dialog answers with a file holding gpx.
    void OfferTrack(const std::string& gpx) {
        const std::string path = Path("track.gpx");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gpx.data(), static_cast<qint64>(gpx.size()));
        file.close();
        window->Prompts.openGpsTrack = [path](QWidget*, const QString&) { return QString::fromStdString(path); };
    }

    // Clicks the button; answer runs on the open dialog. False when no dialog opened.
    bool RunImport(const std::function<void(GpsImportDialog&)>& answer) {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<GpsImportDialog*>(QApplication::activeModalWidget());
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
    bool okWhileTyping = true;
    ASSERT_TRUE(RunImport([&](GpsImportDialog& d) {
        EXPECT_EQ(Get<QLineEdit>("toleranceField", &d)->text(), "5");
        EXPECT_EQ(Get<QLineEdit>("smoothingField", &d)->text(), "100");
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        Get<QLineEdit>("smoothingField", &d)->selectAll();
        QTest::keyClicks(Get<QLineEdit>("smoothingField", &d), "0,"); // not a number yet: OK waits
        okWhileTyping = Get<QPushButton>("okButton", &d)->isEnabled();
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        QTest::keyClick(Get<QLineEdit>("smoothingField", &d), Qt::Key_Backspace);
        QTest::mouseClick(Get<QCheckBox>("waypointsBox", &d), Qt::LeftButton);
        summaries.push_back(Get<QLabel>("summary", &d)->text().toStdString());
        QTest::mouseClick(Get<QPushButton>("okButton", &d), Qt::LeftButton);
    }));
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0], "2 sections, ascent 50 m, descent 0 m");
    EXPECT_FALSE(okWhileTyping);
    EXPECT_EQ(summaries[1], "'0,' is not a valid floating point value");
    EXPECT_EQ(summaries[2], "2 sections, ascent 50 m, descent 0 m, 1 checkpoint");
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

    OfferTrack("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk></gpx>");
    EXPECT_FALSE(RunImport([](GpsImportDialog&) {}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], Path("track.gpx") + ": the track has only one point");
    EXPECT_EQ(Document(), kDefaultDocument);

    window->Prompts.openGpsTrack = [](QWidget*, const QString&) { return std::optional<QString>(); };
    QTest::mouseClick(Get<QPushButton>("importGpsButton"), Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Document(), kDefaultDocument);
}

} // namespace
} // namespace qex::testing
