// The General page's race book: slope colours, the statistics tooltip and the picture export.
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QPushButton>

#include "window_fixture.h"

namespace qex::testing {
namespace {

// Works on the default document at the design size, which the fixed pixel columns and sizes below
// depend on. Changing either moves the sections under those pixels.
class RaceBookTest : public WindowTest {
protected:
    // The prompt can be replaced only after the start, because it belongs to the window. It hands
    // out the entries of chosenFiles, one for each save dialog.
    void SetUp() override {
        WindowTest::SetUp();
        StartAtDesignSize();
        window->Prompts.savePicture = [this](QWidget*, const QString&) {
            return Next(chosenFiles, std::optional<QString>());
        };
    }
    // Looks a control up by object name and by type, so a wrong T fails just like a wrong name.
    // The failure message carries the name.
    template <typename T>
    T* Control(const char* name) const {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QColor At(int x, int y) const { return window->Chart().Image1().pixelColor(x, y); }
};

TEST_F(RaceBookTest, SlopeColoursSwitchTheFillAndBack) {
    auto* box = Control<QCheckBox>("slopeColoursBox");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(At(80, 300), QColor(0, 128, 0)); // the designed look
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(At(80, 300), QColor(112, 128, 144)); // -8 %
    EXPECT_EQ(At(130, 300), QColor(255, 140, 0));  // 6 %
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(At(130, 300), QColor(0, 128, 0));
}

TEST_F(RaceBookTest, StatisticsTooltipFollowsEveryParse) {
    const QString tip = Control<QFrame>("readoutPanel")->toolTip();
    EXPECT_TRUE(tip.contains("Length 180.0 km, from 2000 m to 400 m")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Ascent 3550 m, descent 5150 m")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("HC  20.0 km  8.0 % from km 140.0 to 160.0, 1600 m")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Steepest kilometre 8.0 % from km 140.0\nSteepest 500 m 8.0 % from km 140.0"))
        << tip.toStdString();
    window->Pane()->ReplaceDocument("<start altitude=\"100\" /><section length=\"2\" slope=\"1\" />");
    const QString flat = Control<QFrame>("readoutPanel")->toolTip();
    EXPECT_TRUE(flat.contains("Ascent 20 m, descent 0 m")) << flat.toStdString();
    EXPECT_TRUE(flat.contains("No categorised climb")) << flat.toStdString();
    window->Pane()->ReplaceDocument("<start altitude=\"100\" /><section length=\"0.8\" slope=\"3\" />");
    const QString shortStage = Control<QFrame>("readoutPanel")->toolTip();
    EXPECT_FALSE(shortStage.contains("Steepest kilometre")) << shortStage.toStdString();
    EXPECT_TRUE(shortStage.contains("Steepest 500 m 3.0 % from km 0.0")) << shortStage.toStdString();
}

TEST_F(RaceBookTest, ExportWritesPngOrSvgByTheChosenName) {
    auto* button = Control<QPushButton>("exportPictureButton");
    chosenFiles = {QString::fromStdString(Path("chart.png")), QString::fromStdString(Path("chart.svg")),
                   QString::fromStdString(Path("chart.gif")), std::nullopt};
    QTest::mouseClick(button, Qt::LeftButton);
    const QImage png(QString::fromStdString(Path("chart.png")));
    EXPECT_EQ(png.size(), QSize(1063, 400));
    EXPECT_EQ(png.pixelColor(300, 350), QColor(0, 128, 0));
    QTest::mouseClick(button, Qt::LeftButton);
    QFile svg(QString::fromStdString(Path("chart.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg width=\"1063px\" height=\"400px\""));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot write " + Path("chart.gif") + ": the name ends in neither .png nor .svg");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("chart.gif"))));
    QTest::mouseClick(button, Qt::LeftButton); // cancelled: nothing happens
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace qex::testing
