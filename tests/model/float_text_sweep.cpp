// FloatToStr's digit arithmetic gives the C library's text on ten million values: random bit
// patterns over the whole range, values near every power of ten and of the rounding boundaries,
// and coordinates as shifts and scales make them. Long, so it runs with the fuzz runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "model/number_text.h"

namespace qex {
namespace {

void ExpectSameText(Extended v) {
    const std::string text = FloatToStr(v);
    if (text != FloatToStrByLibrary(v)) {
        ADD_FAILURE() << "value " << static_cast<double>(v) << " (bits " << std::hexfloat << v << "): " << text
                      << " vs " << FloatToStrByLibrary(v);
    }
}

TEST(FloatTextSweep, SameTextAsTheLibraryOnTenMillionValues) {
    std::mt19937_64 rng(20261216);
    std::uniform_int_distribution<int> binaryExponent(-16445, 16383), nearExponent(-80, 80);
    std::uniform_real_distribution<double> coordinate(-1e7, 1e7), shift(-1e5, 1e5), factor(0.01, 100);
    constexpr int kRounds = 2'500'000;
    for (int i = 0; i < kRounds; ++i) {
        // Any finite value, as its bits make it.
        const std::uint64_t m = rng() | (1ULL << 63);
        ExpectSameText(std::ldexp(static_cast<Extended>(m), binaryExponent(rng) - 63));
        // Values around the size of stage numbers, where the digit arithmetic does the work.
        ExpectSameText(std::ldexp(static_cast<Extended>(rng() | (1ULL << 63)), nearExponent(rng) - 63));
        // Decimals as written in a stage, moved and scaled as the map tools do.
        const Extended written = std::round(static_cast<Extended>(coordinate(rng)) * 1e4L) / 1e4L;
        ExpectSameText(written + static_cast<Extended>(shift(rng)));
        ExpectSameText(written * static_cast<Extended>(factor(rng)));
    }
    // The neighbours of every power of ten and of values ending in 5 at the sixteenth digit.
    for (int p = -30; p <= 30; ++p) {
        for (const Extended base : {std::pow(10.0L, p), 1.000000000000005L * std::pow(10.0L, p),
                                    9.999999999999995L * std::pow(10.0L, p)}) {
            Extended below = base, above = base;
            for (int k = 0; k < 64; ++k) {
                below = std::nextafter(below, 0.0L);
                above = std::nextafter(above, 1e4000L);
                ExpectSameText(below);
                ExpectSameText(above);
                ExpectSameText(-above);
            }
        }
    }
}

} // namespace
} // namespace qex
