// The chart's mouse beyond reading and inserting: fit chart to stage, the wheel's zoom, the
// middle drag's pan, the double click's return to the fit, and the Shift + left drag's range.
#include <cmath>

#include <algorithm>

#include <QCheckBox>
#include <QLabel>

#include "app/chart_image.h"
#include "app/document_pane.h"
#include "app/handler_guard.h"
#include "app/main_window.h"
#include "edit/insert_point.h"

namespace qex {
namespace {

// One notch of the wheel magnifies by a quarter.
constexpr double kZoomPerNotch = 1.25;

} // namespace

void TForm1::WireChartEvents() {
    const auto guarded = [this](const std::function<void()>& handler) { RunHandler(this, handler); };
    connect(Image1, &ChartImage::WheelTurned, this, [this, guarded](double notches, bool altitude, int x, int y) {
        guarded([&] { Image1WheelTurned(notches, altitude, x, y); });
    });
    connect(Image1, &ChartImage::MiddleDragged, this,
            [this, guarded](int dx, int dy) { guarded([&] { Image1MiddleDragged(dx, dy); }); });
    connect(Image1, &ChartImage::LeftDoubleClicked, this,
            [this, guarded] { guarded([this] { Image1DoubleClick(); }); });
    connect(Image1, &ChartImage::RangeDragged, this,
            [this, guarded](int fromX, int toX, bool) { guarded([&] { Image1RangeDragged(fromX, toX); }); });
    connect(chk_fitchart, &QCheckBox::toggled, this, [this, guarded] { guarded([this] { chk_fitchartClick(); }); });
}

void TForm1::ApplyChartTexts() { chk_fitchart->setToolTip(QString::fromStdString(messages_[MsgChartGestures])); }

void TForm1::chk_fitchartClick() {
    view_.SetFitToStage(chk_fitchart->isChecked());
    DrawProfile();
}

void TForm1::Image1WheelTurned(double notches, bool altitude, int x, int y) {
    if (!view_.FitToStage()) return;
    const double factor = std::pow(kZoomPerNotch, notches);
    if (altitude) {
        view_.ZoomAltitude(y, factor);
    } else {
        view_.ZoomDistance(x, factor);
    }
    DrawProfile();
}

void TForm1::Image1MiddleDragged(int dx, int dy) {
    if (!view_.FitToStage()) return;
    view_.Pan(dx, dy);
    DrawProfile();
}

void TForm1::Image1DoubleClick() {
    if (!view_.FitToStage()) return;
    view_.ReturnToFit();
    DrawProfile();
}

void TForm1::Image1RangeDragged(int fromX, int toX) {
    view_.MarkRange(fromX, toX);
    DrawProfile();
}

// The range read-outs run longer than the cursor's: the hints make room for them.
void TForm1::PlaceHints() {
    const int readoutsEnd = std::max(Label6->geometry().right(), Label7->geometry().right()) + 16;
    const int x = std::max(402, readoutsEnd);
    for (QLabel* hint : {Label5, Label11})
        if (hint->x() != x) hint->move(x, hint->y());
}

// The click's kilometres and metres as the current scale reads them.
void TForm1::InsertPointAt(int x, int y) {
    const view::ClickPoint at = view_.Scale().Click(x, y, view_.Image1().height());
    ApplyEdit(qex::InsertPointTo(Memo1->Document(), profile_, messages_, at.km, at.metres));
}

} // namespace qex
