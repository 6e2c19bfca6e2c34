// The two readings of the document cut into steps, each depending only on the bytes it looks
// at: the profile tags piece by piece (a piece ends with its first ">"), the map route round
// by round. A whole parse runs every step; a reader after an edit runs again only the steps
// the edit reached and keeps the others.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/checked_math.h"
#include "model/find_each.h"
#include "model/forward_finder.h"
#include "model/line_breaks.h"
#include "model/plain_decimal.h"
#include "model/profile.h"
#include "model/profile_parser.h"

namespace qex {

// The tags that bound the profile text and the route block; the first of each counts.
inline constexpr std::string_view kProfileEndTag = "</profile>", kTopTag = "<top>", kTopEndTag = "</top>";

// The route block from "<top>" up to "</top>".
struct RouteBlockSpan {
    std::size_t begin = 0, size = 0; // in the document
};
RouteBlockSpan FindRouteBlock(std::string_view document);
// The block that the first "<top>" and "</top>" at 0-based at and to (npos: none) give.
RouteBlockSpan RouteBlockOf(std::size_t documentSize, std::size_t at, std::size_t to);

// ---- The profile tags, in t: the document up to its first "</profile>" ----

// Where t ends in the document.
std::size_t ProfileTextEnd(std::string_view document);

// A piece of t that holds a profile tag. Every other piece changes nothing.
struct ProfilePiece {
    std::size_t begin = 0, end = 0; // t[begin, end); t[end - 1] is its ">"
    long line = 0;                  // line breaks in t[0, end)
    bool checkpoint = false;        // a checkpoint; nothing else in the piece counts then
    bool startAltitude = false;
    bool section = false;
};

// The profile pieces of t one after another, from a place where a piece begins.
class PieceScanner {
public:
    // counted: a place at or before from with `line` line breaks in front of it.
    PieceScanner(std::string_view t, std::size_t from, std::size_t counted = 0, long line = 0);
    // The scanner of the whole of t from its start, where t and the first places of its words
    // come from one pass over the document; check, when given, gets what that pass saw of the
    // document's line breaks (see FindEach).
    explicit PieceScanner(std::string_view document);
    PieceScanner(std::string_view document, CrLfCheck& check);
    std::string_view Text() const { return t_; }
    // The route block, and the places of the checkpoint marker in front of its end, found in
    // the same pass (the scanner of the whole document only).
    RouteBlockSpan RouteBlock() const { return routeBlock_; }
    const EveryPlace& Markers() const { return markers_; }
    // The next profile piece; false when no further piece ends inside t.
    bool Next(ProfilePiece& piece);

private:
    struct FirstPlaces;
    PieceScanner(std::string_view document, FirstPlaces&& first);

    std::string_view t_;
    ForwardFinder close_, checkpoint_, startAltitude_, sectionLength_, slope_, tagEnd_;
    std::size_t pos_;
    std::size_t counted_;
    long line_;
    RouteBlockSpan routeBlock_;
    EveryPlace markers_;
};

// Fills the profile from its pieces in document order. The tables are reset first, as a parse
// does; what no piece replaces stays.
class ProfileFill {
public:
    ProfileFill(Profile& profile, std::string_view t, ParseReport& report, ParseStop& reading);
    // False when a value does not convert; reading then names it.
    bool Apply(const ProfilePiece& piece);

private:
    Profile& profile_;
    std::string_view t_;
    ParseReport& report_;
    ParseStop& reading_;
    int sections_ = 0;
    int checkpoints_ = 0;
    int lastCheckpointSections_ = 0;
};

// ---- The map route, in the block from "<top>" up to "</top>" ----

// RouteBlockSpan, FindRouteBlock and RouteBlockOf stand above, with the profile's scanner.

// One round of the route loop: a checkpoint marker or a point. Offsets are in the block.
struct RouteRound {
    std::size_t start = 0; // where the round began
    std::size_t next = 0;  // where the following round begins
    std::size_t reach = 0; // one past the last byte the round looked at; kRouteEnd: the rest
    bool marker = false;
    // A point in the common shape that ReadRound left as its digits: X and Y are then
    // DigitsX.Value() and DigitsY.Value(), not yet formed.
    bool digits = false;
    PlainDecimal DigitsX, DigitsY;
    Extended X = 0, Y = 0;
};
inline constexpr std::size_t kRouteEnd = std::string_view::npos;

class RouteScanner {
public:
    // markers: the places of the marker in the document, used where they cover the block.
    RouteScanner(std::string_view document, RouteBlockSpan block, const EveryPlace* markers = nullptr);
    // Fault: a coordinate does not convert; reading then names it in the document.
    enum class Outcome { Read, End, Fault };
    // The round that begins at cur; End when the route ends there.
    Outcome Round(std::size_t cur, RouteRound& round, ParseStop& reading);
    // The same, but a point in the common shape keeps its digits (round.digits), so that a
    // caller can form the values of many rounds in one loop that holds them in registers.
    Outcome ReadRound(std::size_t cur, RouteRound& round, ParseStop& reading);
    // The rounds that ReadRound reads from cur on while they are points in the common shape
    // (nearly every round of a route), at most max of them: how many, and cur behind them.
    // Stops early, where ReadRound takes over, at a round that it reads otherwise.
    int ReadPlainPoints(std::size_t& cur, RouteRound* rounds, int max, ParseStop& reading);

private:
    std::size_t Coordinate(std::size_t cur, long letter, Extended& value, std::size_t& reach, ParseStop& reading,
                           bool& converted);
    // The point whose x stands at x when it has the common shape, its digits read as the
    // general reading would read its values; false, with nothing changed, for every other shape.
    bool QuickPoint(std::size_t x, RouteRound& round, ParseStop& reading) const;

    std::string_view text_;
    std::size_t blockStart_;
    // The first marker at or after p, as marker_ finds it.
    std::size_t NextMarker(std::size_t p);

    ForwardFinder marker_, xs_, ys_, quote_;
    const std::vector<std::size_t>* markers_;
    std::size_t nextMarker_ = 0; // the list's place of the answer before
    std::string spill_;
};

// Whether the step to a point counts: a point before it that is not the end marker, and a
// stretch that the table holds.
inline bool StepCounts(bool previousIsEndMarker, int stretch) {
    return !previousIsEndMarker && stretch < kCheckpointEntries;
}
// The map length of a step between finite points; false when it is no finite number (a float
// fault of the step). Inline, as every route point takes one: an 80-bit value passed through
// memory costs more than the step itself.
inline bool StepLength(Extended fromX, Extended fromY, Extended toX, Extended toY, Extended& step) {
    const Extended dy = fromY - toY, dx = fromX - toX;
    // Differences of finite values are no NaN, so an infinite difference or square leaves the
    // sum of the squares infinite: one test stands for all of them.
    const Extended square = dy * dy + dx * dx;
    if (!IsFinite(square)) return false;
    step = std::sqrt(square);
    return true;
}
// length plus that step; false, with length untouched, when either is no finite number.
inline bool AddStep(Extended& length, Extended fromX, Extended fromY, Extended toX, Extended toY) {
    Extended step;
    if (!StepLength(fromX, fromY, toX, toY, step) || !IsFinite(length + step)) return false;
    length += step;
    return true;
}

// Line breaks in front of the stop and its value as written.
void CompleteStop(ParseStop& stop, std::string_view document);

} // namespace qex
