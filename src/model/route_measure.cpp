#include "model/route_measure.h"

#include <algorithm>
#include <string>

#include "model/checked_math.h"
#include "model/forward_finder.h"
#include "model/number_text.h"
#include "model/text_rules.h"

namespace qex {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Reads one coordinate of the block from offset cur: n is the distance between the first
// double quote and the next (-1 when one is missing), the value starts 3 characters after
// the attribute's letter at 1-based position letter of B[cur..]. Returns the offset behind
// the closing quote.
std::size_t ReadCoordinate(std::string_view b, std::size_t cur, long letter, ForwardFinder& quote,
                           Extended& value) {
    const std::size_t open = quote.Next(cur);
    const std::size_t close = open == npos ? npos : quote.Next(open + 1);
    const long n = close == npos ? -1 : static_cast<long>(close - open - 1);
    value = StrToFloat(Copy(b.substr(cur), letter + 3, n));
    return close + 1; // a missing quote gave n = -1, the empty text, and the error above
}

} // namespace

void MeasureRoute(ProfileState& state, std::string_view document) {
    state.CheckpointRouteLength.fill(0);
    const long a = Pos("<top>", document);
    const long z = Pos("</top>", document);
    std::string block(Copy(document, a, z - a));
    block += "checkpoint";
    std::replace(block.begin(), block.end(), ',', '.');

    const std::string_view b = block;
    ForwardFinder marker(b, "checkpoint"), xs(b, "x"), ys(b, "y"), quote(b, "\"");
    int k = 0;
    Extended px = kEndMarker, py = kEndMarker;
    for (std::size_t cur = 0;;) {
        const std::size_t m = marker.Next(cur);
        if (m == npos) break;
        const std::size_t x = xs.Next(cur);
        if (x == npos) break;
        if (x > m) {
            ++k;
            cur = m + 11; // the marker and the one character after it
            continue;
        }
        cur = x;
        Extended X, Y;
        cur = ReadCoordinate(b, cur, 1, quote, X);
        const std::size_t y = ys.Next(cur);
        cur = ReadCoordinate(b, cur, y == npos ? 0 : static_cast<long>(y - cur) + 1, quote, Y);
        if (px != kEndMarker && k < kCheckpointEntries) {
            const Extended dy = CheckedSub(py, Y), dx = CheckedSub(px, X);
            const Extended step = CheckedSqrt(CheckedAdd(CheckedMul(dy, dy), CheckedMul(dx, dx)));
            state.CheckpointRouteLength[k] = CheckedAdd(state.CheckpointRouteLength[k], step);
        }
        px = X;
        py = Y;
    }
}

} // namespace qex
