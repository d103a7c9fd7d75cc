/*
 * Converts doubles to Integer and Long and does checked arithmetic, throwing Failure with a Status
 * where a result does not fit. Doubles are made whole before the range check; integer results are
 * formed in long long, then narrowed.
 */
#include "host/convert.h"

#include <cmath>
#include <limits>

#include "host/status.h"

namespace host {
namespace {

template <typename Int>
Int roundHalfEven(double value)
{
    // NaN compares false with both limits, so the range check below would let it through to the
    // cast.
    if (!std::isfinite(value)) throw Failure(Status::Overflow);
    double rounded = std::nearbyint(value);  // the default rounding mode is half to even
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        throw Failure(Status::Overflow);
    return static_cast<Int>(rounded);
}

template <typename Int>
Int checkedResult(long long value)
{
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        throw Failure(Status::Overflow);
    return static_cast<Int>(value);
}

}  // namespace

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 32767.5 becomes 32768 and
// overflows.
Integer toInteger(double value) { return roundHalfEven<Integer>(value); }
Long toLong(double value) { return roundHalfEven<Long>(value); }

double intFloor(double value) { return checkFinite(std::floor(value)); }

Integer truncToInteger(double value)
{
    if (!std::isfinite(value)) throw Failure(Status::Overflow);
    // Dropping the fraction first lets 32767.9 pass as 32767.
    double whole = std::trunc(value);
    if (whole < std::numeric_limits<Integer>::min() || whole > std::numeric_limits<Integer>::max())
        throw Failure(Status::Overflow);
    return static_cast<Integer>(whole);
}

Integer addInteger(Integer a, Integer b) { return checkedResult<Integer>(1LL * a + b); }
Integer subInteger(Integer a, Integer b) { return checkedResult<Integer>(1LL * a - b); }
Long addLong(Long a, Long b) { return checkedResult<Long>(1LL * a + b); }
// 1LL widens before multiplying, so the product cannot overflow before it is checked.
Long mulLong(Long a, Long b) { return checkedResult<Long>(1LL * a * b); }

double divide(double numerator, double divisor)
{
    if (divisor == 0) {
        // 0/0 reports Overflow; 1/0 reports DivisionByZero.
        if (numerator == 0 || std::isnan(numerator)) throw Failure(Status::Overflow);
        throw Failure(Status::DivisionByZero);
    }
    return checkFinite(numerator / divisor);
}

void throwOverflow() { throw Failure(Status::Overflow); }

}  // namespace host
