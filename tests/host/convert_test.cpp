// Checked numeric conversions and arithmetic: rounding, range limits and the faults.

#include "host/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "host/status.h"
#include "tests/host/printers.h"

namespace host {
namespace {

// NaN compares unequal to everything, itself included, so the tests that use it look at the status
// and not at a returned value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Runs fn and returns the status it failed with, or Ok.
Status statusOf(const std::function<void()>& fn)
{
    // Just Failure is caught. An exception of another type goes on to GoogleTest and fails the
    // test instead of passing for a status.
    try {
        fn();
        return Status::Ok;
    } catch (const Failure& failure) {
        return failure.status();
    }
}

// The expected value is a long so that the 16-bit and the 32-bit tables can share this type.
struct RoundCase {
    double in;
    std::optional<long> out;  // nullopt: Overflow
};

// Rounding comes first and the range check second. 32767.5 lies between 32767 and 32768, goes to
// the even 32768 and overflows, but -32768.5 goes to the even -32768 and still fits. -32768.6 is
// no tie, so it becomes -32769 and fails.
TEST(Convert, ToIntegerRoundsHalfToEvenWithinRange)
{
    constexpr RoundCase kCases[] = {
        {2.5, 2},          {3.5, 4},           {-2.5, -2},       {-3.5, -4},
        {0.5, 0},          {1.5, 2},           {-0.5, 0},        {2.4999, 2},
        {2.5001, 3},       {32767.4, 32767},   {32767.5, {}},    {32766.5, 32766},
        {-32768.4, -32768}, {-32768.5, -32768}, {-32769.5, {}},   {-32768.6, {}},
        {1e10, {}},        {kNaN, {}},         {kInf, {}},       {-kInf, {}},
    };
    for (const RoundCase& c : kCases) {
        SCOPED_TRACE(c.in);
        if (c.out) {
            EXPECT_EQ(toInteger(c.in), *c.out);
        } else {
            EXPECT_EQ(statusOf([&] { toInteger(c.in); }), Status::Overflow);
        }
    }
}

TEST(Convert, ToLongRoundsHalfToEvenWithinRange)
{
    constexpr RoundCase kCases[] = {
        {2.5, 2},
        {-2.5, -2},
        {70000.5, 70000},
        {2147483647.4, 2147483647},
        {2147483646.5, 2147483646},
        {2147483647.5, {}},
        {-2147483648.5, -2147483648L},
        {-2147483649.5, {}},
        {kNaN, {}},
        {kInf, {}},
    };
    for (const RoundCase& c : kCases) {
        SCOPED_TRACE(c.in);
        if (c.out) {
            EXPECT_EQ(toLong(c.in), *c.out);
        } else {
            EXPECT_EQ(statusOf([&] { toLong(c.in); }), Status::Overflow);
        }
    }
}

// The result stays a floating value, so 1e300 comes back unchanged with no integer range to break.
// NaN and minus infinity still fail. Rounding is downward, not towards zero: -2.1 gives -3.
TEST(Convert, IntRoundsDownAlsoForNegatives)
{
    constexpr std::pair<double, double> kCases[] = {
        {-0.5, -1}, {-2.0, -2}, {-2.1, -3}, {2.9, 2}, {0.0, 0}, {1e300, 1e300},
    };
    for (auto [in, out] : kCases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(intFloor(in), out);
    }
    EXPECT_EQ(statusOf([] { intFloor(kNaN); }), Status::Overflow);
    EXPECT_EQ(statusOf([] { intFloor(-kInf); }), Status::Overflow);
}

// The fraction is dropped before the range is checked, so 32767.9 is accepted as 32767. Under the
// rounding of toInteger the same number would become 32768 and overflow.
TEST(Convert, TruncDropsTheFractionTowardsZero)
{
    EXPECT_EQ(truncToInteger(-2.7), -2);
    EXPECT_EQ(truncToInteger(32767.9), 32767);
    EXPECT_EQ(truncToInteger(-32768.9), -32768);
    EXPECT_EQ(statusOf([] { truncToInteger(32768.0); }), Status::Overflow);
    EXPECT_EQ(statusOf([] { truncToInteger(kNaN); }), Status::Overflow);
}

TEST(Convert, IntegerAndLongArithmeticFailsOutsideItsRange)
{
    // Wrapping the calls as functions that return long lets the Integer and Long operations share
    // one table, and delays each call until its row is checked.
    struct Case {
        const char* what;
        std::function<long()> op;
        std::optional<long> out;
    };
    // The rows sit on both sides of a limit. 65536 * 32768 is 2147483648, one more than a Long
    // holds, while its negative fits exactly. 46341 squared is 2147488281, just too large. The
    // minimum is written as -2147483647 - 1 because 2147483648 itself does not fit a 32-bit int.
    const Case kCases[] = {
        {"32766 + 1", [] { return addInteger(32766, 1); }, 32767},
        {"32767 + 1", [] { return addInteger(32767, 1); }, {}},
        {"-32768 + -1", [] { return addInteger(-32768, -1); }, {}},
        {"-32767 - 1", [] { return subInteger(-32767, 1); }, -32768},
        {"-32768 - 1", [] { return subInteger(-32768, 1); }, {}},
        {"0 - -32768", [] { return subInteger(0, -32768); }, {}},
        {"max + 1", [] { return addLong(2147483647, 1); }, {}},
        {"min + max", [] { return addLong(-2147483647 - 1, 2147483647); }, -1},
        {"65536 * 32768", [] { return mulLong(65536, 32768); }, {}},
        {"-65536 * 32768", [] { return mulLong(-65536, 32768); }, -2147483648L},
        {"46341 * 46341", [] { return mulLong(46341, 46341); }, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.out) {
            EXPECT_EQ(c.op(), *c.out);
        } else {
            EXPECT_EQ(statusOf([&] { c.op(); }), Status::Overflow);
        }
    }
}

TEST(Convert, DivideAndFloatingResultsFailAsAutomationDoes)
{
    struct Case {
        double numerator, divisor;
        Status status;
    };
    // A nonzero number over zero, negative zero included, is DivisionByZero, but 0 / 0 and NaN / 0
    // report Overflow. The zero divisor therefore has to be told apart by its numerator before the
    // general check for a finite result.
    constexpr Case kCases[] = {
        {6, 3, Status::Ok},
        {1, 0, Status::DivisionByZero},
        {-1, 0, Status::DivisionByZero},
        {1, -0.0, Status::DivisionByZero},
        {0, 0, Status::Overflow},
        {kNaN, 0, Status::Overflow},
        {1e308, 1e-308, Status::Overflow},  // infinite result
        {kInf, 1, Status::Overflow},
        {kNaN, 1, Status::Overflow},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.numerator << " / " << c.divisor);
        EXPECT_EQ(statusOf([&] { divide(c.numerator, c.divisor); }), c.status);
    }
    EXPECT_EQ(divide(6, 3), 2);
    // A finite value passes through unchanged, so the check can wrap an expression.
    EXPECT_EQ(checkFinite(-1.5), -1.5);
    EXPECT_EQ(statusOf([] { checkFinite(kInf); }), Status::Overflow);
}

// Too small and too large are treated differently: 1e-50 quietly becomes 0, while 1e39 lies beyond
// the largest float, about 3.4e38, and fails instead of turning into infinity.
TEST(Convert, ToSingleKeepsFloatRange)
{
    EXPECT_EQ(toSingle(1.5), 1.5f);
    EXPECT_EQ(toSingle(1e-50), 0.0f);
    EXPECT_EQ(toSingle(-3.0e38), -3.0e38f);
    EXPECT_EQ(statusOf([] { toSingle(1e39); }), Status::Overflow);
    EXPECT_EQ(statusOf([] { toSingle(-1e39); }), Status::Overflow);
    EXPECT_EQ(statusOf([] { toSingle(kNaN); }), Status::Overflow);
}

}  // namespace
}  // namespace host
