// Extended arithmetic that raises instead of producing an infinity or a NaN.
#pragma once

#include "model/extended.h"

namespace qex {

// Raises kInvalidOperation for a NaN, kOverflow for an infinity.
[[noreturn]] void RaiseNotFinite(Extended r);

// x - x is 0 exactly for every finite x and NaN otherwise: one subtraction instead of a
// classification of the 80-bit value, on the hot paths of the parse and the redraw.
inline Extended Finite(Extended r) {
    if (r - r != 0 || r != r) RaiseNotFinite(r);
    return r;
}

inline bool IsFinite(Extended r) { return r - r == 0; }

inline Extended CheckedAdd(Extended a, Extended b) { return Finite(a + b); }
inline Extended CheckedSub(Extended a, Extended b) { return Finite(a - b); }
inline Extended CheckedMul(Extended a, Extended b) { return Finite(a * b); }

[[noreturn]] void RaiseDivisionByZero(Extended dividend);

// Raises kDivisionByZero for x/0 with x != 0 and kInvalidOperation for 0/0.
inline Extended CheckedDiv(Extended a, Extended b) {
    if (b == 0) RaiseDivisionByZero(a);
    return Finite(a / b);
}
// Raises kInvalidOperation for a negative argument.
Extended CheckedSqrt(Extended a);

} // namespace qex
