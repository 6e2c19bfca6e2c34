#include "analysis/height_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qex {

namespace {

// The mean of the measured posts of the nearest ring around a void one.
double FilledPost(const HeightGrid& grid, int row, int column) {
    for (int reach = 1; reach <= kVoidReach; ++reach) {
        double sum = 0;
        int count = 0;
        const auto visit = [&](int r, int c) {
            if (r < 0 || c < 0 || r >= grid.side || c >= grid.side) return;
            const std::int16_t v = grid.At(r, c);
            if (v == kVoidHeight) return;
            sum += v;
            ++count;
        };
        for (int d = -reach; d <= reach; ++d) {
            visit(row - reach, column + d);
            visit(row + reach, column + d);
            if (d != -reach && d != reach) {
                visit(row + d, column - reach);
                visit(row + d, column + reach);
            }
        }
        if (count > 0) return sum / count;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

double SampleHeight(const HeightGrid& grid, double row, double column) {
    const double last = grid.side - 1;
    row = std::clamp(row, 0.0, last);
    column = std::clamp(column, 0.0, last);
    // The post above and left of the place, one short of the last so that its neighbours exist.
    const int r = std::min(static_cast<int>(row), grid.side - 2);
    const int c = std::min(static_cast<int>(column), grid.side - 2);
    const double fr = row - r, fc = column - c;
    const auto post = [&](int pr, int pc) {
        const std::int16_t h = grid.At(pr, pc);
        return h != kVoidHeight ? static_cast<double>(h) : FilledPost(grid, pr, pc);
    };
    const double top = post(r, c) * (1 - fc) + post(r, c + 1) * fc;
    const double bottom = post(r + 1, c) * (1 - fc) + post(r + 1, c + 1) * fc;
    return top * (1 - fr) + bottom * fr;
}

} // namespace qex
