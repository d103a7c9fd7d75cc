// The generic dispatch built from a class description, driven through the Gauge control
// on the headless host.

#include <gtest/gtest.h>

#include <optional>

#include "container/headless/host.h"
#include "runtime/server.h"
#include "tests/host/printers.h"
#include "tests/support/test_control.h"

namespace testing_support {
namespace {

using host::Status;
using host::Variant;
using rt::InvokeKind;

// Every test gets its own host with one Gauge on it, and calls the control through the site's
// dispatch interface. The helpers wrap that call for the common cases, and the end of each test
// checks that no control instance is left over.
class HostedGaugeTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The host has to go first, since it keeps the control alive and the module would
        // otherwise still count an instance. A test that leaks a reference to the control fails at
        // the check below.
        host_.reset();
        EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::Ok) << "an instance outlived its host";
    }

    // The argument vector is taken by reference so that a test can look at what the member wrote
    // back into it.
    Status invoke(host::DispId id, InvokeKind kind, std::vector<Variant>& args,
                  Variant* result = nullptr)
    {
        return gauge.dispatch().invoke(id, kind, args, result);
    }
    // The value travels in a local vector, so anything written back to it is lost. Tests that look
    // at write-back call invoke with their own vector.
    Status put(host::DispId id, Variant value)
    {
        std::vector<Variant> args{std::move(value)};
        return invoke(id, InvokeKind::Put, args);
    }
    Variant get(host::DispId id)
    {
        std::vector<Variant> none;
        Variant result;
        // This is EXPECT and not ASSERT because ASSERT returns without a value, which a function
        // that returns a Variant cannot do. After a failure the caller goes on with whatever the
        // result holds.
        EXPECT_EQ(invoke(id, InvokeKind::Get, none, &result), Status::Ok);
        return result;
    }
    // The host's log as "event Click" and "propertyChanged Level" lines.
    std::vector<std::string> log() const
    {
        // Entries of other kinds are skipped while the order of the rest is kept, so tests can
        // compare the whole list.
        std::vector<std::string> lines;
        for (const headless::LogEntry& entry : host_->log()) {
            if (entry.kind == headless::LogEntry::Kind::Event) lines.push_back("event " + entry.name);
            if (entry.kind == headless::LogEntry::Kind::PropertyChanged)
                lines.push_back("propertyChanged " + entry.name);
        }
        return lines;
    }

    // The optional lets TearDown destroy the host before the fixture itself ends. Keep these three
    // members in this order: each initializer uses the one above it, and members are initialized
    // in order of declaration.
    std::optional<headless::Host> host_{std::in_place};
    headless::ControlSite& gauge = host_->create(kGaugeModule, kGaugeClass, "Gauge1");
    rt::Dispatch* dispatch = &gauge.dispatch();
};

// The ids are written out here and not looked up, so the name test below can check idOfName
// against them. Ids may be negative, as Font's is.
constexpr host::DispId kLevel = 1, kCaption = 2, kTint = 3, kFont = -512, kLimit = 4,
                       kScale = 10, kSwap = 11, kFail = 12;

const Variant kMarker(host::String(u"marker"));

TEST_F(HostedGaugeTest, NamesMapToIdsIgnoringCase)
{
    // The match ignores case at any position, not just for the first letter.
    constexpr std::pair<std::u16string_view, host::DispId> kKnown[] = {
        {u"Level", kLevel}, {u"level", kLevel}, {u"LEVEL", kLevel}, {u"cApTiOn", kCaption},
        {u"font", kFont},   {u"Limit", kLimit}, {u"SCALE", kScale},
    };
    for (auto [name, id] : kKnown) {
        SCOPED_TRACE(host::toUtf8(name));
        host::DispId found = 0;
        EXPECT_EQ(dispatch->idOfName(name, found), Status::Ok);
        EXPECT_EQ(found, id);
    }
    // The whole name has to match. These cover the empty name, a prefix, names with an extra
    // letter, space or digit at the end, and Click, which is an event and therefore not callable
    // by name.
    for (std::u16string_view name : {u"", u"Lev", u"Levels", u"Click", u"Level ", u"Scale2"}) {
        SCOPED_TRACE(host::toUtf8(name));
        // The id starts at a value no member uses, which shows that a failed lookup leaves the
        // caller's variable alone.
        host::DispId found = 777;
        EXPECT_EQ(dispatch->idOfName(name, found), Status::UnknownName);
        EXPECT_EQ(found, 777);
    }
}

// Rows run in order on one control, so a put is seen by the get after it. On failure the
// result must keep its marker value and the stored value must not change.
TEST_F(HostedGaugeTest, InvokeCoercesArgumentsAndReportsEachFault)
{
    struct Row {
        const char* what;
        host::DispId id;
        InvokeKind kind;
        std::vector<Variant> args;
        Status status;
        // Left out, it means the marker must survive, as it must for failures and also for
        // successful puts. That differs from an explicit empty Variant, which the Swap row uses: a
        // successful call without a return value replaces the marker with empty.
        std::optional<Variant> result = {};
    };
    // Level is a 16-bit Integer: 2.5 rounds to the even 2, 70000 overflows, and the text " -7 " is
    // read as -7 despite its spaces. Tint is a 32-bit signed value, so 2147483653 is stored as
    // 2147483653 - 4294967296 = -2147483643. Access is judged apart from counts: reading Level
    // with an argument is BadParamCount, but calling it as a method with one is MemberNotFound.
    // Rows depend on earlier ones, so inserting a put can change the Level values expected further
    // down.
    const Row kRows[] = {
        {"get Level", kLevel, InvokeKind::Get, {}, Status::Ok, host::Integer{0}},
        {"put Level I4", kLevel, InvokeKind::Put, {host::Long{5}}, Status::Ok},
        {"get Level", kLevel, InvokeKind::Get, {}, Status::Ok, host::Integer{5}},
        {"put Level R8 halves to even", kLevel, InvokeKind::Put, {2.5}, Status::Ok},
        {"get Level", kLevel, InvokeKind::Get, {}, Status::Ok, host::Integer{2}},
        {"put Level I4 70000", kLevel, InvokeKind::Put, {host::Long{70000}}, Status::Overflow},
        {"put Level text", kLevel, InvokeKind::Put, {host::String(u"abc")}, Status::TypeMismatch},
        {"put Level font", kLevel, InvokeKind::Put, {host::ObjectRef(host::Font::make(u"A", 8))},
         Status::TypeMismatch},
        {"get Level unchanged", kLevel, InvokeKind::Get, {}, Status::Ok, host::Integer{2}},
        {"put Level numeric text", kLevel, InvokeKind::Put, {host::String(u" -7 ")}, Status::Ok},
        {"call Level reads it", kLevel, InvokeKind::Method, {}, Status::Ok, host::Integer{-7}},
        {"put Caption I2", kCaption, InvokeKind::Put, {host::Integer{-3}}, Status::Ok},
        {"get Caption", kCaption, InvokeKind::Get, {}, Status::Ok, host::String(u"-3")},
        {"put Caption degree", kCaption, InvokeKind::Put, {host::String(u"20\u00B0")}, Status::Ok},
        {"get Caption", kCaption, InvokeKind::Get, {}, Status::Ok, host::String(u"20\u00B0")},
        {"put Tint system colour as R8", kTint, InvokeKind::Put, {2147483653.0}, Status::Ok},
        {"get Tint", kTint, InvokeKind::Get, {}, Status::Ok, host::Long{-2147483643}},
        {"call Scale", kScale, InvokeKind::Method, {host::Long{3}, host::Integer{2}}, Status::Ok, 6.0},
        {"call Scale text", kScale, InvokeKind::Method, {host::String(u"1.5"), host::String(u"4")},
         Status::Ok, 6.0},
        {"call Scale bad text", kScale, InvokeKind::Method, {host::String(u"x"), 2.0},
         Status::TypeMismatch},
        {"get-or-call a property", kLevel, rt::kGetOrCall, {}, Status::Ok, host::Integer{-7}},
        {"get-or-call a method", kScale, rt::kGetOrCall, {2.0, 2.0}, Status::Ok, 4.0},
        {"call Swap without result", kSwap, InvokeKind::Method, {1.0, 2.0}, Status::Ok, Variant()},
        {"member throws", kFail, InvokeKind::Method, {}, Status::Overflow},
        // Wrong ids and wrong access.
        {"no such id", 99, InvokeKind::Get, {}, Status::MemberNotFound},
        {"id zero", 0, InvokeKind::Method, {}, Status::MemberNotFound},
        {"get put-only", kLimit, InvokeKind::Get, {}, Status::MemberNotFound},
        {"call put-only", kLimit, InvokeKind::Method, {}, Status::MemberNotFound},
        {"put method", kScale, InvokeKind::Put, {1.0}, Status::MemberNotFound},
        {"get method", kScale, InvokeKind::Get, {}, Status::MemberNotFound},
        {"putref non-object", kLevel, InvokeKind::PutRef, {host::Integer{1}}, Status::MemberNotFound},
        {"call property with argument", kLevel, InvokeKind::Method, {1.0}, Status::MemberNotFound},
        // Wrong counts.
        {"get with argument", kLevel, InvokeKind::Get, {1.0}, Status::BadParamCount},
        {"put without value", kLevel, InvokeKind::Put, {}, Status::BadParamCount},
        {"put two values", kLevel, InvokeKind::Put, {1.0, 2.0}, Status::BadParamCount},
        {"call too few", kScale, InvokeKind::Method, {1.0}, Status::BadParamCount},
        {"call too many", kScale, InvokeKind::Method, {1.0, 2.0, 3.0}, Status::BadParamCount},
        {"call none for none", kFail, InvokeKind::Method, {1.0}, Status::BadParamCount},
        {"no such kind", kLevel, static_cast<InvokeKind>(16), {}, Status::InvalidArgument},
        {"get Level after all faults", kLevel, InvokeKind::Get, {}, Status::Ok, host::Integer{-7}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // The rows are const and invoke may write into its arguments, so each call works on a
        // copy.
        std::vector<Variant> args = row.args;
        Variant result = kMarker;
        EXPECT_EQ(invoke(row.id, row.kind, args, &result), row.status);
        EXPECT_EQ(result, row.result.value_or(kMarker));
    }
}

TEST_F(HostedGaugeTest, ByReferenceArgumentsComeBackInTheCallersOwnType)
{
    struct Row {
        const char* what;
        host::DispId id;
        InvokeKind kind;
        std::vector<Variant> args;
        Status status;
        // The full argument list expected after the call, with types as well as values, since a
        // Long 3 and a Double 3.0 must be told apart here.
        std::vector<Variant> after;
    };
    // Arguments are converted to the member's type, and changed ones are converted back to the
    // type the caller passed. Swapping Integer 1 and 2.5 puts 2.5 into the Integer, which rounds
    // to the even 2, and 1.0 into the Double. In the text row 1.5 goes into a Long and also
    // becomes 2. An Integer cannot hold 1e10, so that argument turns into a Double instead of
    // failing the call. Limit caps its value at 100, so 150 comes back as 100 and 50 stays 50.
    const Row kRows[] = {
        {"swap keeps each caller's type", kSwap, InvokeKind::Method,
         {host::Integer{1}, 2.5}, Status::Ok, {host::Integer{2}, 1.0}},
        {"swap into text and long", kSwap, InvokeKind::Method,
         {host::String(u"1.5"), host::Long{7}}, Status::Ok, {host::String(u"7"), host::Long{2}}},
        {"value that does not fit the caller's type comes back in the member's", kSwap,
         InvokeKind::Method, {host::Integer{1}, 1e10}, Status::Ok, {1e10, 1.0}},
        {"empty argument takes the member's type", kSwap, InvokeKind::Method,
         {Variant(), 4.0}, Status::Ok, {4.0, 0.0}},
        {"unchanged by-ref argument keeps its value and type", kScale, InvokeKind::Method,
         {host::Long{3}, 2.0}, Status::Ok, {host::Long{3}, 2.0}},
        {"put by reference writes the cap back", kLimit, InvokeKind::Put,
         {host::Integer{150}}, Status::Ok, {host::Integer{100}}},
        {"as text", kLimit, InvokeKind::Put, {host::String(u"250")}, Status::Ok,
         {host::String(u"100")}},
        {"under the cap", kLimit, InvokeKind::Put, {host::Long{50}}, Status::Ok, {host::Long{50}}},
        {"failed conversion leaves every argument", kSwap, InvokeKind::Method,
         {1.0, host::String(u"x")}, Status::TypeMismatch, {1.0, host::String(u"x")}},
        {"wrong count leaves every argument", kSwap, InvokeKind::Method,
         {host::Integer{1}}, Status::BadParamCount, {host::Integer{1}}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        std::vector<Variant> args = row.args;
        // No result is passed here, so these rows also show that a call works when the caller does
        // not ask for one.
        EXPECT_EQ(invoke(row.id, row.kind, args), row.status);
        EXPECT_EQ(args, row.after);
    }
}

// Property notifications and events share one log, so a single comparison checks their order
// relative to each other: the event has to fall between the two Level changes.
TEST_F(HostedGaugeTest, NotificationsAndEventsReachTheHostInOrder)
{
    ASSERT_EQ(put(kLevel, host::Integer{3}), Status::Ok);
    ASSERT_EQ(gauge.click(), Status::Ok);
    ASSERT_EQ(put(kCaption, host::String(u"quiet")), Status::Ok);  // notifies nothing
    ASSERT_EQ(put(kLevel, host::Integer{4}), Status::Ok);
    EXPECT_EQ(log(), (std::vector<std::string>{"propertyChanged Level", "event Click",
                                               "propertyChanged Level"}));
}

TEST_F(HostedGaugeTest, TheContainersFailingEventHandlerEndsTheRaisingHandler)
{
    // The handler refuses whatever event it is given. Its status has to travel back through the
    // control's raise and out of click unchanged.
    gauge.setEventHandler([](std::string_view) { return Status::InvalidArgument; });
    EXPECT_EQ(gauge.click(), Status::InvalidArgument);
    // The event is logged although its handler failed, and nothing the control might do after
    // raising it may appear.
    EXPECT_EQ(log(), (std::vector<std::string>{"event Click"}));
}

TEST_F(HostedGaugeTest, RemovedByTheHostInsideItsOwnCall)
{
    constexpr host::DispId kYield = 13;
    // This reference keeps the dispatch object in existence after the host has removed the
    // control, so that the calls below still have something to answer them.
    rt::Ref<rt::Dispatch> held(dispatch);
    // The work is only queued here and has to run while the kYield call is in progress. It uses
    // the fixture and locals by reference, which is fine because they outlast that call.
    host_->post([&] {
        EXPECT_EQ(put(kLevel, host::Integer{5}), Status::Ok);  // a nested call still works
        host_->remove("Gauge1");
    });
    std::vector<Variant> none;
    Variant result = kMarker;
    // The call that was under way when its control was removed reports Unexpected and leaves the
    // result alone, even though the member had already started.
    EXPECT_EQ(held->invoke(kYield, InvokeKind::Method, none, &result), Status::Unexpected);
    EXPECT_EQ(result, kMarker);
    // A new call after the removal is refused the same way, including a plain read that worked
    // before.
    EXPECT_EQ(held->invoke(kLevel, InvokeKind::Get, none, &result), Status::Unexpected);
    EXPECT_EQ(host_->find("Gauge1"), nullptr);
    // The nested put ran before the removal, so its notification is there, and the removal adds no
    // further one.
    EXPECT_EQ(log(), (std::vector<std::string>{"propertyChanged Level"}));
}

TEST_F(HostedGaugeTest, ObjectPropertiesAreHeldByReference)
{
    host::FontRef font = host::Font::make(u"Arial", 10);
    std::vector<Variant> args{host::ObjectRef(font)};
    ASSERT_EQ(invoke(kFont, InvokeKind::PutRef, args), Status::Ok);

    font->setSize(14);  // a change by another holder is seen through the control
    Variant held = get(kFont);
    ASSERT_EQ(held.type(), host::VarType::Dispatch);
    // The control hands back the same object, not an equal one, which is why the size change made
    // above is visible through it.
    EXPECT_EQ(held.object(), font);
    EXPECT_EQ(std::static_pointer_cast<host::Font>(held.object())->size(), 14);

    struct Row {
        const char* what;
        Variant value;
        Status status;
    };
    // A minimal object that is not a font, to show that the control checks what kind of object it
    // gets and not just that it is one.
    class Picture final : public host::Picture {
        int widthPixels() const override { return 1; }
        int heightPixels() const override { return 1; }
        std::vector<unsigned char> encodedPng() const override { return {}; }
    };
    // A null object and an empty value both clear the property. Values that are not fonts are
    // refused, including text that names one.
    const Row kRows[] = {
        {"picture for a font", host::ObjectRef(std::make_shared<Picture>()), Status::TypeMismatch},
        {"number for a font", host::Long{1}, Status::TypeMismatch},
        {"text for a font", host::String(u"Arial"), Status::TypeMismatch},
        {"nothing", host::ObjectRef(), Status::Ok},
        {"empty", Variant(), Status::Ok},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // The font is put back before every row. Otherwise a row that cleared it would leave
        // nothing for a refused value to preserve. This goes in as a plain Put, so an object
        // property accepts both kinds.
        ASSERT_EQ(put(kFont, host::ObjectRef(font)), Status::Ok);
        std::vector<Variant> value{row.value};
        EXPECT_EQ(invoke(kFont, InvokeKind::PutRef, value), row.status);
        Variant now = get(kFont);
        EXPECT_EQ(now.object(), row.status == Status::Ok ? nullptr : font);
    }
}

TEST_F(HostedGaugeTest, TypeInfoDescribesEveryMemberFromItsSignature)
{
    const rt::ClassDescription* description = nullptr;
    ASSERT_EQ(dispatch->typeInfo(description), Status::Ok);
    // The address is compared: the control has to hand out the one static description, not a copy
    // of it.
    ASSERT_EQ(description, &kGaugeClass);

    struct Row {
        std::u16string_view name;
        rt::MemberKind kind;
        rt::TypeCode type;
        std::vector<std::pair<rt::TypeCode, bool>> params;  // type, by reference
    };
    using rt::TypeCode;
    // A property lists the value of its put as its single parameter, so Limit shows a by-reference
    // Long there while the others take theirs by value. Scale's first parameter is by reference
    // even though the method leaves it unchanged, because the flag comes from the signature and
    // not from behaviour.
    const Row kRows[] = {
        {u"Level", rt::MemberKind::Property, TypeCode::Integer, {{TypeCode::Integer, false}}},
        {u"Caption", rt::MemberKind::Property, TypeCode::String, {{TypeCode::String, false}}},
        {u"Tint", rt::MemberKind::Property, TypeCode::Color, {{TypeCode::Color, false}}},
        {u"Font", rt::MemberKind::Property, TypeCode::Font, {{TypeCode::Font, false}}},
        {u"Limit", rt::MemberKind::Property, TypeCode::Long, {{TypeCode::Long, true}}},
        {u"Scale", rt::MemberKind::Method, TypeCode::Double,
         {{TypeCode::Double, true}, {TypeCode::Double, false}}},
        {u"Swap", rt::MemberKind::Method, TypeCode::Void,
         {{TypeCode::Double, true}, {TypeCode::Double, true}}},
        {u"Fail", rt::MemberKind::Method, TypeCode::Integer, {}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(host::toUtf8(row.name));
        const rt::Member* member = description->findMember(row.name);
        // The checks below go through this pointer, so a missing member has to end the test here.
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->kind, row.kind);
        EXPECT_EQ(member->type, row.type);
        std::vector<std::pair<rt::TypeCode, bool>> params;
        for (const rt::ParamInfo& p : member->parameters()) params.emplace_back(p.type, p.byRef);
        EXPECT_EQ(params, row.params);
    }
    EXPECT_EQ(description->findMember(kScale)->params[1].name, "Factor");
    EXPECT_EQ(description->findMember(kCaption)->help, "The caption.");
    // Events are numbered apart from members: id 1 is Click here and Level among the members.
    EXPECT_EQ(description->findEvent(1)->name, "Click");
    EXPECT_EQ(description->findEvent(2), nullptr);
    // A colour keeps its own type name in the description but travels in a Variant as a plain
    // 32-bit integer.
    EXPECT_EQ(rt::typeName(TypeCode::Color), "OLE_COLOR");
    EXPECT_EQ(rt::varTypeOf(TypeCode::Color), host::VarType::I4);
}

}  // namespace
}  // namespace testing_support
