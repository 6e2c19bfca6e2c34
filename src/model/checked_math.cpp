#include "model/checked_math.h"

#include <cmath>

namespace qex {

void RaiseNotFinite(Extended r) { throw Error(std::isnan(r) ? kInvalidOperation : kOverflow); }

Extended CheckedDiv(Extended a, Extended b) {
    if (b == 0) throw Error(a == 0 || a != a ? kInvalidOperation : kDivisionByZero);
    return Finite(a / b);
}

Extended CheckedSqrt(Extended a) {
    if (!(a >= 0)) throw Error(kInvalidOperation);
    return Finite(std::sqrt(a));
}

} // namespace qex
