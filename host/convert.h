#pragma once
// Checked numeric conversions and arithmetic with the automation rules. Each throws
// host::Failure with the overflow (or division-by-zero) status instead of wrapping.

#include <cmath>
#include <limits>

#include "host/export.h"
#include "host/types.h"

namespace host {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Overflow outside the type's range, and for NaN or infinity.
CTL_RT_EXPORT Integer toInteger(double value);
CTL_RT_EXPORT Long toLong(double value);

// "Int": rounds down, also for negatives (Int(-0.5) = -1); Overflow for NaN or infinity.
CTL_RT_EXPORT double intFloor(double value);

// The whole part with the fraction dropped (towards zero), as an Integer; Overflow when it
// does not fit.
CTL_RT_EXPORT Integer truncToInteger(double value);

CTL_RT_EXPORT Integer addInteger(Integer a, Integer b);
CTL_RT_EXPORT Integer subInteger(Integer a, Integer b);
CTL_RT_EXPORT Long addLong(Long a, Long b);
CTL_RT_EXPORT Long mulLong(Long a, Long b);

// Floating-point division with the automation faults: a non-zero number by zero fails with
// DivisionByZero, zero by zero with Overflow; an infinite or NaN result with Overflow.
CTL_RT_EXPORT double divide(double numerator, double divisor);

// Throws host::Failure with the overflow status.
[[noreturn]] CTL_RT_EXPORT void throwOverflow();

// Overflow when value is infinite or NaN, otherwise value. Inline: every coordinate a
// control hands to its host passes through here.
inline double checkFinite(double value)
{
    if (!std::isfinite(value)) throwOverflow();
    return value;
}

// Single precision as handed to a host; Overflow when the value does not fit a float.
inline Single toSingle(double value)
{
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) throwOverflow();  // NaN too
    return static_cast<Single>(value);
}

}  // namespace host
