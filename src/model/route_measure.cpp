#include "model/route_measure.h"

#include <algorithm>
#include <string>

#include "model/checked_math.h"
#include "model/forward_finder.h"
#include "model/profile_value.h"
#include "model/text_rules.h"

namespace qex {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kMarker = "checkpoint";

// The block B is the text between "<top>" and "</top>" followed by one extra marker. It is
// read in place: only a value that runs past the block's end sees the marker's letters.
class RouteBlock {
public:
    explicit RouteBlock(std::string_view text) : text_(text) {}

    std::size_t size() const { return text_.size() + kMarker.size(); }

    // Copy rule on B[cur..] from 1-based position i, n characters. The result views the
    // block when it lies inside it; only a value running into the extra marker is copied.
    std::string_view Copy(std::size_t cur, long i, long n, std::string& spill) const {
        if (cur >= size()) return {};
        if (i < 1) i = 1;
        const long left = static_cast<long>(size() - cur);
        if (i > left || n < 0) return {};
        const std::size_t from = cur + static_cast<std::size_t>(i - 1);
        const std::size_t count = static_cast<std::size_t>(n < left - i + 1 ? n : left - i + 1);
        if (from + count <= text_.size()) return text_.substr(from, count);
        spill.clear();
        for (std::size_t k = from; k < from + count; ++k)
            spill.push_back(k < text_.size() ? text_[k] : kMarker[k - text_.size()]);
        return spill;
    }

    std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

// Reads one coordinate at offset cur: n is the distance between the first double quote and
// the next (-1 when one is missing, giving the empty text), the value starts 3 characters
// after the attribute's letter at 1-based position letter of B[cur..]. Returns the offset
// behind the closing quote. Commas in the value read as points. reading gets the value's
// bytes in the document (the block starts at blockStart) before it is converted.
std::size_t ReadCoordinate(const RouteBlock& b, std::size_t blockStart, std::size_t cur, long letter,
                           ForwardFinder& quote, Extended& value, ParseStop& reading) {
    const std::size_t open = quote.Next(cur);
    const std::size_t close = open == npos ? npos : quote.Next(open + 1);
    const long n = close == npos ? -1 : static_cast<long>(close - open - 1);
    const std::size_t block = b.text().size();
    const std::size_t from = std::min(cur + static_cast<std::size_t>(letter) + 2, block);
    reading.begin = blockStart + from;
    reading.end = blockStart + (n < 0 ? from : std::min(from + static_cast<std::size_t>(n), block));
    std::string spill;
    value = ProfileValue(b.Copy(cur, letter + 3, n, spill));
    return close + 1;
}

} // namespace

void MeasureRoute(Profile& profile, std::string_view document, ParseStop* reading) {
    profile.CheckpointRouteLength.fill(0);
    const long a = Pos("<top>", document);
    const long z = Pos("</top>", document);
    const RouteBlock b(qex::Copy(document, a, z - a));
    ParseStop unused;
    ParseStop& last = reading ? *reading : unused;
    const std::size_t blockStart = b.text().empty() ? 0 : static_cast<std::size_t>(b.text().data() - document.data());

    // The searched letters and the quote never occur in the extra marker, so the finders
    // look at the block alone; the extra marker stands at the block's end.
    ForwardFinder marker(b.text(), kMarker), xs(b.text(), "x"), ys(b.text(), "y"), quote(b.text(), "\"");
    int k = 0;
    Extended px = kEndMarker, py = kEndMarker;
    for (std::size_t cur = 0;;) {
        std::size_t m = marker.Next(cur);
        if (m == npos) {
            if (cur > b.text().size()) break;
            m = b.text().size();
        }
        const std::size_t x = xs.Next(cur);
        if (x == npos) break;
        if (x > m) {
            ++k;
            cur = m + kMarker.size() + 1; // the marker and the one character after it
            continue;
        }
        Extended X, Y;
        cur = ReadCoordinate(b, blockStart, x, 1, quote, X, last);
        const std::size_t y = ys.Next(cur);
        cur = ReadCoordinate(b, blockStart, cur, y == npos ? 0 : static_cast<long>(y - cur) + 1, quote, Y, last);
        if (px != kEndMarker && k < kCheckpointEntries) {
            const Extended dy = CheckedSub(py, Y), dx = CheckedSub(px, X);
            const Extended step = CheckedSqrt(CheckedAdd(CheckedMul(dy, dy), CheckedMul(dx, dx)));
            profile.CheckpointRouteLength[k] = CheckedAdd(profile.CheckpointRouteLength[k], step);
        }
        px = X;
        py = Y;
    }
}

} // namespace qex
