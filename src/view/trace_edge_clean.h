// Cleaning the traced top edge of a profile picture: outlines told from marks standing on the
// line, columns that a grid line or a mark hides bridged, and the gaps filled in.
#pragma once

#include <vector>

#include "view/trace_edge.h"

namespace qex::view {

// What a picture column shows of the area.
struct ColumnTop {
    int row = -1;    // first picture row of the area; -1 when the column shows none
    int outline = 0; // rows of non-background colour right above it
    int ink = 0;      // of them: rows that are no blend of the ground and the area's colour
    double cover = 0; // [rows] how much of the area the blends above it hold, summed
    int end = 0;     // with any colour counting: the row below the area's run
};

// How many rows an outline drawn along the area's top covers at most in each entry of columns
// (tops: per picture column): a run above the area thicker than that is a label, a flag or a
// mark standing on the line. No cap (infinity) near the area's ends, where the outline turns
// down its sides.
std::vector<double> OutlineCaps(const std::vector<int>& columns, const std::vector<ColumnTop>& tops);

// columns: the picture columns traced, increasing; edgeRow: [picture rows] per picture column,
// -1 where none. Values that agree with neither side's course by more than threshold rows are
// set to -1, the courses read beyond the nearest `skip` found columns either side.
void DropSpikes(const std::vector<int>& columns, std::vector<double>& edgeRow, double threshold, int skip);

// Columns without an edge (found false) get it from the found ones around them.
void FillGaps(TracedEdge& edge);

// Columns without an edge before the first found one and after the last get the course of the
// line's nearest found columns, continued.
void ContinueEnds(TracedEdge& edge);

} // namespace qex::view
