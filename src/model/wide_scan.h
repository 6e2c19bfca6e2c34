// Whether this process runs the byte scans that look at 32 places at a time (AVX2); the others
// look at 16 (SSE2, which every x86-64 processor has). The program is built for plain x86-64:
// only functions marked QEX_WIDE use the wider instructions, and only where HasWideScan().
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdlib>

#define QEX_WIDE __attribute__((target("avx2")))
#define QEX_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace qex {

// With QEX_NARROW_SCAN set in its environment a process runs the 16-place code only, as a
// processor without AVX2 does: the tests check both so. A scan that runs before this is set
// (from another static initialiser) takes the 16-place code, which gives the same results.
inline const bool kWideScan = [] {
    __builtin_cpu_init();
    return std::getenv("QEX_NARROW_SCAN") == nullptr && __builtin_cpu_supports("avx2");
}();

inline bool HasWideScan() { return kWideScan; }

inline constexpr std::size_t kWideLanes = 32;

QEX_WIDE_INLINE __m256i LoadWide(const char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

QEX_WIDE_INLINE unsigned MaskOf(__m256i hits) { return static_cast<unsigned>(_mm256_movemask_epi8(hits)); }

// Asks for the cache line a page ahead of at, for a scan that reads on from at: the processor
// reads ahead by itself only up to the edge of a page (4 KB), and a mapped file's pages lie
// apart. A scan from the page cache runs about 10-30 % faster so.
QEX_WIDE_INLINE void ReadAhead(const char* at) { _mm_prefetch(at + 4096, _MM_HINT_T0); }

} // namespace qex
