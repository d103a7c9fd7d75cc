// The compass's small building blocks: degrees to radians, the angle caption, the pause.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "compass/caption.h"
#include "compass/pause.h"
#include "compass/radianti.h"
#include "host/status.h"

namespace {

// The double nearest to 3.1415, by its bit pattern.
const double kP = std::bit_cast<double>(std::uint64_t{0x400921CAC083126F});

TEST(Radianti, TakesPiAs3Point1415)
{
    // Exact equality fixes the order of the arithmetic: the factor 3.1415 / 180 is formed first
    // and then multiplied, since 90 * 3.1415 / 180 could round differently in the last bit.
    EXPECT_EQ(sorvent::Radianti(90), 90 * (kP / 180));
    EXPECT_NE(sorvent::Radianti(90), 3.14159265358979323846 / 2);
    // Compared within a few units in the last place, because multiplying the rounded factor back
    // up need not give exactly 3.1415.
    EXPECT_DOUBLE_EQ(sorvent::Radianti(180), 3.1415);
    EXPECT_DOUBLE_EQ(sorvent::Radianti(360), 6.283);
    EXPECT_EQ(sorvent::Radianti(0), 0.0);
    EXPECT_EQ(sorvent::Radianti(-30), -30 * (kP / 180));
}

TEST(AngleCaption, RightAlignsThreeDigitsThenTheDegreeSign)
{
    struct Case {
        short degrees;
        const char16_t* caption;
    };
    constexpr Case kCases[] = {
        {0, u"  0\u00B0"}, {9, u"  9\u00B0"},   {10, u" 10\u00B0"},
        {45, u" 45\u00B0"}, {99, u" 99\u00B0"}, {100, u"100\u00B0"}, {999, u"999\u00B0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(sorvent::angleCaption(c.degrees), c.caption);
    }
}

TEST(AngleCaption, FailsFromFourDigitsOn)
{
    // The smallest value past three digits and the largest a 16-bit short can hold.
    for (short degrees : {short{1000}, short{32767}}) {
        SCOPED_TRACE(degrees);
        try {
            sorvent::angleCaption(degrees);
            FAIL() << "no failure";
        } catch (const host::Failure& failure) {
            EXPECT_EQ(failure.status(), host::Status::InvalidArgument);
        }
    }
}

TEST(CountOut, CountsLimitPlusOneAndNothingBelowZero)
{
    struct Case {
        int limit;
        int iterations;
    };
    // The count runs from 0 to the limit inclusive, so 0 gives 1 and 10000 gives 10001, while a
    // negative limit gives none. The product -2147480000 still fits a 32-bit int.
    constexpr Case kCases[] = {{-214748 * 10000, 0}, {-1, 0}, {0, 1}, {1, 2}, {10000, 10001}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(sorvent::countOut(c.limit), c.iterations);
    }
}

// The count in slices gives the same iterations, asks the host between slices only, and
// a failing answer ends it with that status.
TEST(CountOut, InSlicesCountsTheSameAndEndsWhenTheHostSaysSo)
{
    const int slice = sorvent::kCountSlice;
    struct Case {
        int limit;
        int iterations;
        int asked;
    };
    // The host is asked only when more counting remains: a limit of slice - 1 fills one slice
    // exactly and asks nothing, while 3 * slice + 5 leaves 6 iterations after three slices and
    // asks three times. The 10000 row needs a slice above 10000.
    const Case kCases[] = {{-1, 0, 0}, {0, 1, 0}, {10000, 10001, 0}, {slice - 1, slice, 0},
                           {slice, slice + 1, 1}, {3 * slice + 5, 3 * slice + 6, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.limit);
        int asked = 0;
        EXPECT_EQ(sorvent::countOut(c.limit, [&] { ++asked; return host::Status::Ok; }), c.iterations);
        EXPECT_EQ(asked, c.asked);
    }
    int asked = 0;
    try {
        // The first two answers are Ok and the third fails, so the count ends after three slices,
        // short of its limit.
        sorvent::countOut(214000 * 10000, [&] { return ++asked < 3 ? host::Status::Ok : host::Status::Unexpected; });
        FAIL() << "the count went on";
    } catch (const host::Failure& failure) {
        EXPECT_EQ(failure.status(), host::Status::Unexpected);
    }
    EXPECT_EQ(asked, 3);
}

}  // namespace
