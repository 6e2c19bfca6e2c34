// Reading a profile picture's own scales: the plot area, bounded below by its axis or lowest grid
// line, and the numbers printed below it (distance) and beside it or inside it along its left or
// right edge (altitude), each at the column or row of its tick or grid line.
#pragma once

#include <array>
#include <vector>

#include <QImage>
#include <QRect>

#include "analysis/overlay_calibration.h"
#include "model/messages.h"

namespace qex::view {

class LabelOcr;

struct AxisLabelsRead {
    std::vector<analysis::AxisReference> distance;     // [picture column, km] below the plot
    std::vector<analysis::AxisReference> altitudeLeft; // [picture row, m] left of the plot
    std::vector<analysis::AxisReference> altitudeRight;
    // [picture px] per entry of altitudeLeft and altitudeRight: the label's box with the patch of
    // the background's colour it stands on (inside the plot, where the profile's fill would hide it)
    std::vector<QRect> leftBoxes, rightBoxes;
};

// Raises qex::Error (MsgNoPlotFound) for a picture with no line that bounds a plot. Of the text
// inside the plot only numbers within a sixth of its width from its left or right edge are read;
// a summit's height among them agrees with no scale, and the fit leaves it out.
AxisLabelsRead ReadAxisLabels(const QImage& picture, LabelOcr& ocr, const MessageTable& messages);

// The two references per axis for CalibrateOverlay, fitted through the labels of picture.
// Raises qex::Error naming the axis whose labels are too few or agree on no scale, or as
// ReadAxisLabels and LabelOcr do.
struct AxisReferences {
    std::array<analysis::AxisReference, 2> distance, altitude;
    // [picture px] the altitude labels on the scale, with their patches: for tracing to pass over
    std::vector<QRect> labelBoxes;
};
AxisReferences AutoCalibrate(const QImage& picture, const MessageTable& messages);

} // namespace qex::view
