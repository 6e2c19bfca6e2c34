/*
 * Builds the running distances and altitudes of a profile in one call. Five passes over the used
 * sections each fill one figure and record how far it got, so a fault in one stops only that
 * figure and those summed from it. The rises must come before their two sums, which check them
 * section by section; the totals come last.
 */
#include "model/cumulative_table.h"

#include "model/checked_math.h"

namespace qex {
namespace {

// Runs step for sections 0, 1, ... until the first that raises.
template <typename Step>
FigureReach Walk(int count, Step step) {
    FigureReach reach;
    try {
        // The counter is the reach itself: when step raises for section 3, sections stays 3 and 0
        // to 2 hold.
        for (; reach.sections < count; ++reach.sections) step(static_cast<std::size_t>(reach.sections));
    } catch (const Error& e) {
        reach.fault = e.what();
    }
    return reach;
}

} // namespace

void FigureReach::Require(int section) const {
    if (section >= sections) throw Error(fault);
}

void BuildCumulativeTable(CumulativeTable& table, std::span<const SectionRecord, kSectionSlots> sections,
                          Extended startAltitude) {
    int count = 0;
    while (count < kMaxSections && !IsFree(sections[static_cast<std::size_t>(count)])) ++count;
    table.Count = count;
    auto& rows = table.Sections;

    Extended distance = 0;
    table.Distances = Walk(count, [&](std::size_t i) {
        // Stored before the addition that may raise, so the section where the sum stops still has
        // its start.
        rows[i].StartDistance = distance;
        distance = CheckedAdd(distance, sections[i].Length);
        rows[i].EndDistance = distance;
    });
    table.Rises = Walk(count, [&](std::size_t i) {
        // Slope -8 over length 20 gives about 200 x -8 = -1600.
        rows[i].Rise = CheckedMul(sections[i].Slope, CheckedDiv(sections[i].Length, 0.1L));
    });
    Extended rise = 0;
    table.RisesToEnd = Walk(count, [&](std::size_t i) {
        // Raises the stored fault again, so the sum stops at the same section with the same
        // message.
        table.Rises.Require(static_cast<int>(i));
        rise = CheckedAdd(rise, rows[i].Rise);
        rows[i].RiseToEnd = rise;
    });
    Extended plot = startAltitude;
    table.PlotAltitudes = Walk(count, [&](std::size_t i) {
        table.Rises.Require(static_cast<int>(i));
        plot = CheckedAdd(plot, rows[i].Rise);
        rows[i].PlotAltitude = plot;
    });
    Extended walk = startAltitude;
    table.WalkAltitudes = Walk(count, [&](std::size_t i) {
        walk = CheckedAdd(walk, CheckedMul(CheckedMul(sections[i].Slope, sections[i].Length), 10));
        rows[i].WalkAltitude = walk;
    });

    table.TotalsFormed = false;
    table.TotalDistance = 0;
    table.EndAltitude = 0;
    if (table.Distances.sections < count || table.RisesToEnd.sections < count) return;
    try {
        table.EndAltitude = CheckedAdd(startAltitude, rise);
        table.TotalDistance = distance;
        table.TotalsFormed = true;
    } catch (const Error&) {
        table.EndAltitude = 0;
    }
}

} // namespace qex
