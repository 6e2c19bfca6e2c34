// Moving and scaling the stage on the map: rewriting the x/y coordinate pairs of the document.
#pragma once

#include <functional>
#include <string_view>

#include "edit/edit_result.h"
#include "model/extended.h"
#include "model/messages.h"

namespace qex {

// Rewrites every pair x="..." y="..." from "<top>" up to the first endMarker after it with
// transform, and turns every decimal comma of the document into a point. A pair is an x
// attribute (" x=\"") whose value is followed, within the same tag and with no quote in
// between, by a y attribute (" y=\""); the text between the two values becomes one blank.
// An x attribute without such a y is left as it stands.
// Without the block: Messages[41] or Messages[42] (with the end marker), unchanged.
// Raises qex::Error for a value that does not convert and on a float fault.
struct CoordinateTransform {
    std::string_view endMarker;
    std::function<void()> readNumbers; // converts the operation's fields once the block is found
    std::function<Extended(Extended)> x, y;
    bool requireAPair = false; // a block without a pair raises the conversion error of ""
};
EditResult RewriteCoordinates(std::string_view document, const MessageTable& messages,
                              const CoordinateTransform& transform);

// Subtracts the vector (vx, vy) from every pair of the top block. The numbers of both operations
// take a decimal comma as well as a point.
EditResult ShiftStage(std::string_view document, const MessageTable& messages, std::string_view vxText,
                      std::string_view vyText);

// Multiplies every pair from the top block up to the end of the isolated buildings by f.
EditResult ScaleStage(std::string_view document, const MessageTable& messages, std::string_view factorText);

} // namespace qex
