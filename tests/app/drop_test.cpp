// Drops on the window: a stage file loads as a load from the path box does, a GPS track opens the
// import dialog on it, a picture on the overlay page becomes the overlay picture, anything else is
// refused.
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "app/gps_import_dialog.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

// Fixture for the drop tests: two stages, a text file and a picture are on disk before the window
// starts. Drop plays the platform's part, and its result tells whether the widget took the data;
// what the window then did is read from its fields, questions and errors.
class DropTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The returned text is that of b.xml, while a.xml holds kStage. The tests tell by it which
        // of the two was loaded.
        second = WriteTwoStages();
        WriteAll(Path("notes.txt"), "text");
        // One plain colour, so a single pixel of the chart is enough to see the picture, and no
        // axis labels, which the calibration test relies on.
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its picture.
        ASSERT_TRUE(picture.save(QString::fromStdString(Path("picture.png")), "PNG"));
        StartAtDesignSize();
    }

    static QList<QUrl> Files(std::initializer_list<std::string> paths) {
        QList<QUrl> urls;
        for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        return urls;
    }

    // Drags the data onto the widget and drops it there, as the platform delivers a drop;
    // false when the widget refuses the drag.
    static bool Drop(QWidget* target, const QMimeData& data) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Events start out accepted. Ignoring first means that an accepted event afterwards was
        // accepted by a handler.
        enter.ignore();
        QApplication::sendEvent(target, &enter);
        // As in a real drag, a widget that refuses the enter gets no drop event.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents(); // the load runs after the drop has finished
        return drop.isAccepted();
    }
    // The MIME data lives on this stack frame. That is long enough, because the other overload
    // runs the delayed load before it returns.
    static bool Drop(QWidget* target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        return Drop(target, data);
    }

    std::string second;
};

TEST_F(DropTest, AStageDroppedAnywhereOnTheWindowLoadsWithItsFolderList) {
    struct Case {
        const char* where;
        QWidget* target;
    };
    // The targets include text fields, which by themselves would take a dropped file as text, and
    // the pane's viewport, since a scroll area gets its drops there and not on its frame.
    const Case cases[] = {
        {"chart", window->ChartWidget()},
        {"text pane", window->Pane()->viewport()},
        {"path box", Get<QComboBox>("pathBox")->lineEdit()},
        {"overlay path field", Get<QLineEdit>("picturePathField")},
        {"overlay page", Get<QWidget>("overlayPage")},
        {"window", window.get()},
    };
    const QString overlayPath = Get<QLineEdit>("picturePathField")->text();
    bool useSecond = false;
    for (const Case& c : cases) {
        // Alternates between the files, starting with b.xml. Each drop must therefore change the
        // document; a target that did nothing would leave the previous stage in place and fail.
        useSecond = !useSecond;
        const std::string file = Path(useSecond ? "b.xml" : "a.xml");
        ASSERT_TRUE(Drop(c.target, Files({file}))) << c.where;
        EXPECT_EQ(Document(), useSecond ? second : kStage) << c.where;
        EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), file) << c.where;
        // Two entries are a.xml and b.xml; the text file and the picture in the same folder must
        // not be listed.
        EXPECT_EQ(Get<QComboBox>("pathBox")->count(), 2) << c.where << ": the folder's stages are listed";
    }
    // The text fields did not take the file's name as text.
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text(), overlayPath);
    // Loading one stage over another asks nothing as long as the document has not been edited.
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(DropTest, ADroppedStageAsksBeforeReplacingUnsavedChanges) {
    ASSERT_TRUE(Drop(window->ChartWidget(), Files({Path("a.xml")})));
    window->Pane()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(window->Pane(), "x");
    const std::string edited = Document();

    // The next unsaved changes question is answered from this list instead of by a person.
    unsavedAnswers = {WindowPrompts::Unsaved::Cancel};
    // The drop is accepted although the load is then cancelled: the question comes up after the
    // drop has finished, too late to refuse it.
    ASSERT_TRUE(Drop(window->ChartWidget(), Files({Path("b.xml")})));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(Document(), edited);
    EXPECT_EQ(Get<QComboBox>("pathBox")->currentText().toStdString(), Path("a.xml"));

    unsavedAnswers = {WindowPrompts::Unsaved::Discard};
    ASSERT_TRUE(Drop(window->ChartWidget(), Files({Path("b.xml")})));
    // The count covers the whole test, one question for the cancelled drop and one for this one.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(Document(), second);
    EXPECT_EQ(ReadAll(Path("a.xml")), kStage) << "discarded, not saved";
}

TEST_F(DropTest, APictureDroppedOnTheOverlayPageBecomesTheOverlayPicture) {
    const std::string picture = Path("picture.png");
    QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton);
    // Brings the page to the front first, so that the drop lands on a widget that is showing.
    Get<QTabWidget>("pages")->setCurrentWidget(Get<QWidget>("overlayPage"));
    ASSERT_TRUE(Drop(Get<QWidget>("overlayPage"), Files({picture})));
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text().toStdString(), picture);
    // The pixel is at y 378. Blue is the picture's fill colour, so finding it there shows that the
    // picture was drawn and not merely named in the field.
    EXPECT_EQ(window->Chart().Image1().pixelColor(60, 400 - 22), QColor(Qt::blue)) << "drawn under the chart";
    // Onto the path field itself: the same, not the name typed into the field's text.
    Get<QLineEdit>("picturePathField")->clear();
    // The field was emptied, so it must be filled by this drop. The comparison with the plain path
    // would fail if the field had inserted the dropped URL as text.
    ASSERT_TRUE(Drop(Get<QLineEdit>("picturePathField"), Files({picture})));
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text().toStdString(), picture);
    EXPECT_TRUE(errors.empty());
}

// On the chart a picture is laid under it and placed by its own axis labels, shown in the
// calibration dialog; one without labels keeps the dialog open with the reason.
TEST_F(DropTest, APictureDroppedOnTheChartIsCalibratedFromItsLabels) {
    // QEX_TRACE_DATA is a string literal from the build, joined here with the file name at compile
    // time.
    const std::string labelled = QEX_TRACE_DATA "/default.style.jpg";
    ASSERT_TRUE(Drop(window->ChartWidget(), Files({labelled})));
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text().toStdString(), labelled);
    // The test does not click the box itself; after the drop it must be ticked.
    EXPECT_TRUE(Get<QCheckBox>("drawPictureBox")->isChecked());
    QWidget* dialog = Get("calibrationDialog");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(), "");
    EXPECT_NEAR(Get<QSpinBox>("overlayCutX")->value(), 60, 1); // default.style.jpg's own placement

    ASSERT_TRUE(Drop(window->ChartWidget(), Files({Path("picture.png")})));
    EXPECT_EQ(Get<QLineEdit>("picturePathField")->text().toStdString(), Path("picture.png"));
    // The new picture is taken and its path shown, although it cannot be calibrated. The reason
    // appears in the dialog, and the error box stays unused, as the last check confirms.
    EXPECT_NE(Get<QLabel>("calibrationError", dialog)->text().toStdString(), "");
    EXPECT_NEAR(Get<QSpinBox>("overlayCutX")->value(), 60, 1) << "the fields stay as they were";
    EXPECT_TRUE(errors.empty());
}

TEST_F(DropTest, AGpsTrackDroppedOpensTheImportDialogOnIt) {
    // Two points 0.009 degrees of latitude apart, about one kilometre. The first elevation, 100,
    // must become the start altitude; the TCX track below starts at 300 instead, so the two
    // imports cannot be mistaken for each other.
    const std::string points = "<trkpt lat=\"46.000\" lon=\"7\"><ele>100</ele></trkpt>"
                               "<trkpt lat=\"46.009\" lon=\"7\"><ele>150</ele></trkpt>";
    WriteAll(Path("ride.gpx"), "<gpx><trk><trkseg>" + points + "</trkseg></trk></gpx>");
    // The extension is in capitals on purpose: a track is accepted that way, while a stage named
    // A.XML is refused in the test below.
    WriteAll(Path("ride.TCX"), "<TrainingCenterDatabase><Activities><Activity><Lap><Track><Trackpoint><Position>"
                               "<LatitudeDegrees>46</LatitudeDegrees><LongitudeDegrees>7</LongitudeDegrees></Position>"
                               "<AltitudeMeters>300</AltitudeMeters></Trackpoint><Trackpoint><Position>"
                               "<LatitudeDegrees>46.009</LatitudeDegrees><LongitudeDegrees>7</LongitudeDegrees>"
                               "</Position><AltitudeMeters>300</AltitudeMeters></Trackpoint></Track></Lap></Activity>"
                               "</Activities></TrainingCenterDatabase>");
    WriteAll(Path("broken.gpx"), "<gpx>");
    for (const auto& [file, start] : {std::pair{"ride.gpx", "100"}, {"ride.TCX", "300"}}) {
        // The dialog opens after the drop has finished: the timer waits for it.
        bool opened = false;
        QTimer answer;
        // Fires again on each pass of the event loop until the import dialog is the active modal
        // window. It then stops before pressing OK, so the dialog is answered once.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<GpsImportDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            opened = true;
            answer.stop();
            QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        });
        answer.start(0);
        // The drop's processEvents opens the dialog, whose own event loop runs the timer above.
        // The call returns after OK has closed it.
        ASSERT_TRUE(Drop(window->ChartWidget(), Files({Path(file)}))) << file;
        // Needed when no dialog came up: the timer would otherwise still be running, and the check
        // below reports the miss.
        answer.stop();
        EXPECT_TRUE(opened) << file;
        EXPECT_NE(Document().find(std::string("<start altitude=\"") + start + "\" />"), std::string::npos)
            << Document();
    }
    // The drop is accepted by what the file is called; that its content is no track comes out
    // afterwards, as an error.
    ASSERT_TRUE(Drop(window->ChartWidget(), Files({Path("broken.gpx")})));
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(errors[0].rfind(Path("broken.gpx") + ": line 1: not XML", 0), 0u) << errors[0];
}

TEST_F(DropTest, OtherDragsAreRefusedAndChangeNothing) {
    // Loads a stage first, so that an unchanged document can be recognised by its text.
    ASSERT_TRUE(Drop(window->ChartWidget(), Files({Path("a.xml")})));
    // A path given as plain text is no list of files, even though the stage it names exists.
    QMimeData text;
    text.setText(QString::fromStdString(Path("b.xml")));
    EXPECT_FALSE(Drop(window->ChartWidget(), text));
    const struct {
        const char* what;
        QList<QUrl> urls;
    } cases[] = {
        {"two stages", Files({Path("a.xml"), Path("b.xml")})},
        {"a stage that does not exist", Files({Path("gone.xml")})},
        {"a folder named like a stage", Files({Path("dir.xml")})},
        {"a name in capitals", Files({Path("A.XML")})},
        {"no stage and no picture", Files({Path("notes.txt")})},
        {"a remote file", {QUrl("https://example.org/b.xml")}},
    };
    // Holds a proper stage, so that the capitals in its name are what gets it refused and not its
    // content. The list above holds just names, so creating the entries after it is early enough.
    WriteAll(Path("A.XML"), second);
    std::filesystem::create_directory(Path("dir.xml"));
    for (const auto& c : cases) {
        // The refusal must come at the drag enter, which lets the user see it before letting go.
        EXPECT_FALSE(Drop(window->ChartWidget(), c.urls)) << c.what;
        EXPECT_EQ(Document(), kStage) << c.what;
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace qex::testing
