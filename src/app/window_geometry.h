// The main window's place and size from the settings, made to fit the screens there are.
#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace qex {

// Outer bounds as the settings file holds them [screen px]; any 32-bit value may come.
struct WindowBounds {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The bounds the window is given: on the screen it overlaps most (the primary screen when it
// overlaps none), no larger than that screen's available area and no smaller than minimum,
// and moved so that it lies wholly inside that area. The minimum wins over a smaller screen:
// the window then lies at the screen's left and top edges. screens: each screen's available
// area; primary: index of the primary screen in it. With no screen the bounds only get the
// minimum.
QRect FitToScreens(const WindowBounds& wanted, const std::vector<QRect>& screens, std::size_t primary, QSize minimum);

} // namespace qex
