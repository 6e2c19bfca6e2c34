/*
 * Keeps what an earlier reading of a document found, the pieces of the profile tags and the rounds
 * of the map route, so that an edit can be taken in by scanning the stretch around it. Read scans
 * everything; Reread checks that the given change fits the document read last, then repairs both
 * lists or scans them anew, and falls back to Read when it does not fit. Both end in Assemble,
 * which fills the Profile from the lists. Pieces are held in document offsets and rounds in route
 * block offsets, so a block that only moves needs no scan.
 */
#include "model/profile_reader.h"

#include <algorithm>
#include <cstring>

#include "model/checked_math.h"
#include "model/find_bytes.h"

namespace qex {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The first occurrence of needle in the changed text, from the first one (npos: none) in the
// text before the change.
std::size_t FirstAfterChange(std::string_view text, std::string_view needle, std::size_t before,
                             const ChangedSpan& change) {
    const std::size_t n = needle.size();
    if (before != npos && before + n <= change.from) return before;
    // Only an occurrence that overlaps the changed bytes can be new.
    const std::size_t from = change.from >= n - 1 ? change.from - (n - 1) : 0;
    // An overlapping occurrence begins at most n - 1 bytes in front of the change and ends at most
    // n - 1 behind it: for a needle of 4 bytes and new bytes 10 to 12, the search covers 7 to 15.
    const std::size_t to = std::min(text.size(), change.newEnd + n - 1);
    if (to > from) {
        if (const std::size_t hit = FindBytes(text.substr(0, to), from, needle); hit != npos) return hit;
    }
    if (before == npos) return npos;
    if (before >= change.oldEnd) return before - change.oldEnd + change.newEnd;
    // The first occurrence overlapped the change and is gone.
    return FindBytes(text, change.newEnd, needle);
}

// Carries an offset behind the change over to the new text: with oldEnd 12 and newEnd 15, 20
// becomes 23. kRouteEnd is a mark and not a position, so it stays.
std::size_t Shifted(std::size_t at, const ChangedSpan& change) {
    return at == kRouteEnd ? kRouteEnd : at - change.oldEnd + change.newEnd;
}

} // namespace

ParseReport ProfileReader::Read(Profile& profile, std::string_view document) {
    known_ = true;
    documentSize_ = document.size();
    profileEnd_ = FindBytes(document, 0, kProfileEndTag);
    pieces_.clear();
    ScanPieces(ProfileText(document), 0, 0, 0);
    top_ = FindBytes(document, 0, kTopTag);
    topEnd_ = FindBytes(document, 0, kTopEndTag);
    block_ = RouteBlockOf(document.size(), top_, topEnd_);
    ScanRoute(document, std::nullopt);
    return Assemble(profile, document);
}

ParseReport ProfileReader::Reread(Profile& profile, std::string_view document, const ChangedSpan& change) {
    // The sizes must differ by just what the change adds or removes, compared as sums so that
    // nothing wraps below zero: 100 bytes with oldEnd 12 and newEnd 15 must now be 103. Only the
    // numbers are compared, so the caller has to describe the change from the document read last.
    const bool fits = known_ && change.from <= change.oldEnd && change.from <= change.newEnd &&
                      change.oldEnd <= documentSize_ &&
                      document.size() + change.oldEnd == documentSize_ + change.newEnd;
    if (!fits) return Read(profile, document);
    if (!RescanPieces(document, change)) {
        pieces_.clear();
        ScanPieces(ProfileText(document), 0, 0, 0);
    }
    if (!RescanRoute(document, change)) ScanRoute(document, std::nullopt);
    // Set only now, as RescanPieces still needs the old size.
    documentSize_ = document.size();
    return Assemble(profile, document);
}

void ProfileReader::ScanPieces(std::string_view t, std::size_t from, std::size_t counted, long line) {
    PieceScanner scanner(t, from, counted, line);
    for (ProfilePiece piece; scanner.Next(piece);) pieces_.push_back(piece);
}

// Answers false when the end of the profile text did not simply move along with the change;
// profileEnd_ is renewed by then, but pieces_ is untouched and must be read anew by the caller.
bool ProfileReader::RescanPieces(std::string_view document, const ChangedSpan& change) {
    const std::size_t oldEnd = std::min(profileEnd_, documentSize_);
    profileEnd_ = FirstAfterChange(document, kProfileEndTag, profileEnd_, change);
    const std::size_t newEnd = std::min(profileEnd_, document.size());
    if (change.from >= oldEnd && newEnd == oldEnd) return true; // t itself did not change
    if (change.oldEnd > oldEnd || newEnd < change.newEnd || newEnd - change.newEnd != oldEnd - change.oldEnd)
        return false;
    const std::string_view t = document.substr(0, newEnd);

    // Pieces are read again from the one the change begins in (behind the last ">" in front of
    // it) to the one that ends with the first ">" behind the change; those after that are the
    // same as before, moved.
    const void* open = change.from > 0 ? memrchr(t.data(), '>', change.from) : nullptr;
    const std::size_t begin = open ? static_cast<std::size_t>(static_cast<const char*>(open) - t.data()) + 1 : 0;
    const void* close = std::memchr(t.data() + change.newEnd, '>', t.size() - change.newEnd);
    const std::size_t regionEnd =
        close ? static_cast<std::size_t>(static_cast<const char*>(close) - t.data()) + 1 : t.size();
    const auto kept =
        std::partition_point(pieces_.begin(), pieces_.end(), [&](const ProfilePiece& p) { return p.end <= begin; });
    std::vector<ProfilePiece> tail;
    if (close) {
        // The end of the region in old offsets, for comparison with pieces not yet moved; pieces
        // from there on are copied before the erase drops them.
        const std::size_t oldRegionEnd = regionEnd - change.newEnd + change.oldEnd;
        const auto after =
            std::partition_point(kept, pieces_.end(), [&](const ProfilePiece& p) { return p.begin < oldRegionEnd; });
        tail.assign(after, pieces_.end());
    }
    pieces_.erase(kept, pieces_.end());
    const std::size_t counted = pieces_.empty() ? 0 : pieces_.back().end;
    const long line = pieces_.empty() ? 0 : pieces_.back().line;
    ScanPieces(t.substr(0, regionEnd), begin, counted, line);
    if (tail.empty()) return true;
    const std::size_t lastEnd = pieces_.empty() ? 0 : pieces_.back().end;
    const long lastLine = pieces_.empty() ? 0 : pieces_.back().line;
    const std::size_t firstEnd = Shifted(tail.front().end, change);
    const long lineShift = lastLine + CountLineBreaks(t.substr(lastEnd, firstEnd - lastEnd)) - tail.front().line;
    for (ProfilePiece& p : tail) {
        p.begin = Shifted(p.begin, change);
        p.end = Shifted(p.end, change);
        p.line += lineShift;
    }
    pieces_.insert(pieces_.end(), tail.begin(), tail.end());
    return true;
}

bool ProfileReader::RescanRoute(std::string_view document, const ChangedSpan& change) {
    const RouteBlockSpan old = block_;
    top_ = FirstAfterChange(document, kTopTag, top_, change);
    topEnd_ = FirstAfterChange(document, kTopEndTag, topEnd_, change);
    block_ = RouteBlockOf(document.size(), top_, topEnd_);
    const std::size_t oldBlockEnd = old.begin + old.size;
    if (old.size == 0 && block_.size == 0) return true;
    if (block_.size == old.size && ((change.oldEnd <= old.begin && block_.begin == Shifted(old.begin, change)) ||
                                    (change.from >= oldBlockEnd && block_.begin == old.begin))) {
        return true; // the block's text did not change; rounds are kept in block offsets
    }
    // Rounds can be reused only while the change lies inside the block, the block begins where it
    // did, and its size differs by just the change's own difference.
    if (block_.begin != old.begin || change.from < old.begin || change.oldEnd > oldBlockEnd ||
        block_.size + change.oldEnd != old.size + change.newEnd) {
        return false;
    }
    ScanRoute(document, ChangedSpan{change.from - old.begin, change.oldEnd - old.begin, change.newEnd - old.begin});
    return true;
}

// Fills starts_, reachMax_, flags_ and steps_, which run in parallel with one entry per round.
// Without blockChange all entries are replaced; with it, given in block offsets, the rounds
// touched by the change are replaced and the later ones moved.
void ProfileReader::ScanRoute(std::string_view document, const std::optional<ChangedSpan>& blockChange) {
    // Rounds that looked only in front of the change stay; the reading goes on where the first
    // round after them began (or where the route ended or stopped).
    std::size_t index = 0, cur = 0;
    if (blockChange) {
        // reachMax_ is a running maximum, so it never falls and can be searched. Reaches of 10, 25
        // and 40 with a change from 30 keep two rounds, and reading resumes at the third.
        index = static_cast<std::size_t>(std::partition_point(reachMax_.begin(), reachMax_.end(),
                                                              [&](std::size_t r) { return r <= blockChange->from; }) -
                                         reachMax_.begin());
        cur = index < starts_.size() ? starts_[index] : routeStop_ ? routeStop_->start : routeEnd_;
    }

    std::vector<std::size_t> starts, reaches;
    std::vector<std::uint8_t> flags;
    std::vector<Extended> steps;
    std::size_t resync = npos; // the first old round that the new reading reaches unchanged
    std::optional<RouteStop> stop;
    RouteScanner scan(document, block_);
    ParseStop reading;
    // The point before the first new round, for the step to the first new point.
    std::optional<RouteRound> previous;
    // The coordinates of old rounds are not kept, so the nearest point is read again, past any
    // markers.
    for (std::size_t i = index; i > 0 && !previous; --i) {
        if (flags_[i - 1] & kMarker) continue;
        ParseStop unused;
        scan.Round(starts_[i - 1], previous.emplace(), unused);
    }
    for (RouteRound round;;) {
        if (blockChange && cur >= blockChange->newEnd) {
            // Behind the change the text is the same, so once a new round would begin where an old
            // one began, all later rounds would repeat and the reading can end.
            const std::size_t was = cur - blockChange->newEnd + blockChange->oldEnd;
            const auto at = std::lower_bound(starts_.begin() + static_cast<std::ptrdiff_t>(index), starts_.end(), was);
            if (at != starts_.end() && *at == was) {
                resync = static_cast<std::size_t>(at - starts_.begin());
                break;
            }
        }
        const RouteScanner::Outcome outcome = scan.Round(cur, round, reading);
        if (outcome == RouteScanner::Outcome::End) break;
        if (outcome == RouteScanner::Outcome::Fault) {
            stop = RouteStop{cur, reading.begin - block_.begin, reading.end - block_.begin};
            break;
        }
        std::uint8_t f = round.marker ? kMarker : 0;
        Extended step = 0;
        if (!round.marker) {
            if (round.X == kEndMarker) f |= kEndMarkerX;
            // A step that does not count may be out of range; the tally decides what counts.
            if (previous && previous->X != kEndMarker && StepLength(previous->X, previous->Y, round.X, round.Y, step))
                f |= kStepKnown;
            // Markers leave previous alone, so a step spans the markers between two points.
            previous = round;
        }
        starts.push_back(cur);
        reaches.push_back(round.reach);
        flags.push_back(f);
        steps.push_back(step);
        cur = round.next;
    }

    // The new rounds take the place of the old ones from index up to the resync.
    const std::size_t oldEnd = resync == npos ? starts_.size() : resync;
    const auto place = [&](auto& into, const auto& fresh) {
        const auto at = into.begin() + static_cast<std::ptrdiff_t>(index);
        if (oldEnd - index == fresh.size()) {
            std::copy(fresh.begin(), fresh.end(), at);
        } else {
            into.insert(into.erase(at, into.begin() + static_cast<std::ptrdiff_t>(oldEnd)), fresh.begin(), fresh.end());
        }
    };
    place(starts_, starts);
    place(reachMax_, reaches);
    place(flags_, flags);
    place(steps_, steps);

    std::size_t furthest = index > 0 ? reachMax_[index - 1] : 0;
    const std::size_t freshEnd = index + starts.size();
    for (std::size_t i = index; i < freshEnd; ++i) reachMax_[i] = furthest = std::max(furthest, reachMax_[i]);
    if (resync == npos) {
        routeEnd_ = cur;
        routeStop_ = stop;
        return;
    }
    const ChangedSpan& c = *blockChange;
    bool firstPoint = true;
    for (std::size_t i = freshEnd; i < starts_.size(); ++i) {
        starts_[i] = Shifted(starts_[i], c);
        // The old maximum may stem from a replaced round and so be too large, which only makes a
        // later change read more rounds again.
        reachMax_[i] = furthest = std::max(furthest, Shifted(reachMax_[i], c));
        if (firstPoint && !(flags_[i] & kMarker)) {
            // Its step began at a point that may have changed.
            flags_[i] &= static_cast<std::uint8_t>(~kStepKnown);
            firstPoint = false;
        }
    }
    if (routeStop_) {
        routeStop_->start = Shifted(routeStop_->start, c);
        routeStop_->begin = Shifted(routeStop_->begin, c);
        routeStop_->end = Shifted(routeStop_->end, c);
    } else {
        routeEnd_ = Shifted(routeEnd_, c);
    }
}

// Adds up the steps per route stretch, k being the stretch, one further with each marker. The
// entries are added to, so they must be zero at the start. Answers false, with reading set, when a
// counted step is out of range or a sum is not finite.
bool ProfileReader::TallyRoute(Profile& profile, std::string_view document, ParseStop& reading) {
    RouteScanner scan(document, block_);
    auto& lengths = profile.CheckpointRouteLength;
    int k = 0;
    bool previousAtEndMarker = true; // no point yet: the previous X is the end marker
    std::size_t previous = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const std::uint8_t f = flags_[i];
        if (f & kMarker) {
            ++k;
            continue;
        }
        if (StepCounts(previousAtEndMarker, k)) {
            bool finite = true;
            if (!(f & kStepKnown)) {
                RouteRound from, to;
                ParseStop unused;
                scan.Round(starts_[previous], from, unused);
                scan.Round(starts_[i], to, unused);
                finite = StepLength(from.X, from.Y, to.X, to.Y, steps_[i]);
                if (finite) flags_[i] = static_cast<std::uint8_t>(f | kStepKnown);
            }
            // The sum is tested before it is stored, so lengths[k] keeps its last finite total.
            if (!finite || !IsFinite(lengths[k] + steps_[i])) {
                // The step's fault names the coordinate read last: the point's y.
                RouteRound round;
                scan.Round(starts_[i], round, reading);
                return false;
            }
            lengths[k] += steps_[i];
        }
        previousAtEndMarker = (f & kEndMarkerX) != 0;
        previous = i;
    }
    return true;
}

ParseReport ProfileReader::Assemble(Profile& profile, std::string_view document) {
    ParseReport report;
    ParseStop reading;
    bool stopped = false;
    const std::string_view t = ProfileText(document);
    ProfileFill fill(profile, t, report, reading);
    bool read = true;
    for (auto piece = pieces_.begin(); read && piece != pieces_.end(); ++piece) read = fill.Apply(*piece);
    // A stop in the profile tags keeps the route from being tallied at all, and a failed step goes
    // before routeStop_, since the rounds it joins were read before that stop.
    if (!read || !TallyRoute(profile, document, reading)) {
        stopped = true;
    } else if (routeStop_) {
        reading.begin = block_.begin + routeStop_->begin;
        reading.end = block_.begin + routeStop_->end;
        stopped = true;
    }
    if (stopped) {
        CompleteStop(reading, document);
        report.stop = std::move(reading);
    }
    // Runs after a stop as well, so the figures match the sections that were read.
    BuildCumulativeTable(profile.Cumulative, profile.SectionTable, profile.StartAltitude);
    return report;
}

} // namespace qex
