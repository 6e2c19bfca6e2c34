#include "view/trace_edge_patches.h"

#include <algorithm>
#include <cstdlib>

namespace qex::view {
namespace {

struct Run {
    int x0, x1; // the first and last column that is no area
    int ink;    // pixels of ink in it
};

struct Group {
    int x0, x1, y0, y1; // as its last row has them; its rows
    int left, right;    // its widest extent
    int inkRows = 0;    // rows with ink
    int missed = 0;     // rows in a row without its run (a line of the label's text or a grid line)
};

} // namespace

std::vector<QRect> FindLabelPatches(const std::vector<PixelKind>& kinds, int width, int height) {
    // Text is at least 6 rows high; a patch is wider than high, far narrower than the plot.
    constexpr int kLeastHeight = 8, kLeastInkRows = 5, kLeastWidth = 12;
    const auto at = [&](int u, int v) {
        return kinds[static_cast<std::size_t>(v) * static_cast<std::size_t>(width) + static_cast<std::size_t>(u)];
    };
    std::vector<QRect> patches;
    const auto close = [&](const Group& g) {
        // Upright sides: a valley's widen upwards.
        if (g.x0 - g.left > 2 || g.right - g.x1 > 2) return;
        const int h = g.y1 - g.y0 + 1, w = g.x1 - g.x0 + 1;
        if (h < kLeastHeight || g.inkRows < kLeastInkRows || w < std::max(kLeastWidth, h) || g.y1 + 2 >= height)
            return;
        // Closed below by the fill across (past the patch's blurred border).
        int below = 0;
        for (int u = g.x0; u <= g.x1; ++u) below += at(u, g.y1 + 2) == PixelKind::Area;
        if (5 * below < 4 * w) return;
        // The rows above that are no area across the patch: its part above the line, or the sky.
        int top = g.y0;
        while (top > 0 && g.y0 - top < h) {
            int area = 0;
            for (int u = g.x0; u <= g.x1; ++u) area += at(u, top - 1) == PixelKind::Area;
            if (5 * area > w) break;
            --top;
        }
        patches.push_back(QRect(QPoint(g.x0, top), QPoint(g.x1, g.y1)));
    };
    std::vector<Group> open, next;
    std::vector<Run> runs;
    for (int v = 0; v < height; ++v) {
        runs.clear();
        int lastArea = -1;
        for (int u = 0; u < width; ++u) {
            if (at(u, v) != PixelKind::Area) continue;
            if (lastArea >= 0 && u - lastArea - 1 >= kLeastWidth && u - lastArea - 1 <= width / 4) {
                Run r{lastArea + 1, u - 1, 0};
                int background = 0;
                for (int x = r.x0; x <= r.x1; ++x) {
                    r.ink += at(x, v) == PixelKind::Ink;
                    background += at(x, v) == PixelKind::Background;
                }
                if (3 * background >= r.x1 - r.x0 + 1) runs.push_back(r);
            }
            lastArea = u;
        }
        next.clear();
        for (const Run& r : runs) {
            auto g = std::find_if(open.begin(), open.end(), [&](const Group& o) {
                return std::abs(o.x0 - r.x0) <= 1 && std::abs(o.x1 - r.x1) <= 1;
            });
            Group grown = g != open.end() ? *g : Group{r.x0, r.x1, v, v, r.x0, r.x1};
            if (g != open.end()) open.erase(g);
            grown.x0 = r.x0;
            grown.x1 = r.x1;
            grown.left = std::min(grown.left, r.x0);
            grown.right = std::max(grown.right, r.x1);
            grown.y1 = v;
            grown.inkRows += r.ink > 0;
            grown.missed = 0;
            next.push_back(grown);
        }
        for (Group& g : open)
            if (++g.missed > 1)
                close(g);
            else
                next.push_back(g);
        open.swap(next);
    }
    return patches;
}

} // namespace qex::view
