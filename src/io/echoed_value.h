// A value that the user gave (in a file or an argument) as a message repeats it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qex {

inline constexpr std::size_t kLongestEcho = 200; // [characters] of a value that a message repeats

// value (UTF-8) cut after kLongestEcho characters, with "..." in place of the rest; a NUL is
// written as \x00, so that the message stays whole where it is read as a C string.
std::string EchoedValue(std::string_view value);

} // namespace qex
