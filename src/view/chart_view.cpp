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
        layerKey_.Clear();
        cursorPatch_ = {};
        rangePatch_ = {};
        image1_ = ChartImage(size);
        image1_.fill(Qt::white); // what the chart shows until the view is ready
    }
    scale_ = ScaleFor(profile);
    DrawChartBackground();
    ProfileReadouts out = DrawProfile(profile, messages, showCheckpoints);
    changedArea_ = image1_.rect();
    return out;
}

ProfileReadouts ChartView::DrawProfile(const Profile& profile, const MessageTable& messages, bool showCheckpoints,
                                       bool trackCaret) {
    ProfileReadouts out;
    changedArea_ = QRect();
    if (!viewReady_) return out;
    const int h = image1_.height();
    bool copyBackground = false;
    scale_ = ScaleFor(profile);
    if (scale_ != backgroundScale_) {
        try {
            DrawChartBackground();
        } catch (const std::exception&) {
            // the overlay's error was shown when its settings changed; the grid is redrawn anyway
        }
    }
    bool cursorShown = false;
    bool reached = false; // the redraw got as far as the profile's geometry
    try {
        const Extended cursorDistance = scale_.Km(cursorX_);
        if (trackCaret) out.caretLine = CaretTarget(profile, cursorDistance);
        const CumulativeTable& table = profile.Cumulative;
        if (!table.TotalsFormed) return out; // the sums fault: the redraw ends before its labels
        out.endAltitude = messages[MsgEndAltitude] + FloatToStr(table.EndAltitude);
        out.totalDistance = messages[MsgTotalDistance] + FloatToStr(table.TotalDistance);

        // Both are sized together by Resize; a background that could not be made is not read.
        copyBackground = !image1_.isNull() && chartBackground_.size() == image1_.size();
        const LayerSettings settings{
            scale_, image1_.size(), showCheckpoints, slopeColours_, chartBackground_.cacheKey(), title_};
        reached = true;
        if (!copyBackground) {
            FormGeometry(profile, showCheckpoints);
            ForgetLayer();
        } else if (!layerKey_.Take(profile, settings)) {
            FormGeometry(profile, showCheckpoints);
            DrawProfileLayer(profile);
        }
        // A fault in the geometry ends the redraw before its cursor.
        if (geometryFormed_) {
            cursorShown = true;
            cursorLine_ = CursorLine(cursorX_, h);
            layers_.segments[2] = {std::span<const Segment>(&cursorLine_, 1), kCursorMaroon.rgb()};
            out.cursorDistance = messages[MsgCursorDistance] + FloatToStr(static_cast<Extended>(Round(cursorDistance)));
            const Extended altitude = CheckedAdd(profile.StartAltitude, CursorRise(profile, cursorX_, scale_));
            out.cursorAltitude = messages[MsgCursorAltitude] + FloatToStr(static_cast<Extended>(Round(altitude)));
            if (range_) RangeReadouts(profile, messages, out);
        }
    } catch (const std::exception&) {
        // A redraw never reports: it ends here, keeping what it set so far, and draws the
        // layers it got to; the kept layer's key no longer vouches for a layer it may have
        // left half drawn.
        layerKey_.Clear();
    }
    if (!reached) {
        // Nothing of the profile was drawn, nor is the race book kept.
        FormGeometry(profile, false, false);
        ForgetLayer();
    }
    if (copyBackground) DrawOverLayer(cursorShown);
    return out;
}

void ChartView::FormGeometry(const Profile& profile, bool showCheckpoints, bool withProfile) {
    const int h = image1_.height();
    layers_ = {};
    geometryFormed_ = false;
    try {
        if (withProfile) {
            const Extended totalDistance = FillProfilePoints(profile, h, profilePoints_, scale_);
            layers_.polygon = &profilePoints_;
            layers_.polygonColour = kProfileGreen.rgb();
            if (showCheckpoints) {
                RouteLines(profile, totalDistance, h, routeLines_, scale_);
                layers_.segments[0] = {Listed(routeLines_), kRouteLime.rgb()};
                ProfileMarkers(profile, h, markers_, scale_);
                layers_.segments[1] = {Listed(markers_), kMarkerRed.rgb()};
            }
            geometryFormed_ = true;
        }
    } catch (const std::exception&) {
        // the layers got so far are drawn
    }
    // The plot stops above the kilometre band at any zoom; labels and legend stand over all of it.
    layers_.polygonRows = h - kAxisBand;
    // A zoomed distance axis moves the profile left of the plot, over the altitude labels.
    layers_.polygonLeft = scale_.Designed() ? 0 : kPlotLeft;
}

void ChartView::ForgetLayer() {
    line_.clear();
    climbs_.clear();
    raceKey_.clear();
    labelled_ = false;
    layerKey_.Clear();
}

void ChartView::DrawProfileLayer(const Profile& profile) {
    if (slopeColours_ && layers_.polygon) {
        PrepareRaceBook(profile, layers_);
    } else {
        line_.clear();
        climbs_.clear();
        raceKey_.clear();
    }
    labelled_ = !line_.empty() && raceBackground_.size() == image1_.size();
    cursorPatch_ = {};
    rangePatch_ = {};
    profileRaster_.Render(image1_, labelled_ ? raceBackground_ : chartBackground_, layers_);
    if (labelled_) RestoreRaceBookLabels(image1_, raceBackground_, labels_, layers_, QRect(), true);
    changedArea_ = image1_.rect();
}

// The pixels under the last cursor and band go back first: what stays is the layer.
void ChartView::DrawOverLayer(bool cursorShown) {
    const int h = image1_.height();
    const QRect cursorArea = cursorShown && h > 0 ? QRect(cursorX_, 0, 1, h).intersected(image1_.rect()) : QRect();
    const QRect rangeArea = range_ ? RangeArea() : QRect();
    if (cursorArea == cursorPatch_.Area() && rangeArea == rangePatch_.Area()) return;
    changedArea_ |= cursorPatch_.Area() | rangePatch_.Area() | cursorArea | rangeArea;
    rangePatch_.Restore(image1_);
    cursorPatch_.Restore(image1_);
    cursorPatch_.Save(image1_, cursorArea);
    rangePatch_.Save(image1_, rangeArea);
    ProfileLayers cursorOnly;
    if (cursorShown) {
        FillSegment(image1_, cursorLine_, kCursorMaroon);
        cursorOnly.segments[2] = layers_.segments[2];
    }
    if (!rangeArea.isEmpty()) ShadeRange(rangeArea);
    if (labelled_) RestoreRaceBookLabels(image1_, raceBackground_, labels_, cursorOnly, rangeArea, false);
}

} // namespace qex::view
