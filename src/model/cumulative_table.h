// Running distances and altitudes of the parsed profile, built once after every parse; the
// chart, its read-outs, the edits and the command line read them from here.
#pragma once

#include <array>
#include <span>
#include <string>

#include "model/section_record.h"

namespace qex {

// Figures of one section. Each running figure is summed in section order, one term per
// section, exactly as the operation that shows it evaluates it, so that every reader gets
// the bits it always got.
struct SectionFigures {
    Extended StartDistance = 0; // [km] the lengths of the sections before it, added from 0
    Extended EndDistance = 0;   // [km] StartDistance + its Length
    Extended Rise = 0;          // [m] Slope x (Length / 0.1)
    // [m] its rise and those before it, added from 0: StartAltitude + RiseToEnd is the
    // altitude the read-outs show (end altitude, altitude under the cursor).
    Extended RiseToEnd = 0;
    // [m] at its end as the chart draws it: StartAltitude, then each rise added in turn.
    Extended PlotAltitude = 0;
    // [m] at its end as the click insertion walks to it: StartAltitude, then each
    // Slope x Length x 10 (multiplied in that order) added in turn.
    Extended WalkAltitude = 0;
};

// How far one running figure got. It holds for sections [0, sections); a float fault at
// section `sections` stopped it, and Require raises that fault for any later section, as
// the walk that evaluates the figure itself would have raised it there.
struct FigureReach {
    int sections = 0;
    std::string fault; // the fault's message; empty when the figure reached the profile's end

    void Require(int section) const;
};

struct CumulativeTable {
    int Count = 0; // sections: the used slots before the first free slot
    std::array<SectionFigures, kMaxSections> Sections{};
    FigureReach Distances; // StartDistance of the next section and EndDistance
    FigureReach Rises;
    FigureReach RisesToEnd;
    FigureReach PlotAltitudes;
    FigureReach WalkAltitudes;
    // Totals of the redraw's first walk: formed only when every distance, rise and rise sum
    // is; then TotalDistance is the last EndDistance and EndAltitude is StartAltitude + the
    // last RiseToEnd. Both stay 0 when they cannot be formed.
    bool TotalsFormed = true;
    Extended TotalDistance = 0; // [km]
    Extended EndAltitude = 0;   // [m]

    std::span<const SectionFigures> Used() const { return {Sections.data(), static_cast<std::size_t>(Count)}; }
};

// Refills table from the section table and the start altitude. Never raises: a fault stops
// the figure it hits (see FigureReach).
void BuildCumulativeTable(CumulativeTable& table, std::span<const SectionRecord, kSectionSlots> sections,
                          Extended startAltitude);

} // namespace qex
