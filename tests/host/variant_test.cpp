// Variant coercion by the automation rules, and the text forms of numbers and dates.

#include "host/variant.h"

#include <gtest/gtest.h>

#include <limits>

#include "host/surface.h"
#include "tests/host/printers.h"

namespace host {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Goes through the PrintTo overload for Variant, so a trace shows the type and value instead of
// raw bytes.
std::string describe(const Variant& v) { return testing::PrintToString(v); }

// One conversion and what it must give. Rows that expect a failure leave out as {}, which is not
// looked at.
struct ChangeCase {
    Variant in;
    VarType to;
    Status status;
    Variant out;  // checked when status is Ok
};

void expectChanges(std::initializer_list<ChangeCase> cases)
{
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(describe(c.in) + " -> " + std::string(varTypeName(c.to)));
        // A text that no row converts to. A conversion that fails must leave it in place, so one
        // that clears or partly writes its output before finding the error is caught.
        Variant marker(u"untouched");
        Variant out = marker;
        EXPECT_EQ(changeType(c.in, c.to, out), c.status);
        if (c.status == Status::Ok) {
            EXPECT_EQ(out, c.out);
        } else {
            EXPECT_EQ(out, marker) << "output changed on failure";
        }
    }
}

TEST(ChangeType, NumbersToNumbersWithOverflow)
{
    // Fractions round half to even before the range check: 2.5 gives 2, 3.5 gives 4, and 32767.5
    // becomes 32768, too large for an Integer. The Date 45366.5 becomes 45366 by the same rule,
    // not because its time is cut off. Converting to a Date checks the calendar range, so 3e6,
    // past the last day 2958465, overflows.
    expectChanges({
        {Integer{-5}, VarType::I4, Status::Ok, Long{-5}},
        {Integer{7}, VarType::R8, Status::Ok, Double{7}},
        {Long{70000}, VarType::I2, Status::Overflow, {}},
        {Long{-32768}, VarType::I2, Status::Ok, Integer{-32768}},
        {Long{-32769}, VarType::I2, Status::Overflow, {}},
        {Double{2.5}, VarType::I2, Status::Ok, Integer{2}},
        {Double{3.5}, VarType::I4, Status::Ok, Long{4}},
        {Double{32767.5}, VarType::I2, Status::Overflow, {}},
        {Double{2147483647.5}, VarType::I4, Status::Overflow, {}},
        {Single{-2.5f}, VarType::I2, Status::Ok, Integer{-2}},
        {Double{1e39}, VarType::R4, Status::Overflow, {}},
        {Double{0.1}, VarType::R4, Status::Ok, Single{0.1f}},
        {Double{kNaN}, VarType::I4, Status::Overflow, {}},
        {Double{kNaN}, VarType::R4, Status::Overflow, {}},
        {Double{0.75}, VarType::Date, Status::Ok, Date{0.75}},
        {Double{3e6}, VarType::Date, Status::Overflow, {}},
        {Date{45366.5}, VarType::R8, Status::Ok, Double{45366.5}},
        {Date{45366.5}, VarType::I4, Status::Ok, Long{45366}},
    });
}

TEST(ChangeType, BooleanTrueIsMinusOne)
{
    // True becomes -1 as a number, yet a number becomes True whenever it is not zero: -0.25
    // counts, so it must not be rounded to an integer first. Text may be the words true or false
    // in either case with blanks around them, or a number; "yes" is neither and is a TypeMismatch.
    expectChanges({
        {Boolean::True, VarType::I2, Status::Ok, Integer{-1}},
        {Boolean::True, VarType::R8, Status::Ok, Double{-1}},
        {Boolean::False, VarType::I4, Status::Ok, Long{0}},
        {Integer{5}, VarType::Bool, Status::Ok, Boolean::True},
        {Double{0.0}, VarType::Bool, Status::Ok, Boolean::False},
        {Double{-0.25}, VarType::Bool, Status::Ok, Boolean::True},
        {Boolean::True, VarType::BStr, Status::Ok, String(u"True")},
        {Boolean::False, VarType::BStr, Status::Ok, String(u"False")},
        {String(u" true "), VarType::Bool, Status::Ok, Boolean::True},
        {String(u"FALSE"), VarType::Bool, Status::Ok, Boolean::False},
        {String(u"-1"), VarType::Bool, Status::Ok, Boolean::True},
        {String(u"0"), VarType::Bool, Status::Ok, Boolean::False},
        {String(u"yes"), VarType::Bool, Status::TypeMismatch, {}},
    });
}

TEST(ChangeType, TextToNumbers)
{
    // Two kinds of failure are kept apart: text that does not read as a number is a TypeMismatch,
    // while a well-formed number too large for the target is an Overflow, as with "70000" for an
    // Integer or "1e400" for a Double. Blanks around the number and one sign are accepted. The
    // whole text must be used, so "12abc" fails, and the words inf and nan do not count as
    // numbers.
    expectChanges({
        {String(u"12"), VarType::I2, Status::Ok, Integer{12}},
        {String(u" -7 "), VarType::I4, Status::Ok, Long{-7}},
        {String(u"+3"), VarType::I4, Status::Ok, Long{3}},
        {String(u"2.5"), VarType::I2, Status::Ok, Integer{2}},
        {String(u"1.5e3"), VarType::R8, Status::Ok, Double{1500}},
        {String(u"0.1"), VarType::R4, Status::Ok, Single{0.1f}},
        {String(u"70000"), VarType::I2, Status::Overflow, {}},
        {String(u"1e400"), VarType::R8, Status::Overflow, {}},
        {String(u"abc"), VarType::I2, Status::TypeMismatch, {}},
        {String(u"12abc"), VarType::I4, Status::TypeMismatch, {}},
        {String(u""), VarType::R8, Status::TypeMismatch, {}},
        {String(u"   "), VarType::R8, Status::TypeMismatch, {}},
        {String(u"+"), VarType::R8, Status::TypeMismatch, {}},
        {String(u"+-5"), VarType::R8, Status::TypeMismatch, {}},
        {String(u"--5"), VarType::R8, Status::TypeMismatch, {}},
        {String(u"inf"), VarType::R8, Status::TypeMismatch, {}},
        {String(u"nan"), VarType::R8, Status::TypeMismatch, {}},
        {String(u"1,5"), VarType::R8, Status::TypeMismatch, {}},
        {String(u"5°"), VarType::R8, Status::TypeMismatch, {}},
    });
}

TEST(ChangeType, NumbersToText)
{
    // A Double prints with at most 15 significant digits, which hides binary noise: 0.1 + 0.2 is
    // stored as 0.30000000000000004 but prints 0.3. A Single gets 7 digits, so 1349.9652 prints
    // 1349.965. Negative zero loses its sign, and 1e20 switches to the exponent form.
    expectChanges({
        {Integer{-1}, VarType::BStr, Status::Ok, String(u"-1")},
        {Long{70000}, VarType::BStr, Status::Ok, String(u"70000")},
        {Double{2.5}, VarType::BStr, Status::Ok, String(u"2.5")},
        {Double{-0.5}, VarType::BStr, Status::Ok, String(u"-0.5")},
        {Double{-0.0}, VarType::BStr, Status::Ok, String(u"0")},
        {Double{0.1 + 0.2}, VarType::BStr, Status::Ok, String(u"0.3")},
        {Double{1.0 / 3}, VarType::BStr, Status::Ok, String(u"0.333333333333333")},
        {Double{1e20}, VarType::BStr, Status::Ok, String(u"1E+20")},
        {Single{1349.9652f}, VarType::BStr, Status::Ok, String(u"1349.965")},
    });
}

TEST(ChangeType, TextAndDates)
{
    // Text is accepted as a date, a time, both, or a plain number of days. That is why "5000000"
    // is an Overflow, a readable number past the last day, while "24:00:00" is a TypeMismatch.
    // 06:00 on 29 December 1899 is -1 - 6 / 24 = -1.25. In the other direction a midnight time is
    // left out, so Date 0 prints just its date, and values out of range fail instead of giving
    // empty text.
    expectChanges({
        {String(u"2:30:15"), VarType::Date, Status::Ok, Date{(2 * 3600 + 30 * 60 + 15) / 86400.0}},
        {String(u"18:00"), VarType::Date, Status::Ok, Date{0.75}},
        {String(u"0:00:00"), VarType::Date, Status::Ok, Date{0}},
        {String(u"23:59:59"), VarType::Date, Status::Ok, Date{86399 / 86400.0}},
        {String(u"2024-03-15"), VarType::Date, Status::Ok, Date{45366}},
        {String(u"2024-03-15 12:00:00"), VarType::Date, Status::Ok, Date{45366.5}},
        {String(u"2024-03-15T06:00"), VarType::Date, Status::Ok, Date{45366.25}},
        {String(u"1899-12-30"), VarType::Date, Status::Ok, Date{0}},
        {String(u"1899-12-29 06:00"), VarType::Date, Status::Ok, Date{-1.25}},
        {String(u"2024-02-29"), VarType::Date, Status::Ok, Date{45351}},
        {String(u"0.75"), VarType::Date, Status::Ok, Date{0.75}},  // a number of days
        {String(u"-1:30:0"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"24:00:00"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"12:60"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"12:30:60"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"12:"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"1:2:3:4"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"2023-02-29"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"2024-13-01"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"2024-03-15 25:00"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"2024-03-15x"), VarType::Date, Status::TypeMismatch, {}},
        {String(u"noon"), VarType::Date, Status::TypeMismatch, {}},
        {String(u""), VarType::Date, Status::TypeMismatch, {}},
        {String(u"5000000"), VarType::Date, Status::Overflow, {}},
        {String(u"15/03/2024 12:00:00"), VarType::Date, Status::Ok, Date{45366.5}},  // as Dates print
        {String(u"12:30:15.5"), VarType::Date, Status::Ok, Date{(12 * 3600 + 30 * 60 + 15.5) / 86400.0}},
        {Double{-657434.5}, VarType::Date, Status::Ok, Date{-657434.5}},  // 1 January 100, noon
        {Double{-657435.5}, VarType::Date, Status::Overflow, {}},
        // A Date prints as the host's date text; with no host, the fixed short date and long time.
        {Date{0.75}, VarType::BStr, Status::Ok, String(u"30/12/1899 18:00:00")},
        {Date{0}, VarType::BStr, Status::Ok, String(u"30/12/1899")},
        {Date{45366}, VarType::BStr, Status::Ok, String(u"15/03/2024")},
        {Date{45366.5}, VarType::BStr, Status::Ok, String(u"15/03/2024 12:00:00")},
        {Date{-1.25}, VarType::BStr, Status::Ok, String(u"29/12/1899 06:00:00")},
        {Date{45366.99999999}, VarType::BStr, Status::Ok, String(u"16/03/2024")},
        {Date{kNaN}, VarType::BStr, Status::Overflow, {}},
        {Date{1e300}, VarType::BStr, Status::Overflow, {}},
        {Date{-657435.0}, VarType::BStr, Status::Overflow, {}},
    });
}

TEST(ChangeType, DateTextReadsBack)
{
    // The values fall on whole seconds because the text carries no finer time; 45366.25, for
    // example, is 06:00. -1.75 covers the days before day 0, where the fraction runs the other
    // way, and the two large values lie on the last and first days of the range.
    for (double days : {0.0, 0.5, 1.0, 45366.25, 2958465.5, -657434.0, -1.75}) {
        SCOPED_TRACE(days);
        Variant text, back;
        ASSERT_EQ(changeType(Date{days}, VarType::BStr, text), Status::Ok);
        ASSERT_EQ(changeType(text, VarType::Date, back), Status::Ok) << toUtf8(text.bstr());
        // The tolerance, 1e-9 of a day, is under a tenth of a millisecond, so an error of one
        // second would be noticed.
        EXPECT_NEAR(back.date().days, days, 1e-9);
    }
}

// The rule a host sets decides how a Date prints; the range is checked before it is asked.
TEST(ChangeType, ADateTurnsIntoTheHostsDateText)
{
    // The rule outlives this test unless it is reset, and would change how later tests print a
    // Date. The destructor resets it however the test is left.
    struct RestoreTheFixedForm {
        ~RestoreTheFixedForm() { setDateTextRule(nullptr); }
    } restore;
    // A static local can be used without being captured, which keeps the lambda below free of
    // captures and so convertible to a plain function pointer.
    static int asked = 0;
    setDateTextRule([](Date date, String& text) {
        ++asked;
        // Day 1 plays a host that cannot format the date. Its status must reach the caller of
        // changeType unchanged, with the output left alone.
        if (date.days == 1) return Status::InvalidArgument;
        text = u"day " + numberToText(date.days, VarType::R8);
        return Status::Ok;
    });
    expectChanges({
        {Date{46374.25}, VarType::BStr, Status::Ok, String(u"day 46374.25")},
        {Date{1}, VarType::BStr, Status::InvalidArgument, {}},
        {Date{-657435.0}, VarType::BStr, Status::Overflow, {}},
        {Date{kNaN}, VarType::BStr, Status::Overflow, {}},
    });
    // The rule is asked for 46374.25 and for day 1. The out-of-range date and NaN are stopped by
    // the range check before it, so they do not count.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(toString(Variant(Date{2})), u"day 2");
    // A null rule brings back the fixed form, and the same Date then prints as 01/01/1900 instead
    // of "day 2".
    setDateTextRule(nullptr);
    EXPECT_EQ(toString(Variant(Date{2})), u"01/01/1900");
}

TEST(ChangeType, EmptyAndObjects)
{
    auto font = std::make_shared<Font>();
    // An empty Variant turns into the zero of the requested type: 0, False, empty text, day 0 or a
    // null object. An object converts to an object and nothing else, even to Boolean, and numbers
    // and text do not turn into objects. The font row expects the same font back.
    expectChanges({
        {Variant(), VarType::I2, Status::Ok, Integer{0}},
        {Variant(), VarType::R8, Status::Ok, Double{0}},
        {Variant(), VarType::Bool, Status::Ok, Boolean::False},
        {Variant(), VarType::BStr, Status::Ok, String()},
        {Variant(), VarType::Date, Status::Ok, Date{0}},
        {Variant(), VarType::Dispatch, Status::Ok, ObjectRef()},
        {ObjectRef(font), VarType::Dispatch, Status::Ok, ObjectRef(font)},
        {ObjectRef(font), VarType::I4, Status::TypeMismatch, {}},
        {ObjectRef(font), VarType::BStr, Status::TypeMismatch, {}},
        {ObjectRef(font), VarType::Bool, Status::TypeMismatch, {}},
        {Long{1}, VarType::Dispatch, Status::TypeMismatch, {}},
        {String(u"x"), VarType::Dispatch, Status::TypeMismatch, {}},
    });
}

TEST(ChangeType, ThrowingFormsCarryTheStatus)
{
    EXPECT_EQ(toInteger(Variant(String(u"42"))), 42);
    EXPECT_EQ(toString(Variant(Integer{-3})), u"-3");
    try {
        // 40000 is a valid Long but exceeds 32767. The exception is caught by hand because its
        // status is checked as well as its type; ADD_FAILURE is reached if nothing is thrown.
        toInteger(Variant(Long{40000}));
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.status(), Status::Overflow);
    }
}

TEST(ChangeType, ColoursTravelAsLongAndReadBackFromTheirUnsignedValue)
{
    // The last value is not a valid colour by isValidColor, yet it has to survive the trip: the
    // conversion carries the bits and does not judge them.
    constexpr Color kCases[] = {{0}, {0x00FFFFFF}, {0x80000005}, {0x8000000F}, {0xFFFFFFFF}};
    for (Color c : kCases) {
        SCOPED_TRACE(c.value);
        // The unsigned 32-bit value is carried in a signed Long, so colours with the top bit set
        // become negative: 0x80000005 travels as -2147483643.
        Variant v(c);
        EXPECT_EQ(v.type(), VarType::I4);
        EXPECT_EQ(toColor(v), c);
        // The same colour may also arrive as its unsigned value, in a Double or as text.
        // 0xFFFFFFFF is then 4294967295, too large for a Long, so toColor has to accept more than
        // the Long range.
        EXPECT_EQ(toColor(Variant(Double{static_cast<double>(c.value)})), c);
        EXPECT_EQ(toColor(Variant(fromUtf8(std::to_string(c.value)))), c);
    }
    // 4294967296 is one above the largest unsigned value and -2147483649 one below the smallest
    // Long; between them lie both ways of writing a colour.
    EXPECT_THROW(toColor(Variant(Double{4294967296.0})), Failure);
    EXPECT_THROW(toColor(Variant(Double{-2147483649.0})), Failure);
}

TEST(NumberText, CompareAcrossNumericTypes)
{
    double a = 0, b = 0;
    // An Integer and a Long are compared through a common double, so the type that holds 255 makes
    // no difference.
    ASSERT_TRUE(numericValue(Integer{255}, a));
    ASSERT_TRUE(numericValue(Long{255}, b));
    EXPECT_EQ(a, b);
    ASSERT_TRUE(numericValue(Boolean::True, a));
    EXPECT_EQ(a, -1);
    // Unlike changeType, numericValue does not coerce: the text "255" and an empty Variant are
    // refused, though changeType would give 255 and 0.
    EXPECT_FALSE(numericValue(String(u"255"), a));
    EXPECT_FALSE(numericValue(Variant(), a));
}

TEST(NumberText, PrintGivesASignBlankAndATrailingBlank)
{
    // The leading blank stands where a minus sign would be, so zero and positive numbers get it
    // and negative ones do not: 1 gives " 1 " and -30 gives "-30 ". The blank at the end is added
    // in both cases.
    constexpr std::pair<double, std::u16string_view> kCases[] = {
        {1, u" 1 "}, {-2.5, u"-2.5 "}, {0, u" 0 "}, {12.75, u" 12.75 "}, {-30, u"-30 "},
    };
    for (auto [number, text] : kCases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(printText(number), text);
    }
}

}  // namespace
}  // namespace host
