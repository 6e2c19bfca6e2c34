// Text primitives on 8-bit strings with 1-based positions and forgiving edges.
#pragma once

#include <string>
#include <string_view>

namespace qex {

// 1-based position of the first occurrence of needle in text, 0 when absent.
long Pos(std::string_view needle, std::string_view text);

// n characters from 1-based position i; i < 1 counts as 1, i past the end or n < 0 give "".
std::string_view Copy(std::string_view text, long i, long n);

// Removes n characters at 1-based position i; nothing when i < 1, i past the end or n <= 0.
void Delete(std::string& text, long i, long n);

} // namespace qex
