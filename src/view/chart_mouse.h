// The chart's mouse handling: the cursor, caret tracking during a drag, the right-click hand-off.
#pragma once

#include <cstdint>
#include <optional>

#include "model/profile_state.h"
#include "view/chart_view.h"

namespace qex::view {

// Buttons held at the event, whatever button caused it.
struct HeldButtons {
    bool left = false;
    bool right = false;
};

// What the window does after a mouse event, in this order: apply the redraw's read-outs and
// caret, give Memo1 the keyboard focus, run the click insertion at the given pixel.
struct MouseOutcome {
    std::optional<ProfileReadouts> redraw;
    bool focusMemo = false;
    std::optional<PixelPoint> insertPointAt;
};

// Left held: the cursor moves to x and the chart is redrawn (the caret stays). Right held:
// the click insertion at (x, y) follows.
MouseOutcome Image1MouseDown(ChartView& view, ProfileState& state, HeldButtons held, std::int32_t x, std::int32_t y,
                             bool showCheckpoints);

// Left held: the cursor moves to x and the redraw takes the caret to the section under it.
MouseOutcome Image1MouseMove(ChartView& view, ProfileState& state, HeldButtons held, std::int32_t x,
                             bool showCheckpoints);

} // namespace qex::view
