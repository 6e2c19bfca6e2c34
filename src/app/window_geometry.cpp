#include "app/window_geometry.h"

#include <algorithm>

namespace qex {
namespace {

std::int64_t Overlap(std::int64_t from, std::int64_t length, std::int64_t areaFrom, std::int64_t areaLength) {
    return std::max<std::int64_t>(0, std::min(from + length, areaFrom + areaLength) - std::max(from, areaFrom));
}

} // namespace

QRect FitToScreens(const WindowBounds& wanted, const std::vector<QRect>& screens, std::size_t primary, QSize minimum) {
    // Settings hold 32-bit values, so every sum below stays well inside 64 bits.
    const std::int64_t minWidth = minimum.width(), minHeight = minimum.height();
    std::int64_t width = std::max(wanted.width, minWidth), height = std::max(wanted.height, minHeight);
    if (screens.empty()) {
        const std::int64_t limit = 1 << 15;
        return QRect(static_cast<int>(std::clamp<std::int64_t>(wanted.left, -limit, limit)),
                     static_cast<int>(std::clamp<std::int64_t>(wanted.top, -limit, limit)),
                     static_cast<int>(std::min(width, limit)), static_cast<int>(std::min(height, limit)));
    }
    std::size_t chosen = std::min(primary, screens.size() - 1);
    std::int64_t best = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        const std::int64_t area =
            Overlap(wanted.left, width, s.x(), s.width()) * Overlap(wanted.top, height, s.y(), s.height());
        if (area > best) {
            best = area;
            chosen = i;
        }
    }
    const QRect& screen = screens[chosen];
    // The minimum holds even on a screen smaller than it; the window then starts at the
    // screen's left or top edge, so that its title bar and first controls stay on it.
    width = std::max(std::min<std::int64_t>(width, screen.width()), minWidth);
    height = std::max(std::min<std::int64_t>(height, screen.height()), minHeight);
    std::int64_t left = wanted.left, top = wanted.top;
    if (best == 0) {
        left = screen.x();
        top = screen.y();
    }
    left = std::clamp<std::int64_t>(left, screen.x(),
                                    std::max<std::int64_t>(screen.x(), screen.x() + screen.width() - width));
    top = std::clamp<std::int64_t>(top, screen.y(),
                                   std::max<std::int64_t>(screen.y(), screen.y() + screen.height() - height));
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

} // namespace qex
