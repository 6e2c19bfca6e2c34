// The section randomiser: selected section lines split into pieces with scattered slopes.
#pragma once

#include <cstddef>
#include <string_view>

#include "edit/draw_source.h"
#include "edit/edit_result.h"
#include "model/extended.h"
#include "model/messages.h"

namespace qex {

inline constexpr int kMaxPieces = 1000; // more would not fit in a profile

// The text pane's selection: length bytes from the 0-based offset start.
struct TextSelection {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Rebuilds the document around the selection: the text in front of it and a line break, then
// for each selected line either its pieces (9 blanks, length f / n, slope l + m (r - 50) / 100
// for a draw r) or the line itself with its line-break characters as blanks, then the text
// behind it (less the CR LF that directly follows) as a line. piecesText (n) and
// amplitudeText (m) are the fields' texts, read for every section line.
// Nothing selected: unchanged. A count outside 1 to kMaxPieces: Messages[43], unchanged.
// Raises qex::Error for a value that does not convert, a section of length 0, a float fault,
// a selection beyond the document, and what draws raises; the document then stays whole.
EditResult RandomizeSections(std::string_view document, const MessageTable& messages, TextSelection selection,
                             std::string_view piecesText, std::string_view amplitudeText, DrawSource& draws);

} // namespace qex
