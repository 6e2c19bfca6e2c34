// Fit chart to stage through the window: the check box, the wheel, the middle drag, the
// double click, and a right click read through the fitted scale.
#include <QCheckBox>
#include <QWheelEvent>

#include "view/chart_scale.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

// Drives the chart through synthetic mouse and wheel events and reads the outcome from its scale,
// its picture, the labels and the document. The window starts at the design size, because the
// tests use fixed pixel positions. Fitting is off until a test clicks the box, so the range tests
// run on the designed scale, where km 20 lies at x 110 and each km takes three pixels.
class ChartZoomTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartAtDesignSize();
        box = window->findChild<QCheckBox*>(QStringLiteral("fitChartBox"));
        ASSERT_NE(box, nullptr);
    }
    // One notch is an angle delta of 120. sendEvent delivers at once, so the scale can be read on
    // return.
    void Wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, window->ChartWidget()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->ChartWidget(), &event);
    }
    // button is the one that changed and held those down after the event: a move has no button,
    // and a release no longer holds its own.
    void ShiftMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QMouseEvent event(type, at, window->ChartWidget()->mapToGlobal(at), button, held, Qt::ShiftModifier);
        QApplication::sendEvent(window->ChartWidget(), &event);
    }
    // A reference to the chart's live scale: values to compare across an event must be copied
    // first.
    const view::ChartScale& Scale() const { return window->Chart().Scale(); }
    // The scale expected after a fit, worked out afresh from the current profile for a picture of
    // 1063 x 400 pixels.
    view::ChartScale Fitted() const { return view::FitScale(window->ParsedProfile(), 1063, 400); }

    // Belongs to the window, so it dangles after window.reset() and has to be looked up again.
    QCheckBox* box = nullptr;
};

TEST_F(ChartZoomTest, FitIsOffByDefaultAndTheWheelThenDoesNothing) {
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(Scale().Designed());
    Wheel({300, 200}, 2);
    EXPECT_TRUE(Scale().Designed());
    EXPECT_EQ(window->Chart().Image1().pixelColor(300, 350), QColor(0, 128, 0));
}

TEST_F(ChartZoomTest, WheelZoomsMiddleDragPansDoubleClickFitsAgain) {
    // Clicks near the left edge, where the box itself sits; the middle of a wide check box can
    // miss its clickable part.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    ASSERT_EQ(Scale(), Fitted());
    const analysis::AxisScale km = Scale().DistanceAxis(), metres = Scale().AltitudeAxis();

    // the wheel magnifies the distance around the pointer's km and leaves the altitude alone
    const Extended underPointer = Scale().Km(500);
    Wheel({500, 200}, 2);
    // Two notches of 1.25 each narrow the range by 1.25 * 1.25 = 1.5625.
    EXPECT_NEAR(Scale().DistanceAxis().high - Scale().DistanceAxis().low, (km.high - km.low) / 1.5625, 1e-6);
    EXPECT_NEAR(static_cast<double>(Scale().Km(500)), static_cast<double>(underPointer), 1e-6);
    EXPECT_EQ(Scale().AltitudeAxis(), metres);

    // Ctrl + wheel the altitude, the distance stays
    const analysis::AxisScale zoomedKm = Scale().DistanceAxis();
    Wheel({500, 200}, -1, Qt::ControlModifier);
    EXPECT_NEAR(Scale().AltitudeAxis().high - Scale().AltitudeAxis().low, (metres.high - metres.low) * 1.25, 1e-6);
    EXPECT_EQ(Scale().DistanceAxis(), zoomedKm);

    // the middle drag moves the picture with the pointer
    const Extended at400 = Scale().Km(400);
    Mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {400, 200});
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {460, 230});
    Mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {460, 230});
    // The drag went 60 pixels right, so the km that was at 400 is now at 460.
    EXPECT_NEAR(static_cast<double>(Scale().Km(460)), static_cast<double>(at400), 1e-6);

    QTest::mouseDClick(window->ChartWidget(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(Scale(), Fitted());
    EXPECT_EQ(window->Chart().CursorX(), 300); // the double click's presses still set the cursor

    // the box off: the designed scale and look
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(Scale().Designed());
    // Probes x 310, as the double click left the cursor at 300.
    EXPECT_EQ(window->Chart().Image1().pixelColor(310, 350), QColor(0, 128, 0));
}

TEST_F(ChartZoomTest, RightClickAtTheFittedScaleWritesWholeKmAndTensOfMetres) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    const view::ChartScale& scale = Scale();
    // The casts drop part of a pixel, so the point may lie slightly off km 185 and 1200 m; the
    // rounding to whole km and tens of metres has to absorb that.
    const QPoint at(static_cast<int>(scale.X(185)), static_cast<int>(scale.Y(1200, 400)));
    QTest::mouseClick(window->ChartWidget(), Qt::RightButton, {}, at);
    // A section of 5 km at 16 % climbs 800 m, so one that ends at km 185 and 1200 m starts at km
    // 180 and 400 m.
    EXPECT_NE(Document().find("<section length=\"5\" slope=\"16\" />"), std::string::npos) << Document();
}

// The default document's second section climbs 15 km at 6 % from km 20 to km 35.
TEST_F(ChartZoomTest, ShiftDragReadsARangeUntilThePlainClick) {
    const QColor white(255, 255, 255), shaded(208, 218, 241);
    // From x 110 to 155 are 45 pixels, or 15 km at three pixels per km, which at 6 % climb 900 m.
    ShiftMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {110, 200});
    ShiftMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {155, 210});
    ShiftMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {155, 210});
    EXPECT_EQ(window->Chart().CursorX(), 0); // the range leaves the cursor where it was
    const std::string distance = Text(Get<QLabel>("cursorDistanceLabel")), gradient = Text(Get<QLabel>("cursorAltitudeLabel"));
    // The leading spaces make whole numbers match: a bare "0 m" would also be found in "900 m".
    EXPECT_NE(distance.find(" 15.0 km "), std::string::npos) << distance;
    EXPECT_NE(distance.find(" 900 m "), std::string::npos) << distance;
    EXPECT_NE(distance.find(" 0 m"), std::string::npos) << distance;
    EXPECT_NE(gradient.find(" 6.0 % "), std::string::npos) << gradient;
    EXPECT_EQ(window->Chart().Image1().pixelColor(130, 50), shaded);
    EXPECT_EQ(window->Chart().Image1().pixelColor(170, 50), white);
    // The long read-out pushes nothing out of the window.
    auto* newPoint = Get<QPushButton>("newPointButton");
    EXPECT_TRUE(window->rect().contains(QRect(newPoint->mapTo(window.get(), QPoint()), newPoint->size())));
    EXPECT_LE(newPoint->sizeHint().width(), newPoint->width());
    EXPECT_GT(Get<QLabel>("dragHint")->x(), Get<QLabel>("cursorDistanceLabel")->geometry().right());

    // the plain click ends it and reads the cursor again
    QTest::mouseClick(window->ChartWidget(), Qt::LeftButton, {}, QPoint(350, 200));
    EXPECT_EQ(window->Chart().Image1().pixelColor(130, 50), white);
    // x 350 is 240 pixels right of km 20 at x 110, which adds 80 km: km 100.
    EXPECT_TRUE(Text(Get<QLabel>("cursorDistanceLabel")).ends_with("100")) << Text(Get<QLabel>("cursorDistanceLabel"));
}

// The band is the user's measure on screen: an exported picture never shows it, and a load
// ends it.
TEST_F(ChartZoomTest, TheRangeBandStaysOffExportsAndEndsWithALoad) {
    const QColor white(255, 255, 255), shaded(208, 218, 241);
    ShiftMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {110, 200});
    ShiftMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {155, 210});
    ShiftMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {155, 210});
    ASSERT_EQ(window->Chart().Image1().pixelColor(130, 50), shaded);
    const std::string measured = Text(Get<QLabel>("cursorDistanceLabel"));

    // Answers the save prompt with a path, so no dialog waits for a user.
    window->Prompts.savePicture = [this](QWidget*, const QString&) { return QString::fromStdString(Path("c.png")); };
    QTest::mouseClick(Get<QPushButton>("exportPictureButton"), Qt::LeftButton);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const QImage exported(QString::fromStdString(Path("c.png")));
    // A picture that could not be loaded has size 0 x 0 and stops the test here, before its pixels
    // are read.
    ASSERT_EQ(exported.size(), QSize(1063, 400));
    EXPECT_EQ(exported.pixelColor(130, 50), white);
    EXPECT_EQ(window->Chart().Image1().pixelColor(130, 50), shaded) << "the screen keeps the band";
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), measured);

    WriteAll(Path("a.xml"), kStage);
    SetPath(Path("a.xml"));
    QTest::mouseClick(Get<QToolButton>("loadButton"), Qt::LeftButton);
    EXPECT_FALSE(window->Chart().HasRange());
    EXPECT_EQ(window->Chart().Image1().pixelColor(130, 50), white);
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")).find("Range"), std::string::npos);
}

TEST_F(ChartZoomTest, TheBoxIsKeptInTheSettings) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    // Closing has to come before the settings file is read. The old window is then destroyed
    // before the new one starts, so the new box can only have its state from the settings.
    window->close();
    EXPECT_TRUE(ReadSettings(SettingsPath()).FitChart);
    window.reset();
    StartAtDesignSize();
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("fitChartBox"))->isChecked());
    EXPECT_FALSE(Scale().Designed());
}

} // namespace
} // namespace qex::testing
