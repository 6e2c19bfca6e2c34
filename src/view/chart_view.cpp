// The redraw: totals and read-outs, profile, checkpoints and cursor over a copy of the background.
#include "view/chart_view.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "model/checked_math.h"
#include "model/number_text.h"
#include "view/chart_paint.h"

namespace qex::view {
namespace {

void FillSegments(QImage& image, const SegmentList& list, const QColor& colour) {
    for (int i = 0; i < list.count; ++i) FillSegment(image, list.items[static_cast<std::size_t>(i)], colour);
}

} // namespace

ChartView::ChartView() : font_(ChartFont()) {}

ProfileReadouts ChartView::Resize(ProfileState& state, int width, int height, bool showCheckpoints) {
    const QSize size(std::max(width, 0), std::max(height, 0));
    if (image1_.size() != size) {
        image1_ = QImage(size, QImage::Format_RGB32);
        image1_.fill(Qt::white); // what the chart shows until the view is ready
    }
    DrawChartBackground(state);
    return DrawProfile(state, showCheckpoints);
}

ProfileReadouts ChartView::DrawProfile(ProfileState& state, bool showCheckpoints) {
    ProfileReadouts out;
    if (!state.ViewReady) return out;
    const int h = image1_.height();
    try {
        const Extended cursorDistance = CursorDistance(state.CursorX);
        if (state.TrackCaret) out.caretLine = CaretTarget(state, cursorDistance);
        FillSectionRises(state, sectionRises_);
        const SectionSums sums = SumSections(state, sectionRises_);
        state.EndAltitude = CheckedAdd(state.StartAltitude, sums.rise);
        state.TotalDistance = sums.distance;
        out.endAltitude = state.Messages[MsgEndAltitude] + FloatToStr(state.EndAltitude);
        out.totalDistance = state.Messages[MsgTotalDistance] + FloatToStr(state.TotalDistance);

        // The background always has the image's size: both are sized together by Resize.
        const bool draw = !image1_.isNull();
        if (draw) std::memcpy(image1_.bits(), chartBackground_.constBits(), static_cast<std::size_t>(image1_.sizeInBytes()));
        const Extended totalDistance = FillProfilePoints(state, sectionRises_, h, profilePoints_);
        if (draw) FillPolygon(image1_, profilePoints_, kProfileGreen);
        if (showCheckpoints) {
            RouteLines(state, totalDistance, h, segments_);
            if (draw) FillSegments(image1_, segments_, kRouteLime);
            ProfileMarkers(state, sectionRises_, h, segments_);
            if (draw) FillSegments(image1_, segments_, kMarkerRed);
        }
        if (draw) FillSegment(image1_, CursorLine(state.CursorX, h), kCursorMaroon);

        out.cursorDistance = state.Messages[MsgCursorDistance] + FloatToStr(static_cast<Extended>(Round(cursorDistance)));
        const Extended altitude = CheckedAdd(state.StartAltitude, CursorRise(state, sectionRises_, state.CursorX));
        out.cursorAltitude = state.Messages[MsgCursorAltitude] + FloatToStr(static_cast<Extended>(Round(altitude)));
    } catch (const std::exception&) {
        // A redraw never reports: it ends here, keeping what it drew and set so far.
    }
    return out;
}

} // namespace qex::view
