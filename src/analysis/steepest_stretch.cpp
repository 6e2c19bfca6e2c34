#include "analysis/steepest_stretch.h"

#include <algorithm>

namespace qex::analysis {
namespace {

// Altitude at km along a run of non-decreasing distances, read with a cursor that only moves
// forward. Where several points stand at km, a stretch leaves from the lowest and reaches the
// highest: the greatest average over windows that start or end just beside that place.
class RunReader {
public:
    RunReader(ProfileLine run, bool leaving) : run_(run), leaving_(leaving) {}

    double At(double km) {
        while (at_ + 1 < run_.size() && run_[at_ + 1].km < km) ++at_;
        std::size_t i = at_;
        if (run_[i].km < km) {
            if (i + 1 == run_.size()) return run_[i].m;
            const ProfilePoint& a = run_[i];
            const ProfilePoint& b = run_[i + 1];
            if (b.km > km) return a.m + (b.m - a.m) * ((km - a.km) / (b.km - a.km));
            ++i;
        }
        double m = run_[i].m;
        for (; i < run_.size() && run_[i].km == km; ++i) m = leaving_ ? std::min(m, run_[i].m) : std::max(m, run_[i].m);
        return m;
    }

private:
    ProfileLine run_;
    bool leaving_;
    std::size_t at_ = 0;
};

// The average gradient over the window changes linearly between the places where one of its
// ends meets a point, so the steepest window starts at a point or ends at one.
std::optional<Stretch> SteepestInRun(ProfileLine run, double lengthKm) {
    const double first = run.front().km;
    const double last = run.back().km - lengthKm;
    if (!(last >= first)) return std::nullopt;
    RunReader from(run, true), to(run, false);
    std::optional<Stretch> best;
    const auto tryStart = [&](double km) {
        km = std::clamp(km, first, last);
        const double gradient = (to.At(std::min(km + lengthKm, run.back().km)) - from.At(km)) / (lengthKm * 10);
        if (!best || gradient > best->gradient) best = Stretch{km, gradient};
    };
    // Merge the starts at points with the starts that end at points, both in order.
    std::size_t i = 0, j = 0;
    while (i < run.size() || j < run.size()) {
        const double atPoint = i < run.size() ? run[i].km : last + 1;
        const double toPoint = j < run.size() ? run[j].km - lengthKm : last + 1;
        if (atPoint > last && toPoint > last) break;
        if (atPoint <= toPoint) {
            tryStart(atPoint);
            ++i;
        } else {
            if (toPoint >= first) tryStart(toPoint);
            ++j;
        }
    }
    return best;
}

} // namespace

std::optional<Stretch> SteepestStretch(ProfileLine line, double lengthKm) {
    std::optional<Stretch> best;
    std::size_t begin = 0;
    for (std::size_t end = 1; end <= line.size(); ++end) {
        if (end < line.size() && line[end].km >= line[end - 1].km) continue;
        if (const std::optional<Stretch> s = SteepestInRun(line.subspan(begin, end - begin), lengthKm))
            if (!best || s->gradient > best->gradient) best = s;
        begin = end;
    }
    return best;
}

} // namespace qex::analysis
