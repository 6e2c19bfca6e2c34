/*
 * Decides whether a redraw may reuse the profile layer, by comparing the settings and a flat list
 * of the profile's figures with those stored last. Comparing and storing both walk the profile
 * through VisitFigures, so the two cannot disagree about which figures count or in what order.
 */
#include "view/layer_key.h"

#include <cstring>

namespace qex::view {
namespace {

// The bytes of the 80-bit value; the padding after them is not compared.
constexpr std::size_t kValueBytes = 10;
static_assert(sizeof(Extended) >= kValueBytes);

// Compares bits rather than values, so a NaN matches the same NaN and does not force a redraw each
// time, while 0 and -0 differ.
bool SameBits(const Extended& a, const Extended& b) { return std::memcmp(&a, &b, kValueBytes) == 0; }

// Calls visit with every figure in a fixed order while it returns true; returns whether all were visited.
template <typename Visit>
bool VisitFigures(const Profile& profile, Visit visit) {
    const CumulativeTable& table = profile.Cumulative;
    const Extended head[] = {
        profile.StartAltitude, static_cast<Extended>(table.Count), static_cast<Extended>(table.Distances.sections),
        static_cast<Extended>(table.PlotAltitudes.sections), static_cast<Extended>(table.TotalsFormed)};
    for (const Extended& v : head)
        if (!visit(v)) return false;
    for (const Extended& v : profile.CheckpointSection)
        if (!visit(v)) return false;
    for (const Extended& v : profile.CheckpointRouteLength)
        if (!visit(v)) return false;
    for (const SectionFigures& s : table.Used())
        if (!visit(s.StartDistance) || !visit(s.EndDistance) || !visit(s.PlotAltitude)) return false;
    return true;
}

} // namespace

// The final check of k catches a profile with fewer figures: with 20 stored and 17 visited, all 17
// may match yet k stays below 20. With 23, the visit stops at the 21st.
bool LayerKey::Holds(const Profile& profile, const LayerSettings& settings) const {
    if (!valid_ || settings != settings_) return false;
    std::size_t k = 0;
    const bool same =
        VisitFigures(profile, [&](const Extended& v) { return k < figures_.size() && SameBits(figures_[k++], v); });
    return same && k == figures_.size();
}

bool LayerKey::Take(const Profile& profile, const LayerSettings& settings) {
    if (Holds(profile, settings)) return true;
    valid_ = true;
    settings_ = settings;
    figures_.clear();
    VisitFigures(profile, [&](const Extended& v) {
        figures_.push_back(v);
        return true;
    });
    return false;
}

} // namespace qex::view
