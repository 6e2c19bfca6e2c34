// The redraw: totals and read-outs, profile, checkpoints and cursor over a copy of the background.
#include "view/chart_view.h"

#include <algorithm>
#include <exception>
#include <string>

#include "model/checked_math.h"
#include "model/number_text.h"
#include "view/chart_grid.h"
#include "view/chart_paint.h"
#include "view/profile_raster.h"

namespace qex::view {
namespace {

std::span<const Segment> Listed(const SegmentList& list) {
    return {list.items.data(), static_cast<std::size_t>(list.count)};
}

} // namespace

QImage ChartImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull() && !size.isEmpty()) {
        throw Error("Not enough memory for a chart of " + std::to_string(size.width()) + "x" +
                    std::to_string(size.height()) + " pixels");
    }
    return image;
}

ChartView::ChartView() : font_(ChartFont()) {}

ProfileReadouts ChartView::Resize(const Profile& profile, const MessageTable& messages, int width, int height,
                                  bool showCheckpoints) {
    const QSize size(std::max(width, 0), std::max(height, 0));
    if (image1_.size() != size) {
        image1_ = QImage(); // the old pixels go before the new ones come
        image1_ = ChartImage(size);
        image1_.fill(Qt::white); // what the chart shows until the view is ready
    }
    scale_ = ScaleFor(profile);
    DrawChartBackground();
    return DrawProfile(profile, messages, showCheckpoints);
}

ProfileReadouts ChartView::DrawProfile(const Profile& profile, const MessageTable& messages, bool showCheckpoints,
                                       bool trackCaret) {
    ProfileReadouts out;
    if (!viewReady_) return out;
    const int h = image1_.height();
    bool copyBackground = false;
    ProfileLayers layers;
    scale_ = ScaleFor(profile);
    if (scale_ != backgroundScale_) {
        try {
            DrawChartBackground();
        } catch (const std::exception&) {
            // the overlay's error was shown when its settings changed; the grid is redrawn anyway
        }
    }
    try {
        const Extended cursorDistance = scale_.Km(cursorX_);
        if (trackCaret) out.caretLine = CaretTarget(profile, cursorDistance);
        const CumulativeTable& table = profile.Cumulative;
        if (!table.TotalsFormed) return out; // the sums fault: the redraw ends before its labels
        out.endAltitude = messages[MsgEndAltitude] + FloatToStr(table.EndAltitude);
        out.totalDistance = messages[MsgTotalDistance] + FloatToStr(table.TotalDistance);

        // Both are sized together by Resize; a background that could not be made is not read.
        copyBackground = !image1_.isNull() && chartBackground_.size() == image1_.size();
        const Extended totalDistance = FillProfilePoints(profile, h, profilePoints_, scale_);
        layers.polygon = &profilePoints_;
        layers.polygonColour = kProfileGreen.rgb();
        if (showCheckpoints) {
            RouteLines(profile, totalDistance, h, routeLines_, scale_);
            layers.segments[0] = {Listed(routeLines_), kRouteLime.rgb()};
            ProfileMarkers(profile, h, markers_, scale_);
            layers.segments[1] = {Listed(markers_), kMarkerRed.rgb()};
        }
        cursorLine_ = CursorLine(cursorX_, h);
        layers.segments[2] = {std::span<const Segment>(&cursorLine_, 1), kCursorMaroon.rgb()};

        out.cursorDistance = messages[MsgCursorDistance] + FloatToStr(static_cast<Extended>(Round(cursorDistance)));
        const Extended altitude = CheckedAdd(profile.StartAltitude, CursorRise(profile, cursorX_, scale_));
        out.cursorAltitude = messages[MsgCursorAltitude] + FloatToStr(static_cast<Extended>(Round(altitude)));
        if (range_) RangeReadouts(profile, messages, out);
    } catch (const std::exception&) {
        // A redraw never reports: it ends here, keeping what it set so far, and draws the
        // layers it got to.
    }
    if (slopeColours_ && copyBackground && layers.polygon) {
        PrepareRaceBook(profile, layers);
    } else {
        line_.clear();
        climbs_.clear();
        raceKey_.clear();
    }
    // The plot stops above the kilometre band at any zoom; labels and legend stand over all of it.
    layers.polygonRows = h - kAxisBand;
    // A zoomed distance axis moves the profile left of the plot, over the altitude labels.
    layers.polygonLeft = scale_.Designed() ? 0 : kPlotLeft;
    const bool labelled = !line_.empty() && raceBackground_.size() == image1_.size();
    if (copyBackground) profileRaster_.Render(image1_, labelled ? raceBackground_ : chartBackground_, layers);
    const QRect range = copyBackground && range_ ? ShadeRange() : QRect();
    if (copyBackground && labelled) RestoreRaceBookLabels(image1_, raceBackground_, labels_, layers, range);
    layers_ = layers;
    return out;
}

} // namespace qex::view
