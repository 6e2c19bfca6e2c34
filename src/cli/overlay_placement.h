// The overlay placement of trace and render: the fields as given (--cut-x, --cut-y, --stretch-x,
// --stretch-y, --y-offset), or computed for the picture from two reference points per axis
// (--x-ref PX:KM twice, --y-ref PY:M twice) in their place, or from the picture's own axis
// labels (--auto-calibrate).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "analysis/overlay_calibration.h"
#include "cli/cli_common.h"
#include "view/chart_view.h"

namespace qex::cli {

class OverlayPlacementOptions {
public:
    // Takes the options from args. Fails as a usage error for references or --auto-calibrate
    // mixed with the fields or each other, or other than two of each reference; raises qex::Error
    // for a reference that is no PX:KM or PY:M.
    explicit OverlayPlacementOptions(Args& args);

    // The placement for picture. Raises qex::Error with the calibration's fault, or why its labels
    // gave no references; references read off it are printed to standard error as options.
    // labelBoxes, where given: the boxes of the scale labels read off it (none otherwise), for
    // tracing to pass over.
    view::OverlaySettings For(const QImage& picture, const MessageTable& messages,
                              std::vector<QRect>* labelBoxes = nullptr) const;

private:
    view::OverlaySettings fields_;
    struct Reference {
        std::string text; // as given, for a message
        analysis::AxisReference point;
    };
    std::optional<std::array<Reference, 4>> references_; // the distance ones first
    bool automatic_ = false;
};

} // namespace qex::cli
