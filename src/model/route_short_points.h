// Runs of route points in their usual shape, ` x="1019.23" y="-995.1"` with values of at most
// 16 characters, read without looking at their bytes one by one: each point takes its four
// quotes from the bit masks of the 64-byte blocks it lies in, one look per block, instead of
// searching for each; each value is converted in SIMD registers. Runs on processors with SSSE3
// and BMI1; elsewhere it reads nothing.
#pragma once

#include <cstddef>

#include "model/profile_scan.h"

namespace qex {

// The points that the digit-by-digit reading would read from cur on in t[0, size), while they
// have the usual shape and each one's x stands in front of the marker at m (no marker begins
// inside such a point): at most max of them into rounds, as rounds that keep their digits, cur
// moved behind them and yBegin where the last one's y value begins. Each point's
// x is the first "x" at or after its start, followed by a byte that is no quote and the
// opening quote; y's opening quote is the next quote behind x's closing one, with y two bytes
// in front of it and one or two bytes behind x's closing quote, the first "y" there; each
// value is an optional "-", 1 to 15 digits and at most one point with digits on both sides.
// Returns how many it read; 0 on a processor without the instructions.
int ReadShortPoints(const char* t, std::size_t size, std::size_t& cur, std::size_t m, RouteRound* rounds, int max,
                    std::size_t& yBegin);

} // namespace qex
