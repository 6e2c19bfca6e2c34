/*
 * Copies a value byte by byte, counting UTF-8 characters by their lead bytes, so that the cut
 * never splits one.
 */
#include "io/echoed_value.h"

namespace qex {

std::string EchoedValue(std::string_view value) {
    std::string echo;
    std::size_t characters = 0;
    for (const char c : value) {
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        // The 201st character ends the echo; a value of exactly 200 gets no dots.
        if (!continuation && ++characters > kLongestEcho) return echo + "...";
        if (c == '\0') {
            echo += "\\x00";
        } else {
            echo += c;
        }
    }
    return echo;
}

} // namespace qex
