// The overlay placement of trace and render: the fields as given (--cut-x, --cut-y, --stretch-x,
// --stretch-y, --y-offset), or computed for the picture from two reference points per axis
// (--x-ref PX:KM twice, --y-ref PY:M twice) in their place.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <QSize>

#include "analysis/overlay_calibration.h"
#include "cli/cli_common.h"
#include "view/chart_view.h"

namespace qex::cli {

class OverlayPlacementOptions {
public:
    // Takes the options from args. Fails as a usage error for references mixed with the fields,
    // or other than two of each; raises qex::Error for a reference that is no PX:KM or PY:M.
    explicit OverlayPlacementOptions(Args& args);

    // The placement for a picture of that size. Raises qex::Error with the calibration's fault.
    view::OverlaySettings For(QSize picture, const MessageTable& messages) const;

private:
    view::OverlaySettings fields_;
    struct Reference {
        std::string text; // as given, for a message
        analysis::AxisReference point;
    };
    std::optional<std::array<Reference, 4>> references_; // the distance ones first
};

} // namespace qex::cli
