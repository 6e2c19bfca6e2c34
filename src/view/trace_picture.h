// Tracing the overlay picture into sections: its edge on the chart's scale, simplified into
// the fewest sections that follow it within a tolerance, its rounded corners made sharp again,
// rounded as a document holds them.
#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QRect>
#include <QSize>

#include "analysis/round_sections.h"
#include "model/messages.h"
#include "model/profile.h"
#include "view/trace_edge.h"

namespace qex::view {

struct TraceOptions {
    std::optional<QRgb> colour; // the profile's colour as picked; none: the picture's own
    // [m] how far the sections may keep from the traced line, beyond the one chart row (10 m)
    // in whose steps the chart shows it; but where the drawing rounded a summit or a valley,
    // the sections take the sharp corner the lines on either side meet at
    double tolerance = 10;
    // Appending: sections only for the traced part right of the profile's end, the first one
    // starting at the end altitude; otherwise the whole line from km 0, its altitude there
    // the start altitude (a line that begins right of km 0 is continued back to it).
    bool append = true;
    // Picture rectangles not to be read as profile or sky (see TraceOverlayEdge): the boxes of
    // the scale labels that calibrating from them found.
    std::vector<QRect> masked;
};

struct TracedProfile {
    TracedEdge edge;        // the whole traced line, to be shown over the chart
    RoundedProfile profile; // appending: the sections to add; otherwise start altitude and sections
    double tolerance = 0;   // [m] met: the one asked for, or more when the sections ran out
};

// state: parsed, with its cumulative table; appending reads the profile's end from it.
// Raises qex::Error with the reason (see TraceOverlayEdge; also a tolerance that is no
// number of metres, a line that ends before the profile does, no room for another section),
// worded by messages.
TracedProfile TraceSections(const QImage& picture, const OverlayFields& fields, QSize chart, const Profile& state,
                            const MessageTable& messages, const TraceOptions& options);

} // namespace qex::view
