/*
 * Raises the errors behind the inline checks and takes checked square roots.
 */
#include "model/checked_math.h"

#include <cmath>

namespace qex {

void RaiseNotFinite(Extended r) { throw Error(std::isnan(r) ? kInvalidOperation : kOverflow); }

void RaiseDivisionByZero(Extended dividend) {
    throw Error(dividend == 0 || dividend != dividend ? kInvalidOperation : kDivisionByZero);
}

Extended CheckedSqrt(Extended a) {
    // Written negated so that a NaN raises too.
    if (!(a >= 0)) throw Error(kInvalidOperation);
    return Finite(std::sqrt(a));
}

} // namespace qex
