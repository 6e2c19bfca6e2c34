// The redraw: totals and read-outs, profile, checkpoints and cursor over a copy of the background.
#include "view/chart_view.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include <QPainter>
#include <QPen>
#include <QPointF>

#include "model/checked_math.h"
#include "model/number_text.h"
#include "model/profile_totals.h"
#include "view/chart_paint.h"

namespace qex::view {
namespace {

void FillSegments(QPainter& painter, const SegmentList& list, const QColor& colour) {
    for (int i = 0; i < list.count; ++i) FillSegment(painter, list.items[static_cast<std::size_t>(i)], colour);
}

void FillPolygon(QPainter& painter, const PointList& list) {
    std::array<QPointF, kMaxProfilePoints> vertices;
    for (int i = 0; i < list.count; ++i) {
        const PixelPoint& p = list.points[static_cast<std::size_t>(i)];
        vertices[static_cast<std::size_t>(i)] = QPointF(static_cast<qreal>(p.x), static_cast<qreal>(p.y));
    }
    QPen pen(kProfileGreen);
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(kProfileGreen);
    painter.drawPolygon(vertices.data(), list.count, Qt::OddEvenFill);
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
    QPainter painter;
    try {
        const Extended cursorDistance = CursorDistance(state.CursorX);
        if (state.TrackCaret) out.caretLine = CaretTarget(state, cursorDistance);
        ComputeTotals(state);
        out.endAltitude = state.Messages[MsgEndAltitude] + FloatToStr(state.EndAltitude);
        out.totalDistance = state.Messages[MsgTotalDistance] + FloatToStr(state.TotalDistance);

        // The background always has the image's size: both are sized together by Resize.
        if (!image1_.isNull()) {
            std::memcpy(image1_.bits(), chartBackground_.constBits(), static_cast<std::size_t>(image1_.sizeInBytes()));
            painter.begin(&image1_);
        }
        const Extended totalDistance = FillProfilePoints(state, h, profilePoints_);
        if (painter.isActive()) FillPolygon(painter, profilePoints_);
        if (showCheckpoints) {
            RouteLines(state, totalDistance, h, segments_);
            if (painter.isActive()) FillSegments(painter, segments_, kRouteLime);
            ProfileMarkers(state, h, segments_);
            if (painter.isActive()) FillSegments(painter, segments_, kMarkerRed);
        }
        if (painter.isActive()) FillSegment(painter, CursorLine(state.CursorX, h), kCursorMaroon);

        out.cursorDistance = state.Messages[MsgCursorDistance] + FloatToStr(static_cast<Extended>(Round(cursorDistance)));
        const Extended altitude = CheckedAdd(state.StartAltitude, CursorRise(state, state.CursorX));
        out.cursorAltitude = state.Messages[MsgCursorAltitude] + FloatToStr(static_cast<Extended>(Round(altitude)));
    } catch (const std::exception&) {
        // A redraw never reports: it ends here, keeping what it drew and set so far.
    }
    return out;
}

} // namespace qex::view
