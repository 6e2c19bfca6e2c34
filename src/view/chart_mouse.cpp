/*
 * Turns a press or a drag into a cursor column in the shared ProfileState and a redraw, and leaves
 * the focus change and the point insertion to the caller.
 */
#include "view/chart_mouse.h"

namespace qex::view {

MouseOutcome Image1MouseDown(ChartView& view, ProfileState& state, HeldButtons held, std::int32_t x, std::int32_t y,
                             bool showCheckpoints) {
    MouseOutcome outcome;
    if (held.left) {
        state.CursorX = x;
        outcome.redraw = view.DrawProfile(state, showCheckpoints);
    }
    if (held.right) outcome.insertPointAt = PixelPoint{x, y};
    return outcome;
}

MouseOutcome Image1MouseMove(ChartView& view, ProfileState& state, HeldButtons held, std::int32_t x,
                             bool showCheckpoints) {
    MouseOutcome outcome;
    if (!held.left) return outcome;
    state.CursorX = x;
    // Set for this one redraw and cleared after it, so a later press with the same state leaves
    // the caret alone.
    state.TrackCaret = true;
    outcome.redraw = view.DrawProfile(state, showCheckpoints);
    outcome.focusMemo = true;
    state.TrackCaret = false;
    return outcome;
}

} // namespace qex::view
