// Tracing the overlay picture through the window: the dialog, the line over the chart, the
// colour pick and Apply as one undo step.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include "analysis/chart_design.h"
#include "app/chart_image.h"
#include "app/trace_dialog.h"
#include "window_fixture.h"

namespace qex::testing {
namespace {

// QEX_TRACE_DATA has to expand to a string literal without a closing slash, because the compiler
// joins it with the "/" that follows.
QString Data(const char* name) { return QString(QEX_TRACE_DATA "/") + name; }

void Undo(MainWindow& w) { QTest::keyClick(w.Pane(), Qt::Key_Z, Qt::ControlModifier); }

class TraceTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartAtDesignSize();
        window->Prompts.openPicture = [this](QWidget*, const QString&, const QString&) {
            return Next(chosenFiles, std::optional<QString>());
        };
    }

    // fields: the role names of the overlay's fields and what is typed over them.
    void Place(const char* picture, const std::vector<std::pair<const char*, const char*>>& fields) {
        chosenFiles = {Data(picture)};
        QTest::mouseClick(Get<QToolButton>("choosePictureButton"), Qt::LeftButton);
        QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton);
        for (auto [name, text] : fields) {
            QWidget* field = Get<QWidget>(name);
            field->setFocus();
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
            if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
            QTest::keyClicks(field, text);
        }
    }

    TraceDialog* Open() {
        QTest::mouseClick(Get<QPushButton>("traceButton"), Qt::LeftButton);
        auto* dialog = window->findChild<TraceDialog*>("traceDialog");
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    // On its round button: the option takes clicks on its button and its text only.
    static void ClickOption(QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }

    int Sections(TraceDialog* dialog) const {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d+) sections?$")).match(Get<QLabel>("summary", dialog)->text());
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

TEST_F(TraceTest, ReplaceWritesTheTracedSectionsAsOneUndoStep) {
    Place("default.render.png", {{"overlayCutX", "50"}});
    const std::string before = Document();
    TraceDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    // The picture is the chart of this very profile: nothing lies beyond its end.
    EXPECT_EQ(Get<QLabel>("summary", dialog)->text().toStdString(),
              "The traced line does not reach beyond the profile's end");
    EXPECT_FALSE(Get<QPushButton>("applyButton", dialog)->isEnabled());

    ClickOption(Get<QRadioButton>("replaceOption", dialog));
    const int sections = Sections(dialog);
    EXPECT_GE(sections, 9) << Get<QLabel>("summary", dialog)->text().toStdString();
    EXPECT_LE(sections, 18);
    EXPECT_GT(window->ChartWidget()->OverlayLine().size(), 500);
    EXPECT_EQ(Document(), before) << "tracing alone changes nothing";

    QTest::mouseClick(Get<QPushButton>("applyButton", dialog), Qt::LeftButton);
    EXPECT_NE(Document(), before);
    EXPECT_NE(Document().find("<start altitude=\"2000\" />"), std::string::npos) << Document();
    EXPECT_NE(Document().find("<checkpoint />"), std::string::npos);
    EXPECT_EQ(Text(Get<QLabel>("totalDistanceLabel")).rfind("Total distance: 1", 0), 0u)
        << Text(Get<QLabel>("totalDistanceLabel"));
    EXPECT_EQ(Get<QLabel>("statusText")->text().toStdString(), std::to_string(sections) + " traced sections applied");
    Undo(*window);
    EXPECT_EQ(Document(), before);

    // A coarser tolerance, fewer sections; closing takes the line off the chart.
    Get<QLineEdit>("toleranceField", dialog)->setFocus();
    Get<QLineEdit>("toleranceField", dialog)->selectAll();
    QTest::keyClicks(Get<QLineEdit>("toleranceField", dialog), "400");
    QTest::keyClick(Get<QLineEdit>("toleranceField", dialog), Qt::Key_Return);
    EXPECT_LT(Sections(dialog), sections);
    QTest::mouseClick(Get<QPushButton>("closeButton", dialog), Qt::LeftButton);
    EXPECT_TRUE(window->ChartWidget()->OverlayLine().isEmpty());
}

// The line over the chart stands where the picture is drawn: on a fitted chart, at the kilometres
// and metres it traced, not at the designed pixels it was traced in.
TEST_F(TraceTest, TheTracedLineFollowsAFittedChart) {
    Place("default.render.png", {{"overlayCutX", "50"}});
    TraceDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    ClickOption(Get<QRadioButton>("replaceOption", dialog));
    const QPolygonF designed = window->ChartWidget()->OverlayLine();
    ASSERT_GT(designed.size(), 500);
    EXPECT_EQ(window->ChartWidget()->ShownOverlayLine(), designed) << "the designed scale shows it as traced";

    auto* fit = Get<QCheckBox>("fitChartBox");
    fit->click();
    ASSERT_TRUE(window->Chart().FitToStage());
    const QPolygonF shown = window->ChartWidget()->ShownOverlayLine();
    ASSERT_EQ(shown.size(), designed.size());
    const int height = window->Chart().Image1().height();
    const analysis::ChartDesign design{height};
    const view::ChartScale& scale = window->Chart().Scale();
    for (qsizetype i : {qsizetype{0}, designed.size() / 2, designed.size() - 1}) {
        const QPointF at = designed[i];
        EXPECT_NEAR(shown[i].x(), static_cast<double>(scale.X(design.Km(at.x()))), 0.5) << i;
        EXPECT_NEAR(shown[i].y(), static_cast<double>(scale.Y(design.Metres(at.y()), height)), 0.5) << i;
    }
    EXPECT_NE(shown, designed);
}

TEST_F(TraceTest, PickedColourAndReasonsShownInTheDialog) {
    TraceDialog* dialog = Open(); // the design path names no file
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Get<QLabel>("summary", dialog)->text().toStdString(), "No overlay picture is loaded");
    EXPECT_FALSE(Get<QPushButton>("applyButton", dialog)->isEnabled());
    EXPECT_TRUE(window->ChartWidget()->OverlayLine().isEmpty());

    Place("default.style.jpg",
          {{"overlayCutX", "60"}, {"overlayStretchX", "0.75"}, {"overlayStretchY", "0.8"}, {"overlayYOffset", "20"}});
    ClickOption(Get<QRadioButton>("replaceOption", dialog));
    EXPECT_GT(Sections(dialog), 0) << Get<QLabel>("summary", dialog)->text().toStdString();

    // A press right of the picture (it ends at x = 620) is no pick, and moves no cursor.
    QTest::mouseClick(Get<QPushButton>("pickColourButton", dialog), Qt::LeftButton);
    EXPECT_TRUE(window->ChartWidget()->Picking());
    const std::string cursor = Text(Get<QLabel>("cursorDistanceLabel"));
    QTest::mousePress(window->ChartWidget(), Qt::LeftButton, {}, QPoint(1000, 100));
    EXPECT_EQ(Get<QLabel>("summary", dialog)->text().toStdString(),
              "The picked point lies outside the overlay picture");
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), cursor);
    EXPECT_FALSE(Get<QPushButton>("applyButton", dialog)->isEnabled());

    // The fill at km 105, under the flat stretch at -100 m (y = 330).
    QTest::mouseClick(Get<QPushButton>("pickColourButton", dialog), Qt::LeftButton);
    QTest::mousePress(window->ChartWidget(), Qt::LeftButton, {}, QPoint(365, 335));
    EXPECT_FALSE(window->ChartWidget()->Picking());
    EXPECT_GT(Sections(dialog), 0) << Get<QLabel>("summary", dialog)->text().toStdString();
    EXPECT_TRUE(Get<QPushButton>("applyButton", dialog)->isEnabled());

    Get<QLineEdit>("toleranceField", dialog)->setFocus();
    Get<QLineEdit>("toleranceField", dialog)->selectAll();
    QTest::keyClicks(Get<QLineEdit>("toleranceField", dialog), "x");
    QTest::keyClick(Get<QLineEdit>("toleranceField", dialog), Qt::Key_Return);
    EXPECT_EQ(Get<QLabel>("summary", dialog)->text().toStdString(), "'x' is not a valid floating point value");
    EXPECT_FALSE(Get<QPushButton>("applyButton", dialog)->isEnabled());
    EXPECT_TRUE(errors.empty());
}

// alpine.style.jpg (1800 x 723) has 8 columns per km from column 60 and 4 m per row, 200 m at
// row 523; at the design placement its column c shows at chart x 50 + c and its row r at y r - 323.
TEST_F(TraceTest, CalibrationByPointsPickedOnTheChart) {
    Place("alpine.style.jpg", {});
    QTest::mouseClick(Get<QCheckBox>("drawPictureBox"), Qt::LeftButton); // off: calibrating draws it
    QTest::mouseClick(Get<QPushButton>("calibrateButton"), Qt::LeftButton);
    QWidget* dialog = Get("calibrationDialog");
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Get<QCheckBox>("drawPictureBox")->isChecked());

    const struct {
        const char* pick;
        QPoint at;
        const char* field;
        const char* pixel;
        const char* value;
    } points[] = {{"pick1Button", {110, 350}, "distance1", "60", "0"},
                  {"pick2Button", {1050, 350}, "distance2", "1000", "117.5"},
                  {"pick3Button", {500, 200}, "altitude1", "523", "200"},
                  {"pick4Button", {500, 50}, "altitude2", "373", "800"}};
    const std::string cursor = Text(Get<QLabel>("cursorDistanceLabel"));
    for (const auto& p : points) {
        QTest::mouseClick(Get<QPushButton>(p.pick, dialog), Qt::LeftButton);
        QTest::mousePress(window->ChartWidget(), Qt::LeftButton, {}, p.at);
        EXPECT_EQ(Get<QLineEdit>((std::string(p.field) + "Pixel").c_str(), dialog)->text().toStdString(), p.pixel);
        QTest::keyClicks(Get<QLineEdit>((std::string(p.field) + "Value").c_str(), dialog), p.value);
    }
    EXPECT_EQ(Text(Get<QLabel>("cursorDistanceLabel")), cursor) << "a pick moves no cursor";
    QTest::mouseClick(Get<QPushButton>("applyButton", dialog), Qt::LeftButton);
    EXPECT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(), "");
    EXPECT_EQ(Get<QSpinBox>("overlayCutX")->value(), 60);
    EXPECT_EQ(Get<QSpinBox>("overlayCutY")->value(), 0);
    EXPECT_EQ(Get<QSpinBox>("overlayYOffset")->value(), 20);
    EXPECT_EQ(Get<QLineEdit>("overlayStretchX")->text().toStdString(), "0.375");
    EXPECT_EQ(Get<QLineEdit>("overlayStretchY")->text().toStdString(), "0.4");

    // faults are said in the dialog and change no field
    Get<QLineEdit>("distance2Pixel", dialog)->setText(QStringLiteral("60"));
    QTest::mouseClick(Get<QPushButton>("applyButton", dialog), Qt::LeftButton);
    EXPECT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(),
              "The two distance references lie in one picture column");
    Get<QLineEdit>("distance2Pixel", dialog)->setText(QStringLiteral("1900"));
    QTest::mouseClick(Get<QPushButton>("applyButton", dialog), Qt::LeftButton);
    EXPECT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(),
              "Reference Distance 2 lies outside the picture (1800 x 723 pixels)");
    Get<QLineEdit>("altitude1Value", dialog)->clear();
    QTest::mouseClick(Get<QPushButton>("applyButton", dialog), Qt::LeftButton);
    EXPECT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(), "'' is not a valid floating point value");
    EXPECT_EQ(Get<QSpinBox>("overlayCutX")->value(), 60);
    EXPECT_EQ(Get<QLineEdit>("overlayStretchX")->text().toStdString(), "0.375");
    EXPECT_TRUE(errors.empty());
}

// The picture's own axis labels fill the four rows; Apply places it as its known scale does.
TEST_F(TraceTest, CalibrationReadOffThePicturesOwnLabels) {
    Place("rolling.style.jpg", {});
    QTest::mouseClick(Get<QPushButton>("calibrateButton"), Qt::LeftButton);
    QWidget* dialog = Get("calibrationDialog");
    QTest::mouseClick(Get<QPushButton>("autoCalibrateButton", dialog), Qt::LeftButton);
    EXPECT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(),
              "Distance axis: fewer than three readable labels");
    EXPECT_EQ(Get<QLineEdit>("distance1Pixel", dialog)->text().toStdString(), "");

    Place("default.style.jpg", {});
    QTest::mouseClick(Get<QPushButton>("autoCalibrateButton", dialog), Qt::LeftButton);
    ASSERT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(), "");
    EXPECT_NE(Get<QLineEdit>("altitude2Value", dialog)->text().toStdString(), "");
    QTest::mouseClick(Get<QPushButton>("applyButton", dialog), Qt::LeftButton);
    EXPECT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(), "");
    // default.style.jpg: --cut-x 60 --stretch-x 0.75 --stretch-y 0.8 --y-offset 20
    EXPECT_NEAR(Get<QSpinBox>("overlayCutX")->value(), 60, 1);
    EXPECT_NEAR(Get<QLineEdit>("overlayStretchX")->text().toDouble(), 0.75, 0.005);
    EXPECT_NEAR(Get<QLineEdit>("overlayStretchY")->text().toDouble(), 0.8, 0.01);
    EXPECT_NEAR(Get<QSpinBox>("overlayYOffset")->value(), 20, 2);

    // Its scale labels stand on patches over the fill, one where the line starts: tracing after
    // the calibration passes under it, and gives the stage's own nine sections, no dip there.
    Place("finish.axes-inside.jpg", {});
    QTest::mouseClick(Get<QPushButton>("autoCalibrateButton", dialog), Qt::LeftButton);
    QTest::mouseClick(Get<QPushButton>("applyButton", dialog), Qt::LeftButton);
    ASSERT_EQ(Get<QLabel>("calibrationError", dialog)->text().toStdString(), "");
    TraceDialog* trace = Open();
    ASSERT_TRUE(trace);
    ClickOption(Get<QRadioButton>("replaceOption", trace));
    EXPECT_EQ(Sections(trace), 9) << Get<QLabel>("summary", trace)->text().toStdString();
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace qex::testing
