// The chart of the main window: the cached background layer and the chart image drawn over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

#include "analysis/climbs.h"
#include "analysis/profile_point.h"
#include "model/messages.h"
#include "model/profile.h"
#include "view/chart_geometry.h"
#include "view/chart_paint.h"
#include "view/chart_scale.h"
#include "view/layer_key.h"
#include "view/pixel_patch.h"
#include "view/profile_raster.h"
#include "view/race_book_labels.h"

class QPainter;

namespace qex::view {

// The overlay page's fields as typed; read afresh, and converted, by every background build.
struct OverlaySettings {
    bool enabled = false; // the picture is drawn at all
    QString path;         // picture file (BMP, PNG or JPEG)
    QString cutX = QStringLiteral("0");
    QString cutY = QStringLiteral("0");
    QString stretchX = QStringLiteral("1");
    QString stretchY = QStringLiteral("1");
    QString yOffset = QStringLiteral("0");
};

// The read-out labels' captions until a redraw reaches them.
inline constexpr const char* kAltitudeReadoutCaption = "Aktuelle Höhe:";
inline constexpr const char* kDistanceReadoutCaption = "Aktuelle Distanz:";

// What a redraw tells the window. Each part is set only if the redraw got that far; the
// window leaves a label or the caret as it is when its part is empty.
struct ProfileReadouts {
    std::optional<std::int64_t> caretLine;     // Memo1 line whose start takes the caret
    std::optional<std::string> endAltitude;    // Label1 caption (UTF-8)
    std::optional<std::string> totalDistance;  // Label2 caption
    std::optional<std::string> cursorAltitude; // Label6 caption
    std::optional<std::string> cursorDistance; // Label7 caption
};

// A chart bitmap of size (uninitialised pixels). Raises "Not enough memory for a chart of
// WxH pixels" when it cannot be allocated.
QImage ChartImage(QSize size);

class ChartView {
public:
    ChartView();

    OverlaySettings& Overlay() { return overlay_; }
    const OverlaySettings& Overlay() const { return overlay_; }
    const QImage& Image1() const { return image1_; }
    const QImage& ChartBackground() const { return chartBackground_; }
    const PointList& ProfilePoints() const { return profilePoints_; }

    // The cursor line's column [px]; 0 until the first left press or drag on the chart.
    std::int32_t CursorX() const { return cursorX_; }
    void SetCursorX(std::int32_t x) { cursorX_ = x; }
    // Every redraw does nothing until the view is made ready, and it stays ready.
    void SetViewReady() { viewReady_ = true; }

    // Slope colours: the profile filled by gradient, with its legend and the climbs labelled
    // at their summits. Off by default; takes effect at the next redraw.
    void SetSlopeColours(bool on) { slopeColours_ = on; }
    bool SlopeColours() const { return slopeColours_; }
    // Fit chart to stage: the scales chosen so that the whole profile fills the chart, then
    // zoomed and panned by the calls below until ReturnToFit. Off by default (the designed
    // scale, which neither zooms nor pans); takes effect at the next redraw.
    void SetFitToStage(bool on);
    bool FitToStage() const { return fit_; }
    // The mapping of the last redraw (or resize).
    const ChartScale& Scale() const { return scale_; }
    // Zoom by factor (> 1 magnifies) around the distance under column x, or the altitude under
    // row y; a pan moves the picture by (dx, dy) pixels. Each does nothing with fit off.
    void ZoomDistance(std::int32_t x, double factor);
    void ZoomAltitude(std::int32_t y, double factor);
    void Pan(std::int32_t dx, std::int32_t dy);
    // The distances from fromKm to toKm with a small margin, the altitudes as they are shown.
    void ShowDistances(double fromKm, double toKm);
    void ReturnToFit() { zoomed_ = false; }

    // Shift + left drag: the range between the distances under columns fromX and toX at the
    // current scale. Redraws shade it and show its length, gain, loss, average and maximum
    // gradient in place of the cursor read-outs until ClearRange.
    void MarkRange(std::int32_t fromX, std::int32_t toX);
    void ClearRange() { range_.reset(); }
    bool HasRange() const { return range_.has_value(); }
    // The range as marked [km], to be put back after a redraw without it (an export).
    using KmRange = std::optional<std::pair<Extended, Extended>>;
    const KmRange& Range() const { return range_; }
    void SetRange(const KmRange& range) { range_ = range; }

    // The climbs of the last redraw with slope colours on, and where their labels and the legend stand.
    const std::vector<analysis::Climb>& Climbs() const { return climbs_; }
    const RaceBookLabels& Labels() const { return labels_; }

    // The stage's name, without control characters, that heads an export with slope colours
    // on. The labels and the legend keep clear of its place in the window too, so that the
    // window and its exports agree. Takes effect at the next redraw.
    void SetTitle(const QString& title);
    const QString& Title() const { return title_; }

    // The pixels of Image1() that the last redraw (or resize) changed; empty when none did.
    const QRect& ChangedArea() const { return changedArea_; }

    // The last redraw painted as shapes and texts (SVG export), headed by the title when slope
    // colours are on.
    void PaintVector(QPainter& painter) const;

    // The chart panel's resize: both bitmaps to width x height, background rebuilt, redraw.
    // Raises what ChartImage and DrawChartBackground raise, and then skips the redraw.
    ProfileReadouts Resize(const Profile& profile, const MessageTable& messages, int width, int height,
                           bool showCheckpoints);

    // [picture px, from its top-left corner] the point of the overlay picture drawn under chart
    // pixel at, as the background build places the picture; none when the picture is not there or
    // the pixel misses it. Raises what reading the picture and the fields raises.
    std::optional<QPointF> OverlayPictureAt(QPoint at) const;

    // White ground, the overlay picture while Overlay().enabled, grid and labels. Raises
    // qex::Error for an overlay picture that cannot be read or a field that does not convert;
    // the background then stays white.
    void DrawChartBackground();

    // The redraw: totals, background copy, profile, checkpoints (when shown), cursor and
    // read-outs, prefixed with messages' texts; with trackCaret also the line of the section
    // under the cursor. Never raises; an error ends it silently, keeping what was done so far.
    // Does nothing until the view is ready.
    ProfileReadouts DrawProfile(const Profile& profile, const MessageTable& messages, bool showCheckpoints,
                                bool trackCaret = false);

private:
    // The scale a redraw of profile uses at the chart's current size.
    ChartScale ScaleFor(const Profile& profile) const;
    void DrawOverlay(QPainter& painter);
    // The range's figures into the cursor read-outs; raises where the profile line faults.
    void RangeReadouts(const Profile& profile, const MessageTable& messages, ProfileReadouts& out);
    // The range's columns above the kilometre labels (empty when none), and those shaded.
    QRect RangeArea() const;
    void ShadeRange(const QRect& area);
    // The polygon, route lines and markers at the current scale, as far as they can be formed
    // (none of the profile's without withProfile).
    void FormGeometry(const Profile& profile, bool showCheckpoints, bool withProfile = true);
    // image1_ as the background with the profile, checkpoints and race book over it.
    void DrawProfileLayer(const Profile& profile);
    // The race book and the layer dropped: the next redraw draws them afresh.
    void ForgetLayer();
    // The last redraw's cursor and band taken off the layer, the new ones drawn.
    void DrawOverLayer(bool cursorShown);
    void DrawGrid(QPainter& painter);
    // Profile line, climbs and column colours for the redraw's fill, and the labels and legend
    // placed once per profile and scale; nothing when they cannot be formed.
    void PrepareRaceBook(const Profile& profile, ProfileLayers& layers);

    OverlaySettings overlay_;
    QImage chartBackground_;
    QImage image1_;
    PointList profilePoints_;
    SegmentList routeLines_;
    SegmentList markers_;
    Segment cursorLine_;
    ProfileRaster profileRaster_;
    ProfileLayers layers_;        // of the last redraw
    bool geometryFormed_ = false; // layers_ got as far as the cursor
    // image1_ holds the profile layer drawn from layerKey_ with the cursor and the range's band
    // over it; the patches keep the layer's pixels under those two, so that a redraw of the
    // same layer (a drag) puts them back and draws only the cursor and the band anew.
    LayerKey layerKey_;
    PixelPatch cursorPatch_, rangePatch_;
    bool labelled_ = false; // the layer shows the race book's labels, from raceBackground_
    QRect changedArea_;
    bool slopeColours_ = false;
    std::vector<analysis::ProfilePoint> line_;
    std::vector<analysis::Climb> climbs_;
    std::vector<QRgb> columnColours_;
    // What line_, climbs_ and columnColours_ were made of: the start altitude, each section's
    // length and slope, the scale and the size; a redraw of the same (a drag) makes none of them again.
    std::vector<Extended> raceKey_;
    std::vector<Extended> nextRaceKey_;
    ChartScale raceScale_;
    QSize raceSize_;
    // The labels and legend, placed again when the line or the scale changes, and painted on a
    // copy of the background that the redraw starts from: a drag pays only for the few pixels
    // its lines cross them.
    RaceBookLabels labels_;
    QImage raceBackground_;
    qint64 raceBackgroundOf_ = 0; // cache key of the background it was made from
    ChartScale labelsScale_;
    std::vector<analysis::ProfilePoint> labelsLine_;
    QString title_;
    QString labelsTitle_; // the title the labels keep clear of
    QFont font_;
    TextAdvances advances_{font_}; // of the climbs' captions, kept from one placing to the next
    bool fit_ = false;
    bool zoomed_ = false; // the axes below replace the fit until ReturnToFit
    analysis::AxisScale zoomKm_, zoomMetres_;
    ChartScale scale_;
    ChartScale backgroundScale_; // the scale chartBackground_ was drawn at
    KmRange range_;              // [km] from the press to the pointer
    std::vector<analysis::ProfilePoint> rangeLine_;
    std::int32_t cursorX_ = 0;
    bool viewReady_ = false;
};

} // namespace qex::view
