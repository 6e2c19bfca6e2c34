#include "model/profile_scan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/checked_math.h"
#include "model/find_bytes.h"
#include "model/find_each.h"
#include "model/plain_decimal.h"
#include "model/profile_value.h"
#include "model/route_short_points.h"

namespace qex {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kMarker = "checkpoint", kStartAltitude = "start altitude", kSectionLength = "section length";

// The piece T[begin, end) ends with its first ">"; no needle but "/>" holds a ">", so an
// occurrence that starts inside the piece also ends inside it.
std::size_t InPiece(ForwardFinder& finder, std::size_t from, std::size_t end) {
    const std::size_t at = finder.Next(from);
    return at < end ? at : npos;
}

std::size_t QuoteIn(std::string_view t, std::size_t from, std::size_t end) {
    if (from >= end) return npos;
    const auto* hit = static_cast<const char*>(std::memchr(t.data() + from, '"', end - from));
    return hit ? static_cast<std::size_t>(hit - t.data()) : npos;
}

struct Quoted {
    Extended value = 0;
    std::size_t open = npos, close = npos; // positions of its two double quotes
};

// The value between the first double quote at or after from and the next one; false when it
// does not convert (a missing quote leaves the empty text, which does not). reading names the
// value, so that a failure can say which one it was.
bool QuotedValue(std::string_view t, std::size_t from, std::size_t end, ParseStop& reading, Quoted& quoted) {
    quoted.open = QuoteIn(t, from, end);
    quoted.close = quoted.open == npos ? npos : QuoteIn(t, quoted.open + 1, end);
    reading.begin = quoted.open == npos ? std::min(from, end) : quoted.open + 1;
    reading.end = quoted.close == npos ? end : quoted.close;
    return quoted.close != npos &&
           TryProfileValue(t.substr(quoted.open + 1, quoted.close - quoted.open - 1), quoted.value);
}

} // namespace

std::size_t ProfileTextEnd(std::string_view document) {
    const std::size_t at = FindBytes(document, 0, kProfileEndTag);
    return at == npos ? document.size() : at;
}

PieceScanner::PieceScanner(std::string_view t, std::size_t from, std::size_t counted, long line)
    : t_(t), close_(t, ">"), checkpoint_(t, kMarker), startAltitude_(t, kStartAltitude),
      sectionLength_(t, kSectionLength), slope_(t, "slope"), tagEnd_(t, "/>"), pos_(from), counted_(counted),
      line_(line) {}

// The first places of the end tag, of the words and of the route block's tags in the document,
// the line breaks in front of a place at or before the first of them, and every place of the
// marker in front of the route block's end.
struct PieceScanner::FirstPlaces {
    std::size_t at[6];
    ByteCount lineBreaks{kLineBreak};
    EveryPlace markers;
    FirstPlaces(std::string_view document, CrLfCheck* check) {
        markers.needle = 1;
        static constexpr std::string_view kNeedles[] = {kProfileEndTag, kMarker, kStartAltitude,
                                                        kSectionLength, kTopTag, kTopEndTag};
        FindEach(document, kNeedles, at, &lineBreaks, check, &markers);
    }
    std::size_t End(std::size_t documentSize) const { return at[0] == npos ? documentSize : at[0]; }
    // A word's first place in t: the first in the document when it ends inside t.
    std::size_t InText(int word, std::string_view needle, std::size_t end) const {
        return at[word] != npos && at[word] + needle.size() <= end ? at[word] : npos;
    }
};

PieceScanner::PieceScanner(std::string_view document) : PieceScanner(document, FirstPlaces(document, nullptr)) {}

PieceScanner::PieceScanner(std::string_view document, CrLfCheck& check)
    : PieceScanner(document, FirstPlaces(document, &check)) {}

PieceScanner::PieceScanner(std::string_view document, FirstPlaces&& first)
    : t_(document.substr(0, first.End(document.size()))), close_(t_, ">"),
      checkpoint_(t_, kMarker, first.InText(1, kMarker, t_.size())),
      startAltitude_(t_, kStartAltitude, first.InText(2, kStartAltitude, t_.size())),
      sectionLength_(t_, kSectionLength, first.InText(3, kSectionLength, t_.size())), slope_(t_, "slope"),
      tagEnd_(t_, "/>"), pos_(0), counted_(first.lineBreaks.upTo), line_(static_cast<long>(first.lineBreaks.count)),
      routeBlock_(RouteBlockOf(document.size(), first.at[4], first.at[5])), markers_(std::move(first.markers)) {}

bool PieceScanner::Next(ProfilePiece& piece) {
    for (;;) {
        // Only a piece in which one of these words begins holds a profile tag. No word holds a
        // ">", so the pieces in front of the first one are passed over, and it lies in the
        // piece that begins behind the last ">" in front of it.
        const std::size_t word =
            std::min({checkpoint_.Next(pos_), startAltitude_.Next(pos_), sectionLength_.Next(pos_)});
        if (word == npos) return false;
        if (const void* gtBefore = memrchr(t_.data() + pos_, '>', word - pos_))
            pos_ = static_cast<std::size_t>(static_cast<const char*>(gtBefore) - t_.data()) + 1;
        const std::size_t gt = close_.Next(pos_);
        if (gt == npos) return false;
        const std::size_t begin = pos_, end = gt + 1;
        pos_ = end;
        ProfilePiece found{begin, end};
        if (InPiece(checkpoint_, begin, end) != npos) {
            found.checkpoint = true;
        } else {
            std::size_t p = begin; // front of what is left of the piece
            if (InPiece(startAltitude_, p, end) != npos) {
                found.startAltitude = true;
                // The piece stays cut after the value's first quote and is tested as a section
                // below; without that quote the value does not convert and the reading ends.
                const std::size_t open = QuoteIn(t_, p, end);
                p = open == npos ? end : open + 1;
            }
            const std::size_t a = InPiece(sectionLength_, p, end);
            const std::size_t b = a == npos ? npos : InPiece(slope_, p, end);
            const std::size_t e = b == npos ? npos : InPiece(tagEnd_, p, end);
            found.section = a != npos && b != npos && e != npos && b > a && e > b;
        }
        if (!found.checkpoint && !found.startAltitude && !found.section) continue;
        line_ += CountLineBreaks(t_.substr(counted_, end - counted_));
        counted_ = end;
        found.line = line_;
        piece = found;
        return true;
    }
}

ProfileFill::ProfileFill(Profile& profile, std::string_view t, ParseReport& report, ParseStop& reading)
    : profile_(profile), t_(t), report_(report), reading_(reading) {
    for (auto& slot : profile.SectionTable) slot.Length = kEndMarker;
    profile.CheckpointSection.fill(0);
    profile.CheckpointRouteLength.fill(0);
}

bool ProfileFill::Apply(const ProfilePiece& piece) {
    if (piece.checkpoint) {
        if (sections_ == lastCheckpointSections_) return true;
        lastCheckpointSections_ = sections_;
        if (checkpoints_ >= kCheckpointEntries) {
            ++report_.skippedCheckpoints;
        } else {
            profile_.CheckpointSection[checkpoints_++] = sections_;
        }
        return true;
    }
    std::size_t p = piece.begin;
    if (piece.startAltitude) {
        Quoted altitude;
        if (!QuotedValue(t_, p, piece.end, reading_, altitude)) return false;
        profile_.StartAltitude = altitude.value;
        p = altitude.open + 1;
    }
    if (!piece.section) return true;
    if (sections_ >= kMaxSections) {
        ++report_.skippedSections;
        return true;
    }
    SectionRecord& slot = profile_.SectionTable[sections_];
    Quoted length, slope;
    if (!QuotedValue(t_, p, piece.end, reading_, length)) return false;
    // A length that converted stays in its slot when the slope does not.
    slot.Length = length.value;
    if (!QuotedValue(t_, length.close + 2, piece.end, reading_, slope)) return false;
    slot.Slope = slope.value;
    slot.LineIndex = piece.line;
    ++sections_;
    return true;
}

RouteBlockSpan RouteBlockOf(std::size_t documentSize, std::size_t at, std::size_t to) {
    // The block is Copy(document, a, z - a) with a and z the 1-based places of the two tags (0
    // when missing): it starts at the first character when "<top>" is missing, and is empty
    // when "</top>" is missing or stands in front of "<top>".
    const long a = at == npos ? 0 : static_cast<long>(at) + 1;
    const long z = to == npos ? 0 : static_cast<long>(to) + 1;
    const long i = std::max(a, 1L), n = z - a, size = static_cast<long>(documentSize);
    if (i > size || n <= 0) return {};
    return {static_cast<std::size_t>(i - 1), static_cast<std::size_t>(std::min(n, size - i + 1))};
}

RouteBlockSpan FindRouteBlock(std::string_view document) {
    static constexpr std::string_view kTags[] = {kTopTag, kTopEndTag};
    std::size_t at[2];
    FindEach(document, kTags, at);
    return RouteBlockOf(document.size(), at[0], at[1]);
}

// The route loop reads the block followed by one extra marker, in place: only a value that
// runs past the block's end sees the marker's letters. The searched letters and the quote
// never occur in the extra marker, so the finders look at the block alone.
RouteScanner::RouteScanner(std::string_view document, RouteBlockSpan block, const EveryPlace* markers)
    : text_(document.substr(block.begin, block.size)), blockStart_(block.begin), marker_(text_, kMarker),
      xs_(text_, "x"), ys_(text_, "y"), quote_(text_, "\""),
      markers_(markers != nullptr && markers->upTo >= block.begin + block.size ? &markers->places : nullptr) {}

std::size_t RouteScanner::NextMarker(std::size_t p) {
    if (markers_ == nullptr) return marker_.Next(p);
    // The first listed place at or after p whose marker ends inside the block; the queries grow
    // but for the reading again of a round that faulted.
    const std::vector<std::size_t>& places = *markers_;
    const std::size_t from = blockStart_ + p;
    if (nextMarker_ > 0 && places[nextMarker_ - 1] >= from)
        nextMarker_ = static_cast<std::size_t>(std::lower_bound(places.begin(), places.end(), from) - places.begin());
    while (nextMarker_ < places.size() && places[nextMarker_] < from) ++nextMarker_;
    if (nextMarker_ == places.size() || places[nextMarker_] + kMarker.size() > blockStart_ + text_.size()) return npos;
    return places[nextMarker_] - blockStart_;
}

RouteScanner::Outcome RouteScanner::Round(std::size_t cur, RouteRound& round, ParseStop& reading) {
    const Outcome outcome = ReadRound(cur, round, reading);
    if (round.digits) {
        round.X = round.DigitsX.Value();
        round.Y = round.DigitsY.Value();
        round.digits = false;
    }
    return outcome;
}

RouteScanner::Outcome RouteScanner::ReadRound(std::size_t cur, RouteRound& round, ParseStop& reading) {
    round.digits = false;
    std::size_t m = NextMarker(cur);
    if (m == npos) {
        if (cur > text_.size()) return Outcome::End;
        m = text_.size(); // the extra marker
    }
    const std::size_t x = xs_.Next(cur);
    if (x == npos) return Outcome::End;
    round.start = cur;
    round.marker = x > m;
    if (round.marker) {
        round.next = m + kMarker.size() + 1; // the marker and the one character after it
        round.reach = m + kMarker.size();
        return Outcome::Read;
    }
    if (QuickPoint(x, round, reading)) return Outcome::Read;
    std::size_t reach = x + kMarker.size(); // no marker begins in front of x
    bool converted = true;
    cur = Coordinate(x, 1, round.X, reach, reading, converted);
    if (!converted) return Outcome::Fault;
    const std::size_t y = ys_.Next(cur);
    reach = std::max(reach, y == npos ? kRouteEnd : y + 1);
    round.next = Coordinate(cur, y == npos ? 0 : static_cast<long>(y - cur) + 1, round.Y, reach, reading, converted);
    round.reach = reach;
    return converted ? Outcome::Read : Outcome::Fault;
}

int RouteScanner::ReadPlainPoints(std::size_t& cur, RouteRound* rounds, int max, ParseStop& reading) {
    const std::size_t size = text_.size();
    if (cur > size) return 0;
    // The values of a point in the common shape hold no letter of the marker, so the marker
    // found from the first round's start is the one in front of every later round.
    const std::size_t found = NextMarker(cur), m = found == npos ? size : found;
    std::size_t yBegin = 0;
    int n = ReadShortPoints(text_.data(), size, cur, m, rounds, max, yBegin);
    if (n > 0) {
        reading.begin = blockStart_ + yBegin;
        reading.end = blockStart_ + rounds[n - 1].next - 1;
    }
    for (; n < max && size - cur >= ForwardFinder::kNear; ++n) {
        // The x that ReadRound finds, when it lies within the next few bytes.
        const std::uint32_t hits = ForwardFinder::NearMask(text_.data() + cur, 'x');
        if (hits == 0) break;
        const std::size_t x = cur + static_cast<std::size_t>(__builtin_ctz(hits));
        RouteRound& round = rounds[n];
        if (x > m || !QuickPoint(x, round, reading)) break;
        round.start = cur;
        round.marker = false;
        cur = round.next;
    }
    return n;
}

// Reads one coordinate at offset cur: the value starts 3 characters after the attribute's
// letter at 1-based position letter of the text from cur, and is as long as the distance
// between the first double quote and the next (the empty text when one is missing). Returns
// the offset behind the closing quote; converted turns false when the value does not convert.
// reach grows by what the coordinate looked at.
std::size_t RouteScanner::Coordinate(std::size_t cur, long letter, Extended& value, std::size_t& reach,
                                     ParseStop& reading, bool& converted) {
    const std::size_t open = quote_.Next(cur);
    const std::size_t close = open == npos ? npos : quote_.Next(open + 1);
    const long n = close == npos ? -1 : static_cast<long>(close - open - 1);
    const std::size_t block = text_.size();
    const std::size_t from = std::min(cur + static_cast<std::size_t>(letter) + 2, block);
    reading.begin = blockStart_ + from;
    reading.end = blockStart_ + (n < 0 ? from : std::min(from + static_cast<std::size_t>(n), block));
    reach = std::max(reach, close == npos ? kRouteEnd : close + 1);

    // Copy of n characters from 1-based position letter + 3 of the text from cur, the extra
    // marker included; the result views the block when it lies inside it.
    std::string_view copy;
    const std::size_t size = block + kMarker.size();
    const long i = letter + 3, left = cur < size ? static_cast<long>(size - cur) : 0;
    if (i <= left && n >= 0) {
        const std::size_t at = cur + static_cast<std::size_t>(i - 1);
        const std::size_t count = static_cast<std::size_t>(std::min(n, left - i + 1));
        if (at + count <= block) {
            copy = text_.substr(at, count);
            reach = std::max(reach, at + count);
        } else {
            spill_.clear();
            for (std::size_t k = at; k < at + count; ++k) spill_.push_back(k < block ? text_[k] : kMarker[k - block]);
            copy = spill_;
            reach = kRouteEnd;
        }
    } else {
        reach = kRouteEnd;
    }
    converted = TryProfileValue(copy, value);
    return close + 1;
}

// The letters and quotes of a point in its common shape, ` x="X" y="Y"`, stand where the
// general reading below would find them: x, the first quote two bytes behind it, y within
// three bytes behind the closing quote with no quote in between, its first quote two bytes
// behind it; and each value is a plain decimal, read in place up to its closing quote.
bool RouteScanner::QuickPoint(std::size_t x, RouteRound& round, ParseStop& reading) const {
    const char* const t = text_.data();
    const std::size_t size = text_.size();
    const auto value = [&](std::size_t open, PlainDecimal& d) -> std::size_t {
        const char* const stop = ScanPlainDecimal(t + open + 1, t + size, d);
        return stop != nullptr && stop != t + size && *stop == '"' ? static_cast<std::size_t>(stop - t) : npos;
    };
    if (x + 3 >= size || t[x + 1] == '"' || t[x + 2] != '"') return false;
    PlainDecimal dx, dy;
    const std::size_t closeX = value(x + 2, dx);
    if (closeX == npos) return false;
    std::size_t y = closeX + 1;
    for (; y < size && t[y] != 'y'; ++y)
        if (t[y] == '"' || y == closeX + 3) return false;
    if (y + 3 >= size || t[y + 1] == '"' || t[y + 2] != '"') return false;
    const std::size_t closeY = value(y + 2, dy);
    if (closeY == npos) return false;
    round.digits = true;
    round.DigitsX = dx;
    round.DigitsY = dy;
    round.next = closeY + 1;
    round.reach = std::max(x + kMarker.size(), closeY + 1);
    reading.begin = blockStart_ + y + 3;
    reading.end = blockStart_ + closeY;
    return true;
}

void CompleteStop(ParseStop& stop, std::string_view document) {
    stop.line = CountLineBreaks(document.substr(0, stop.begin));
    stop.value = std::string(document.substr(stop.begin, stop.end - stop.begin));
}

} // namespace qex
