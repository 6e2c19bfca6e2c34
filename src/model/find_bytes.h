// A fast forward search for a short needle in a long text, as the parse does on every keystroke.
#pragma once

#include <cstddef>
#include <string_view>

namespace qex {

// Offset of the first occurrence of needle in text at or after from; npos when there is none
// (or the needle is empty). Looks at 16 candidate places at a time, keeping those whose first
// and last bytes match, so that a needle whose first byte is common in the text costs no more
// than one whose first byte is rare.
std::size_t FindBytes(std::string_view text, std::size_t from, std::string_view needle);

// How often the byte c occurs in text, 16 places at a time.
std::size_t CountByte(std::string_view text, char c);

} // namespace qex
