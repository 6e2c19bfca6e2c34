/*
 * Supplies the randomiser's draws, either from a seeded engine or from a given list that is
 * checked whole on construction and then read front to back.
 */
#include "edit/draw_source.h"

#include <chrono>
#include <string>

#include "model/extended.h"

namespace qex {

RandomDraws RandomDraws::SeededFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return RandomDraws(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

int RandomDraws::Next() {
    constexpr std::uint32_t kLimit = 4294967200u; // largest multiple of 100 below 2^32
    std::uint32_t v;
    // Drops the top 96 engine values, so each remainder of 100 comes from 42949672 values; a v of
    // 250 gives 51.
    do v = static_cast<std::uint32_t>(engine_());
    while (v >= kLimit);
    return static_cast<int>(v % 100) + 1;
}

FixedDraws::FixedDraws(std::vector<int> draws) : draws_(std::move(draws)) {
    for (int r : draws_)
        if (r < 1 || r > 100) throw Error("Draw " + std::to_string(r) + " is outside 1 to 100");
}

int FixedDraws::Next() {
    if (next_ == draws_.size())
        throw Error("Not enough draws: " + std::to_string(draws_.size()) + " given, more pieces to draw for");
    return draws_[next_++];
}

} // namespace qex
