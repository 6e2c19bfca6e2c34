// Reads the profile tags (start altitude, sections, checkpoints) out of the document text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/profile.h"

namespace qex {

// Where the reading of the profile tags or of the map route ended early: the value that does
// not convert (or, in the route, the one whose step ran out of range).
struct ParseStop {
    long line = 0;                  // 0-based document line of the value
    std::size_t begin = 0, end = 0; // the value's bytes in the document
    std::string value;              // as written; up to the piece's end when its closing quote is missing
};

// What a parse could not take in, for the user to see; the parse itself stays silent.
struct ParseReport {
    std::optional<ParseStop> stop;
    long skippedSections = 0;    // section tags beyond the 1000th
    long skippedCheckpoints = 0; // checkpoints that would be recorded beyond the 101st
};

// Refills SectionTable, StartAltitude and both checkpoint tables from the document, then
// runs MeasureRoute and rebuilds the cumulative table. Never raises: a value that does not
// convert ends the parse, keeping what was stored before it; the report says where.
ParseReport ParseProfile(Profile& profile, std::string_view document);
// The same, for a reader that parses a file's bytes before it knows whether they need
// normalising: readCrLfOnly tells whether every line break of the part of the document the
// parse depends on (up to the profile's end tag and the route block's end) is CR LF. The parse
// of the normalised document then gives the same result, as normalising changes nothing in
// front of a break behind that part; the breaks are checked on the parse's pass, while each
// stretch is in the first-level cache.
ParseReport ParseProfile(Profile& profile, std::string_view document, bool& readCrLfOnly);

// The byte that CountLineBreaks counts: each line break of a document is a CR LF.
inline constexpr char kLineBreak = '\r';
// Number of CR characters in text.
long CountLineBreaks(std::string_view text);

} // namespace qex
