#include "model/checked_math.h"

#include <cmath>

namespace qex {
namespace {

Extended Finite(Extended r) {
    if (std::isnan(r)) throw Error(kInvalidOperation);
    if (std::isinf(r)) throw Error(kOverflow);
    return r;
}

} // namespace

Extended CheckedAdd(Extended a, Extended b) { return Finite(a + b); }
Extended CheckedSub(Extended a, Extended b) { return Finite(a - b); }
Extended CheckedMul(Extended a, Extended b) { return Finite(a * b); }

Extended CheckedDiv(Extended a, Extended b) {
    if (b == 0) throw Error(a == 0 || std::isnan(a) ? kInvalidOperation : kDivisionByZero);
    return Finite(a / b);
}

Extended CheckedSqrt(Extended a) {
    if (a < 0 || std::isnan(a)) throw Error(kInvalidOperation);
    return Finite(std::sqrt(a));
}

} // namespace qex
