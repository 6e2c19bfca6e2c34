#include "io/xml_number.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace qex {

namespace {

constexpr std::uint64_t kPowers10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The digits at the start of word (eight characters as they lie in memory), up to its first
// character that is no digit: their count, and their value in value. No branch depends on
// the digits, so numbers of varying lengths cost the processor no mispredictions.
unsigned LeadingDigits(std::uint64_t word, std::uint64_t& value) {
    // Per character less '0': a character below borrows from those after it only, and no
    // character before the first one that is no digit changes.
    const std::uint64_t d = word - 0x3030303030303030;
    const std::uint64_t other = ((d + 0x7676767676767676) | d) & 0x8080808080808080;
    const unsigned count = other ? static_cast<unsigned>(std::countr_zero(other)) / 8 : 8;
    // Shifted up so that zeros stand before the digits, then pairs, fours and the eight summed.
    std::uint64_t v = count ? d << (8 * (8 - count)) : 0;
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
         ((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
        32;
    value = v & 0xFFFFFFFF;
    return count;
}

// The digits from p on appended to digits; p past them. p has 24 bytes more to read.
inline std::ptrdiff_t Digits(const char*& p, std::uint64_t& digits) {
    const char* const first = p;
    for (int word = 0; word < 3; ++word) {
        std::uint64_t bytes = 0, value = 0;
        std::memcpy(&bytes, p, 8);
        const unsigned count = LeadingDigits(bytes, value);
        digits = digits * kPowers10[count] + value;
        p += count;
        if (count < 8) break;
    }
    return p - first;
}

} // namespace

const char* PlainDecimalAt(const char* p, const char* end, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    if (end - p < kPlainDecimalReach) return nullptr;
    const bool negative = *p == '-';
    p += negative;
    std::uint64_t digits = 0;
    const std::ptrdiff_t count = Digits(p, digits);
    if (count == 0 || count > 19) return nullptr;
    std::ptrdiff_t places = 0;
    if (*p == '.') {
        ++p;
        places = Digits(p, digits);
        if (places == 0 || places > 22 || count + places > 19) return nullptr;
    }
    if (digits > std::uint64_t{1} << 53) return nullptr;
    // As a signed integer: one instruction converts it (it is below 2^53).
    const double whole = static_cast<double>(static_cast<std::int64_t>(digits));
    value = (negative ? -whole : whole) / kPowers[places];
    return p;
}

bool XmlNumber(std::string_view text, double& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* const last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    if (error == std::errc::result_out_of_range) {
        long double wide = 0;
        const std::from_chars_result widened = std::from_chars(text.data(), last, wide);
        end = widened.ptr;
        error = widened.ec;
        const std::size_t e = text.find_first_of("eE");
        const bool tiny = error == std::errc::result_out_of_range && e != std::string_view::npos &&
                          e + 1 < text.size() && text[e + 1] == '-';
        if (tiny) error = std::errc();
        value = tiny ? (text.front() == '-' ? -0.0 : 0.0) : static_cast<double>(wide);
    }
    return error == std::errc() && end == last && !text.empty() && std::isfinite(value);
}

} // namespace qex
