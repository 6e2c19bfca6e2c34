// Where the section randomiser takes its random numbers from.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace qex {

// Each draw is an integer from 1 to 100.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual int Next() = 0;
};

// A draw from 0 to 99 plus 1, by a Mersenne twister; rejection keeps it uniform and makes
// the sequence of a seed the same on every platform.
class RandomDraws : public DrawSource {
public:
    explicit RandomDraws(std::uint32_t seed) : engine_(seed) {}
    // The program's generator: seeded once from the clock at program start.
    static RandomDraws SeededFromClock();
    int Next() override;

private:
    std::mt19937 engine_;
};

// Given draws used in order, so that a result can be reproduced exactly. Raises qex::Error
// for a draw outside 1 to 100, and when more draws are needed than were given.
class FixedDraws : public DrawSource {
public:
    explicit FixedDraws(std::vector<int> draws);
    int Next() override;

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

} // namespace qex
