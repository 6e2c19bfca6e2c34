// Whether this processor runs the byte scans that look at 32 places at a time (AVX2); the
// others look at 16 (SSE2, which every x86-64 processor has). The program is built for plain
// x86-64: only functions marked QEX_WIDE use the wider instructions, and only once asked.
#pragma once

#define QEX_WIDE __attribute__((target("avx2")))
#define QEX_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace qex {

inline bool HasWideScan() { return __builtin_cpu_supports("avx2"); }

} // namespace qex
