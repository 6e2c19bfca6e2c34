/*
 * Searches text for a needle or a single byte in blocks of 16 bytes. A position becomes a
 * candidate when the needle's first and last bytes both match there, and only candidates have
 * their middle bytes compared. The search goes from 64 positions per round to 16, then to one at a
 * time, with a shared index that only grows, so the first match found is the leftmost.
 */
#include "model/find_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace qex {
namespace {

constexpr std::size_t kLanes = 16;
using Block = unsigned char __attribute__((vector_size(kLanes)));
using Mask = signed char __attribute__((vector_size(kLanes)));

// The copy lets a block start at any address, aligned or not.
Block Load(const char* at) {
    Block b;
    std::memcpy(&b, at, kLanes);
    return b;
}

Block Splat(char c) {
    Block b;
    for (std::size_t k = 0; k < kLanes; ++k) b[k] = static_cast<unsigned char>(c);
    return b;
}

} // namespace

std::size_t FindBytes(std::string_view text, std::size_t from, std::string_view needle) {
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t size = text.size(), n = needle.size();
    // The order matters: size - from cannot wrap once from > size is ruled out.
    if (n == 0 || from > size || n > size - from) return npos;
    const char* const base = text.data();
    if (n == 1) {
        const void* hit = std::memchr(base + from, needle[0], size - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : npos;
    }
    // Compares the bytes between the first and the last, which the caller has already matched; for
    // a needle of two bytes that is none.
    const auto matchesAt = [&](std::size_t i) { return std::memcmp(base + i + 1, needle.data() + 1, n - 2) == 0; };
    const std::size_t end = size - n + 1; // every start before end leaves room for the needle
    const Block first = Splat(needle[0]), last = Splat(needle[n - 1]);
    std::size_t i = from;
    const auto hitsAt = [&](std::size_t at) {
        // Needs at + 16 <= end, which keeps the second load inside the text. With size 100 and n
        // 5, end is 96; at 80 that load covers bytes 84 to 99.
        return static_cast<Mask>((Load(base + at) == first) & (Load(base + at + n - 1) == last));
    };
    const auto any = [](Mask m) {
        std::uint64_t halves[2];
        std::memcpy(halves, &m, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    };
    const auto firstMatch = [&](std::size_t at, Mask hits) {
        for (std::size_t k = 0; k < kLanes; ++k)
            if (hits[k] && matchesAt(at + k)) return at + k;
        return npos;
    };
    // Four blocks per round with one test for all of them: candidates are rare.
    for (; end - i >= 4 * kLanes; i += 4 * kLanes) {
        const Mask a = hitsAt(i), b = hitsAt(i + kLanes), c = hitsAt(i + 2 * kLanes), d = hitsAt(i + 3 * kLanes);
        if (!any(a | b | c | d)) continue;
        // Blocks are tried in ascending order, so the leftmost match wins.
        for (const auto& [at, hits] :
             {std::pair{i, a}, std::pair{i + kLanes, b}, std::pair{i + 2 * kLanes, c}, std::pair{i + 3 * kLanes, d}}) {
            if (const std::size_t found = firstMatch(at, hits); found != npos) return found;
        }
    }
    for (; end - i >= kLanes; i += kLanes) {
        if (const std::size_t found = firstMatch(i, hitsAt(i)); found != npos) return found;
    }
    for (; i < end; ++i)
        if (base[i] == needle[0] && base[i + n - 1] == needle[n - 1] && matchesAt(i)) return i;
    return npos;
}

std::size_t CountByte(std::string_view text, char c) {
    const char* const base = text.data();
    const std::size_t size = text.size();
    const Block wanted = Splat(c);
    std::size_t count = 0, i = 0;
    // Each lane counts up to 255 hits before the lanes are summed.
    while (size - i >= kLanes) {
        // Starts from zero for each batch, as a lane is one byte. 5000 bytes make batches of 255
        // and 57 blocks, and the last 8 bytes are counted singly.
        Block lanes{};
        for (std::size_t rounds = std::min<std::size_t>((size - i) / kLanes, 255); rounds > 0; --rounds, i += kLanes)
            lanes -= static_cast<Block>(Load(base + i) == wanted); // a hit is all ones: -1
        for (std::size_t k = 0; k < kLanes; ++k) count += lanes[k];
    }
    for (; i < size; ++i) count += base[i] == c;
    return count;
}

} // namespace qex
