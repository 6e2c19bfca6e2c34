// The redraw: totals and read-outs, profile, checkpoints and cursor over a copy of the background.
#include "view/chart_view.h"

#include <algorithm>
#include <exception>

#include "model/checked_math.h"
#include "model/number_text.h"
#include "view/chart_paint.h"
#include "view/profile_raster.h"

namespace qex::view {
namespace {

std::span<const Segment> Listed(const SegmentList& list) {
    return {list.items.data(), static_cast<std::size_t>(list.count)};
}

} // namespace

ChartView::ChartView() : font_(ChartFont()) {}

ProfileReadouts ChartView::Resize(const ProfileState& state, int width, int height, bool showCheckpoints) {
    const QSize size(std::max(width, 0), std::max(height, 0));
    if (image1_.size() != size) {
        image1_ = QImage(size, QImage::Format_RGB32);
        image1_.fill(Qt::white); // what the chart shows until the view is ready
    }
    DrawChartBackground(state);
    return DrawProfile(state, showCheckpoints);
}

ProfileReadouts ChartView::DrawProfile(const ProfileState& state, bool showCheckpoints) {
    ProfileReadouts out;
    if (!state.ViewReady) return out;
    const int h = image1_.height();
    bool copyBackground = false;
    ProfileLayers layers;
    try {
        const Extended cursorDistance = CursorDistance(state.CursorX);
        if (state.TrackCaret) out.caretLine = CaretTarget(state, cursorDistance);
        const CumulativeTable& table = state.Cumulative;
        if (!table.TotalsFormed) return out; // the sums fault: the redraw ends before its labels
        out.endAltitude = state.Messages[MsgEndAltitude] + FloatToStr(table.EndAltitude);
        out.totalDistance = state.Messages[MsgTotalDistance] + FloatToStr(table.TotalDistance);

        // The background always has the image's size: both are sized together by Resize.
        copyBackground = !image1_.isNull();
        const Extended totalDistance = FillProfilePoints(state, h, profilePoints_);
        layers.polygon = &profilePoints_;
        layers.polygonColour = kProfileGreen.rgb();
        if (showCheckpoints) {
            RouteLines(state, totalDistance, h, routeLines_);
            layers.segments[0] = {Listed(routeLines_), kRouteLime.rgb()};
            ProfileMarkers(state, h, markers_);
            layers.segments[1] = {Listed(markers_), kMarkerRed.rgb()};
        }
        cursorLine_ = CursorLine(state.CursorX, h);
        layers.segments[2] = {std::span<const Segment>(&cursorLine_, 1), kCursorMaroon.rgb()};

        out.cursorDistance = state.Messages[MsgCursorDistance] + FloatToStr(static_cast<Extended>(Round(cursorDistance)));
        const Extended altitude = CheckedAdd(state.StartAltitude, CursorRise(state, state.CursorX));
        out.cursorAltitude = state.Messages[MsgCursorAltitude] + FloatToStr(static_cast<Extended>(Round(altitude)));
    } catch (const std::exception&) {
        // A redraw never reports: it ends here, keeping what it set so far, and draws the
        // layers it got to.
    }
    if (copyBackground) profileRaster_.Render(image1_, chartBackground_, layers);
    return out;
}

} // namespace qex::view
