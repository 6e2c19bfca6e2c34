// The overlay placement (cut, stretch and offset) that lays a picture onto the chart's designed
// scale, computed from two known points on each of the picture's axes, as a plot digitiser does.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/messages.h"

namespace qex::analysis {

// A point of the picture whose value the user knows.
struct AxisReference {
    double pixel = 0; // [picture px] from the picture's left edge (distance) or top edge (altitude)
    double value = 0; // [km] or [m]
};

// The overlay page's numbers: the picture's column cutX lands at distance 0, sx chart pixels per
// picture column; its top edge at yOffset and cutY as the background build places them.
struct OverlayPlacement {
    std::int32_t cutX = 0;    // [picture px]
    std::int32_t cutY = 0;    // [picture px]
    std::int32_t yOffset = 0; // [chart px]
    double stretchX = 1;
    double stretchY = 1;
};

// TooFar: the references put the picture's edges beyond what the fields can hold.
enum class CalibrationFault { None, SameColumn, SameDistance, SameRow, SameAltitude, OutsidePicture, TooFar };

struct Calibration {
    OverlayPlacement placement;
    CalibrationFault fault = CalibrationFault::None;
    int reference = 0; // OutsidePicture: the 0-based reference (distance ones first) that lies outside
};

// The placement for a picture of width x height pixels whose columns distance[0] and distance[1]
// show the given km and whose rows altitude[0] and altitude[1] the given metres. The background
// build stretches the picture into a rectangle of whole chart pixels, so the best any placement
// can do is to put each edge on the pixel nearest to where it belongs; the fields are chosen for
// that, and then every point of the picture lies within half a chart pixel of its place.
Calibration CalibrateOverlay(const std::array<AxisReference, 2>& distance, const std::array<AxisReference, 2>& altitude,
                             int width, int height);

// CalibrateOverlay of the four references (the distance ones first) for a width x height picture.
// Raises qex::Error with the fault's words in messages; one outside the picture is named by names.
OverlayPlacement PlaceByReferences(const std::array<AxisReference, 4>& references,
                                   const std::array<std::string, 4>& names, int width, int height,
                                   const MessageTable& messages);

} // namespace qex::analysis
