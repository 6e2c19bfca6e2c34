#include "model/route_measure.h"

#include <array>
#include <cmath>

#include "model/checked_math.h"
#include "model/profile_scan.h"

namespace qex {
namespace {

// The running sum of the route: the stretch being summed and the point before it. Rounds are
// read ahead in batches and summed in one loop without calls, so that the 80-bit values stay
// in the x87 registers: each call would pass them through memory, and an 80-bit value read
// back right after its store waits for the store to complete.
class RouteSum {
public:
    explicit RouteSum(std::array<Extended, kCheckpointEntries>& lengths) : lengths_(lengths) {}

    // Adds rounds[0, n) in order; the index of the round whose step is no finite number (the
    // sum stays as it was in front of it), or n.
    int Add(const RouteRound* rounds, int n) {
        if (InRange(rounds, n)) {
            AddInRange(rounds, n);
            return n;
        }
        Extended length = length_, px = px_, py = py_;
        const Extended endMarker = kEndMarker;
        int k = k_, i = 0;
        for (; i < n; ++i) {
            const RouteRound& r = rounds[i];
            if (r.marker) {
                EndStretch(length, k);
                continue;
            }
            const Extended x = r.digits ? r.DigitsX.Value() : r.X, y = r.digits ? r.DigitsY.Value() : r.Y;
            if (StepCounts(px == endMarker, k) && !AddStep(length, px, py, x, y)) break;
            px = x;
            py = y;
        }
        Keep(length, px, py, k);
        return i;
    }
    // Stores the stretch being summed.
    void Store() const {
        if (k_ < kCheckpointEntries) lengths_[k_] = length_;
    }

private:
    // A marker: the stretch summed so far is stored, and the next one begins.
    void EndStretch(Extended& length, int& k) {
        if (k < kCheckpointEntries) lengths_[k] = length;
        ++k;
        length = 0;
    }
    // The running values, kept in registers through a loop, stored for the next rounds.
    void Keep(Extended length, Extended px, Extended py, int k) {
        length_ = length;
        px_ = px;
        py_ = py;
        k_ = k;
    }
    // Whether no step of rounds[0, n) can fault: every point is a plain decimal (below 10^19
    // in magnitude, so its steps are far from any overflow, and never the end marker, which
    // has no plain decimal of 19 digits within half a unit of its last place), the point
    // before them is no larger than 2^70, and the stretch is far enough from the largest
    // value that 64 more such steps leave it finite.
    bool InRange(const RouteRound* rounds, int n) const {
        constexpr Extended kSmall = 0x1p70L, kFar = 0x1p16000L;
        if (!(length_ < kFar) || !(px_ < kSmall && px_ > -kSmall && py_ < kSmall && py_ > -kSmall)) return false;
        for (int i = 0; i < n; ++i)
            if (!rounds[i].marker && !rounds[i].digits) return false;
        return true;
    }
    // Add for rounds that InRange admits: the same sums without the tests that cannot fail,
    // which leaves the x87 registers enough room to hold every running value.
    void AddInRange(const RouteRound* rounds, int n) {
        Extended length = length_, px = px_, py = py_;
        bool counts = !(px == kEndMarker);
        int k = k_;
        for (int i = 0; i < n; ++i) {
            const RouteRound& r = rounds[i];
            if (r.marker) {
                EndStretch(length, k);
                continue;
            }
            const Extended x = r.DigitsX.Value(), y = r.DigitsY.Value();
            if (counts && k < kCheckpointEntries) {
                const Extended dy = py - y, dx = px - x;
                length += std::sqrt(dy * dy + dx * dx);
            }
            counts = true;
            px = x;
            py = y;
        }
        Keep(length, px, py, k);
    }

    std::array<Extended, kCheckpointEntries>& lengths_;
    int k_ = 0;
    Extended length_ = 0, px_ = kEndMarker, py_ = kEndMarker;
};

} // namespace

bool MeasureRoute(Profile& profile, std::string_view document, ParseStop* reading) {
    return MeasureRoute(profile, document, FindRouteBlock(document), nullptr, reading);
}

bool MeasureRoute(Profile& profile, std::string_view document, RouteBlockSpan block, const EveryPlace* markers,
                  ParseStop* reading) {
    profile.CheckpointRouteLength.fill(0);
    RouteScanner scan(document, block, markers);
    ParseStop unused;
    ParseStop& last = reading ? *reading : unused;
    RouteSum sum(profile.CheckpointRouteLength);
    constexpr int kBatch = 64;
    std::array<RouteRound, kBatch> rounds;
    for (std::size_t cur = 0;;) {
        RouteScanner::Outcome outcome = RouteScanner::Outcome::Read;
        int n = 0;
        while (n < kBatch) {
            n += scan.ReadPlainPoints(cur, rounds.data() + n, kBatch - n, last);
            if (n == kBatch || (outcome = scan.ReadRound(cur, rounds[n], last)) != RouteScanner::Outcome::Read) break;
            cur = rounds[n++].next;
        }
        if (const int faulted = sum.Add(rounds.data(), n); faulted < n) {
            // The step's fault names the coordinate read last: that point's y.
            RouteRound again;
            scan.Round(rounds[faulted].start, again, last);
            sum.Store();
            return false;
        }
        if (outcome != RouteScanner::Outcome::Read) {
            sum.Store();
            return outcome == RouteScanner::Outcome::End;
        }
    }
}

} // namespace qex
