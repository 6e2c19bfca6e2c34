#include "model/find_bytes.h"

#include <cstdint>
#include <cstring>

namespace qex {
namespace {

constexpr std::size_t kLanes = 16;
using Block = unsigned char __attribute__((vector_size(kLanes)));
using Mask = signed char __attribute__((vector_size(kLanes)));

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
    if (n == 0 || from > size || n > size - from) return npos;
    const char* const base = text.data();
    if (n == 1) {
        const void* hit = std::memchr(base + from, needle[0], size - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : npos;
    }
    const auto matchesAt = [&](std::size_t i) { return std::memcmp(base + i + 1, needle.data() + 1, n - 2) == 0; };
    const std::size_t end = size - n + 1; // every start before end leaves room for the needle
    const Block first = Splat(needle[0]), last = Splat(needle[n - 1]);
    std::size_t i = from;
    for (; end - i >= kLanes; i += kLanes) {
        const Mask hits = (Load(base + i) == first) & (Load(base + i + n - 1) == last);
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        if ((halves[0] | halves[1]) == 0) continue;
        for (std::size_t k = 0; k < kLanes; ++k)
            if (hits[k] && matchesAt(i + k)) return i + k;
    }
    for (; i < end; ++i)
        if (base[i] == needle[0] && base[i + n - 1] == needle[n - 1] && matchesAt(i)) return i;
    return npos;
}

} // namespace qex
