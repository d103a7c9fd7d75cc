// Calling a control's members by name through rt's client helper, as containers do: the
// lookup, the choice of put or put-by-reference, which calls write arguments back, and the
// status text of messages.

#include <gtest/gtest.h>

#include "runtime/client.h"
#include "tests/runtime/gauge_fixture.h"

namespace testing_support {
namespace {

using host::Status;
using host::Variant;
using rt::InvokeKind;

// Results are preloaded with this text, so a call that writes to its result when it should not
// shows up as a difference.
const Variant kMarker(host::String(u"marker"));

// The put spells the name in lower case and the get in upper case, so the value 7 comes back only
// if both spellings reach the same property.
TEST_F(GaugeTest, ByNameInAnyCase)
{
    ASSERT_EQ(rt::put(*dispatch, u"level", Variant(host::Integer{7})), Status::Ok);
    Variant value;
    ASSERT_EQ(rt::get(*dispatch, u"LEVEL", value), Status::Ok);
    EXPECT_EQ(value, Variant(host::Integer{7}));
    // Scale multiplies its two arguments, so 2.0 and 1.5 give the result 3.0.
    Variant args[] = {Variant(2.0), Variant(1.5)};
    Variant result;
    ASSERT_EQ(rt::call(*dispatch, u"Scale", args, &result), Status::Ok);
    EXPECT_EQ(result, Variant(3.0));
}

// A failing call leaves the result as it was.
TEST_F(GaugeTest, FailuresByNameLeaveTheResult)
{
    struct Row {
        const char* what;
        std::function<Status(Variant& result)> run;
        Status status;
    };
    // Each lambda passes its status straight back, and the put rows ignore the result because a
    // put has none. Limit has a name but no getter, so the lookup succeeds and the call itself
    // answers MemberNotFound. Level is a 16-bit Integer with a top value of 32767, so 40000
    // overflows.
    const Row rows[] = {
        {"get of an unknown name", [&](Variant& r) { return rt::get(*dispatch, u"Nope", r); }, Status::UnknownName},
        {"call of an unknown name", [&](Variant& r) { return rt::call(*dispatch, u"Nope", {}, &r); }, Status::UnknownName},
        {"put of an unknown name", [&](Variant&) { return rt::put(*dispatch, u"Nope", Variant(1.0)); }, Status::UnknownName},
        {"get of a put-only property", [&](Variant& r) { return rt::get(*dispatch, u"Limit", r); }, Status::MemberNotFound},
        {"call with too few arguments", [&](Variant& r) { return rt::call(*dispatch, u"Scale", {}, &r); }, Status::BadParamCount},
        {"call that fails inside", [&](Variant& r) { return rt::call(*dispatch, u"Fail", {}, &r); }, Status::Overflow},
        {"put that does not fit", [&](Variant&) { return rt::put(*dispatch, u"Level", Variant(host::Long{40000})); }, Status::Overflow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh marker for each row keeps one row's stray write from spoiling the next.
        Variant result = kMarker;
        EXPECT_EQ(row.run(result), row.status);
        EXPECT_EQ(result, kMarker);
    }
}

// By-reference arguments come back after a call by name or by id.
TEST_F(GaugeTest, CallsWriteByReferenceArgumentsBack)
{
    Variant args[] = {Variant(1.0), Variant(2.0)};
    ASSERT_EQ(rt::call(*dispatch, u"Swap", args), Status::Ok);
    EXPECT_EQ(args[0], Variant(2.0));
    // The second call uses the id directly and runs on the already swapped pair: 1, 2 becomes 2, 1
    // by name and then 1, 2 again by id. The second check would fail if either call did not write
    // back.
    host::DispId swap = 0;
    ASSERT_EQ(dispatch->idOfName(u"Swap", swap), Status::Ok);
    ASSERT_EQ(rt::call(*dispatch, swap, args), Status::Ok);
    EXPECT_EQ(args[0], Variant(1.0));
}

// An object written to an object property goes by reference: the control holds the very
// object written.
TEST_F(GaugeTest, ObjectsArePutByReference)
{
    const rt::Member* font = rt::findMember(*dispatch, u"Font");
    const rt::Member* caption = rt::findMember(*dispatch, u"Caption");
    ASSERT_TRUE(font && caption);
    auto object = host::Font::make(u"Arial", 9);
    const Variant fontValue{host::ObjectRef(object)};
    struct Row {
        const char* what;
        const rt::Member* member;
        Variant value;
        InvokeKind kind;
    };
    // PutRef is chosen only when the member is an object property and the value holds an object.
    // An empty value for Font, or an object for the text property Caption, stays a plain Put, and
    // so does a put where no member description was found.
    const Row rows[] = {
        {"font object to Font", font, fontValue, InvokeKind::PutRef},
        {"empty to Font", font, Variant(), InvokeKind::Put},
        {"text to Caption", caption, Variant(u"x"), InvokeKind::Put},
        {"font object to Caption", caption, fontValue, InvokeKind::Put},
        {"font object to no member", nullptr, fontValue, InvokeKind::Put},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(rt::putKind(row.member, row.value), row.kind);
    }
    ASSERT_EQ(rt::put(*dispatch, u"Font", fontValue), Status::Ok);
    Variant held;
    ASSERT_EQ(rt::get(*dispatch, u"Font", held), Status::Ok);
    // This compares addresses, so an equal copy of the font would not pass.
    EXPECT_EQ(held.object().get(), object.get());
}

TEST_F(GaugeTest, WhichCallsWriteArgumentsBack)
{
    struct Row {
        const char16_t* member;
        InvokeKind kind;
        bool writesBack;
    };
    // An answer of true needs a by-reference parameter that this kind of call really uses. Level
    // takes its value by value, and reading it passes no argument, so none of its three rows
    // writes back.
    const Row rows[] = {
        {u"Scale", InvokeKind::Method, true},   // Scale(double& value, double factor)
        {u"Swap", InvokeKind::Method, true},
        {u"Fail", InvokeKind::Method, false},
        {u"Limit", InvokeKind::Put, true},      // a put that takes its value by reference
        {u"Level", InvokeKind::Put, false},
        {u"Level", InvokeKind::Get, false},
        {u"Level", InvokeKind::Method, false},  // a property read written as a call
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(host::toUtf8(row.member));
        const rt::Member* member = rt::findMember(*dispatch, row.member);
        ASSERT_TRUE(member);
        EXPECT_EQ(rt::writesBack(*member, row.kind), row.writesBack);
    }
    // A lookup that finds nothing gives null, both by name and by id, so callers have to test the
    // pointer before using it.
    EXPECT_EQ(rt::findMember(*dispatch, u"Nope"), nullptr);
    EXPECT_EQ(rt::findMember(*dispatch, host::DispId{9999}), nullptr);
}

TEST(StatusText, NameAndCode)
{
    EXPECT_EQ(rt::statusText(Status::Overflow), "Overflow (0x800A0006)");
    EXPECT_EQ(rt::statusText(Status::Ok), "Ok (0x00000000)");
    // A code without a name still keeps its eight hex digits in the text, so no information is
    // lost.
    EXPECT_EQ(rt::statusText(static_cast<Status>(0x80001234)), "Unknown (0x80001234)");
    EXPECT_EQ(rt::statusCode(Status::InvalidPropertyValue), "0x800A017C");
}

}  // namespace
}  // namespace testing_support
