// Extended arithmetic that raises instead of producing an infinity or a NaN.
#pragma once

#include "model/extended.h"

namespace qex {

Extended CheckedAdd(Extended a, Extended b);
Extended CheckedSub(Extended a, Extended b);
Extended CheckedMul(Extended a, Extended b);
// Raises kDivisionByZero for x/0 with x != 0 and kInvalidOperation for 0/0.
Extended CheckedDiv(Extended a, Extended b);
// Raises kInvalidOperation for a negative argument.
Extended CheckedSqrt(Extended a);

} // namespace qex
