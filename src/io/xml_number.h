// Numbers as GPS files write them in attributes and elements.
#pragma once

#include <cstddef>
#include <string_view>

namespace qex {

// text as an XML number: blanks (space, tab, CR, LF) around it and one leading '+' allowed,
// otherwise what std::from_chars reads whole; only finite values. A value too small for a
// double is a number all the same (0, or what the wider type rounds to).
bool XmlNumber(std::string_view text, double& value);

inline constexpr std::ptrdiff_t kPlainDecimalReach = 64; // [bytes] PlainDecimalAt may read from p

// A plain decimal at p ("-12.345": an optional '-', digits, and a '.' with digits), read
// several digits at a time: the end of it, and in value the double that XmlNumber gives the
// same text; nullptr where the text at p is no such decimal, has more than 19 digits (or a
// value beyond 2^53 as an integer of its digits, or more than 22 places), or where fewer than
// kPlainDecimalReach bytes lie between p and end. What follows the decimal is the caller's to
// check.
const char* PlainDecimalAt(const char* p, const char* end, double& value);

} // namespace qex
