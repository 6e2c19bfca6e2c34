// The climbs' page: the stage's climbs after every parse, with slope colours off too, and a
// row's click fitting the chart to its climb.
#include <QHeaderView>
#include <QTableWidget>
#include <QWheelEvent>

#include "window_fixture.h"

namespace qex::testing {
namespace {

class ClimbsPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartAtDesignSize();
        Get<QTabWidget>("pages")->setCurrentWidget(Get("climbsPage"));
        table = Get<QTableWidget>("climbsTable");
    }
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells.push_back(table->item(row, column)->text().toStdString());
        return cells;
    }
    void ClickRow(int row) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 2)).center());
    }
    QTableWidget* table = nullptr;
};

using Cells = std::vector<std::string>;

TEST_F(ClimbsPageTest, ListsTheClimbsOfEveryParseWithSlopeColoursOff) {
    ASSERT_FALSE(Get<QCheckBox>("slopeColoursBox")->isChecked());
    EXPECT_TRUE(window->Chart().Climbs().empty()) << "the chart finds none without slope colours";
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(4)->text().toStdString(), "Steepest km %");
    EXPECT_EQ(Row(0), (Cells{"20.0", "15.0", "900", "6.0", "6.0", "HC"}));
    EXPECT_EQ(Row(2), (Cells{"140.0", "20.0", "1600", "8.0", "8.0", "HC"}));
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(Get<QLabel>("noClimbNote")->isVisible());

    // an edit that leaves the climbs as they were keeps the table's rows
    QTableWidgetItem* const first = table->item(0, 0);
    window->Pane()->ReplaceDocument(std::string(window->Pane()->Document()) + " ");
    EXPECT_EQ(table->item(0, 0), first);

    window->Pane()->ReplaceDocument("<start altitude=\"100\" /><section length=\"0.7\" slope=\"12\" />"
                                    "<section length=\"3\" slope=\"-2\" />");
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(Row(0), (Cells{"0.0", "0.7", "84", "12.0", "\u2013", "4"})) << "shorter than a kilometre";

    window->Pane()->ReplaceDocument("<start altitude=\"100\" /><section length=\"2\" slope=\"3\" />");
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(Get<QLabel>("noClimbNote")->isVisible());
    EXPECT_EQ(Text(Get<QLabel>("noClimbNote")), "No categorised climb");
}

TEST_F(ClimbsPageTest, EditsWhileThePageIsHiddenShowWhenItComesOnShow) {
    auto* pages = Get<QTabWidget>("pages");
    pages->setCurrentIndex(0);
    window->Pane()->ReplaceDocument("<start altitude=\"100\" /><section length=\"3\" slope=\"-2\" />");
    window->Pane()->ReplaceDocument("<start altitude=\"100\" /><section length=\"0.7\" slope=\"12\" />");
    pages->setCurrentWidget(Get("climbsPage"));
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(Row(0), (Cells{"0.0", "0.7", "84", "12.0", "\u2013", "4"}));
    pages->setCurrentIndex(0);
    window->Pane()->ReplaceDocument("<start altitude=\"100\" /><section length=\"2\" slope=\"3\" />");
    pages->setCurrentWidget(Get("climbsPage"));
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(Get<QLabel>("noClimbNote")->isVisible());
}

TEST_F(ClimbsPageTest, ARowsClickFitsTheChartToItsClimb) {
    auto* fit = Get<QCheckBox>("fitChartBox");
    ASSERT_FALSE(fit->isChecked());
    ClickRow(1); // 115 to 130 km
    EXPECT_TRUE(fit->isChecked());
    ASSERT_TRUE(window->Chart().FitToStage());
    const analysis::AxisScale km = window->Chart().Scale().DistanceAxis();
    EXPECT_GT(km.low, 113);
    EXPECT_LT(km.low, 115);
    EXPECT_GT(km.high, 130);
    EXPECT_LT(km.high, 132);
    // the whole stage's altitudes stay: the pass at 1900 m and the valley at -100 m are in sight
    const analysis::AxisScale metres = window->Chart().Scale().AltitudeAxis();
    EXPECT_LE(metres.low, -100);
    EXPECT_GE(metres.high, 2000);

    // with the fit on already, a click moves to the next climb, the altitudes of a zoom left for the
    // stage's; a double click returns to the stage
    QWheelEvent wheel(QPointF(300, 200), window->ChartWidget()->mapToGlobal(QPointF(300, 200)), {}, {0, 3 * 120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->ChartWidget(), &wheel);
    ASSERT_GT(window->Chart().Scale().AltitudeAxis().low, -100) << "zoomed";
    ClickRow(0);
    EXPECT_LT(window->Chart().Scale().DistanceAxis().high, 40);
    EXPECT_LE(window->Chart().Scale().AltitudeAxis().low, -100);
    window->ChartWidget()->setFocus();
    QTest::mouseDClick(window->ChartWidget(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_GT(window->Chart().Scale().DistanceAxis().high, 180);
}

} // namespace
} // namespace qex::testing
