// The program's float type and its one error type.
#pragma once

#include <limits>
#include <stdexcept>
#include <string>

namespace qex {

// Every profile number is an 80-bit x87 extended float (64-bit significand).
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format (g++ on x86-64, no -mlong-double-64)");

// Carries the exact text that the window's error box and the CLI show. message() holds all of
// it; what() ends at the first NUL byte that a quoted value may bring.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";

} // namespace qex
