// Siting, closing, class factories and unload counting. These tests run on a tiny fake site
// because they fail the site's own calls on purpose and watch the constituents go.

#include <gtest/gtest.h>

#include "tests/runtime/gauge_fixture.h"

namespace testing_support {
namespace {

using host::Status;
using host::Variant;
using rt::InvokeKind;

// Putting Level makes the gauge notify the site of the change, and Yield calls the site's
// doEvents; the tests below use these two to get into the site from inside a call.
constexpr host::DispId kLevel = 1, kYield = 13;

TEST_F(GaugeTest, SitingBuildsTheDesign)
{
    EXPECT_EQ(site.surfaceDesign.width, 1440);
    EXPECT_EQ(site.surfaceDesign.height, 720);
    const FakeSite::Timer* tick = site.timer("Tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->enabled);
    EXPECT_EQ(tick->design.interval, 1000);
    EXPECT_EQ(site.tick("Tick"), Status::Ok);

    // The second site is another object in good order, so the refusal comes from the control
    // already having a site, not from the site it is offered.
    FakeSite other;
    EXPECT_EQ(control->setSite(&other), Status::Unexpected);  // sited once only
}

TEST_F(GaugeTest, AmbientChangesReachTheHandlerByName)
{
    constexpr host::DispId kCaption = 2;
    for (const char16_t* name : {u"UserMode", u"Font"}) {
        EXPECT_EQ(control->onAmbientChanged(name), Status::Ok);
        // The gauge's handler stores the name it was given in Caption, after the word "ambient ",
        // so Font must read back as "ambient Font". That shows the name arrived whole and not just
        // that some handler ran.
        EXPECT_EQ(get(kCaption), Variant(host::String(u"ambient ") + name));
    }
}

TEST_F(GaugeTest, ClosingStopsTimersFreesConstituentsAndFailsEveryLaterCall)
{
    // Both references are still held here, so what goes now goes because of the close. The timer
    // is destroyed before the label, and site.timer gives null because the timer is no longer
    // among those alive.
    ASSERT_EQ(control->setSite(nullptr), Status::Ok);
    EXPECT_EQ(site.timer("Tick"), nullptr);
    EXPECT_EQ(site.log(), (std::vector<std::string>{"~Tick", "~lblValue"}));

    // A bag that stores nothing: a read hands back the fallback and a write succeeds. Load and
    // save therefore have no failure of the bag's to pass on, and the Unexpected they return below
    // comes from the closed control.
    class EmptyBag final : public host::PropertyBag {
        Status readProperty(host::StringView, const Variant& fallback, Variant& value) override
        {
            value = fallback;
            return Status::Ok;
        }
        Status writeProperty(host::StringView, const Variant&, const Variant&) override
        {
            return Status::Ok;
        }
    } bag;
    struct Row {
        const char* what;
        std::function<Status()> call;
    };
    // One row for each way into the control. The unknown id must give Unexpected as well, so being
    // closed takes precedence over an error about the id, and offering the old site again does not
    // reopen the control.
    const Row kRows[] = {
        {"get", [&] { std::vector<Variant> none; return invoke(kLevel, InvokeKind::Get, none); }},
        {"put", [&] { return put(kLevel, host::Integer{1}); }},
        {"unknown id", [&] { std::vector<Variant> none; return invoke(99, InvokeKind::Get, none); }},
        {"initNew", [&] { return control->initNew(); }},
        {"load", [&] { return control->load(bag); }},
        {"save", [&] { return control->save(bag); }},
        {"resize", [&] { return control->onResize(); }},
        {"click", [&] { return control->onClick(); }},
        {"ambient changed", [&] { return control->onAmbientChanged(u"UserMode"); }},
        {"site again", [&] { return control->setSite(&site); }},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.call(), Status::Unexpected);
    }
    EXPECT_EQ(control->setSite(nullptr), Status::Ok);  // closing twice is harmless
}

TEST_F(GaugeTest, AFailingHostCallEndsTheOperationWithItsStatusAndUndoesNothing)
{
    // The site refuses the notification, and its InvalidArgument becomes the result of the put.
    // The 9 is kept all the same, so a caller must not take a failed put to mean that the old
    // value is still there.
    site.notifyStatus = Status::InvalidArgument;
    EXPECT_EQ(put(kLevel, host::Integer{9}), Status::InvalidArgument);
    EXPECT_EQ(get(kLevel), Variant(host::Integer{9}));  // stored before the notification
    // A click raises an event through the site, so onClick returns the event's status. The
    // notification failure set above is still in force and does not show in it.
    site.eventStatus = Status::Fail;
    EXPECT_EQ(control->onClick(), Status::Fail);
}

// The host closes the control and drops its references from inside a nested message loop
// of the control's own call: the object must live until that call has unwound.
TEST_F(GaugeTest, ClosedInsideItsOwnCallIsDestroyedAfterTheCallUnwinds)
{
    // The message waits until Yield calls doEvents, so all of it runs while the outer invoke is
    // still on the stack.
    site.messages.push_back([&] {
        EXPECT_EQ(site.tick("Tick"), Status::Ok);  // a tick delivered inside the call
        std::vector<Variant> value{host::Integer{8}};
        // A second invoke nested in the first still works before the close, and leaves
        // "propertyChanged Level" in the log between "doEvents" and "closed".
        EXPECT_EQ(dispatch->invoke(kLevel, InvokeKind::Put, value, nullptr), Status::Ok);
        EXPECT_EQ(control->setSite(nullptr), Status::Ok);
        site.log().push_back("closed");
        // These are the fixture's own references. Once they are gone, the local caller below is
        // the one left, and TearDown finds control empty and does not close again.
        control.reset();
        dispatch.reset();
        site.log().push_back("released");
    });
    rt::Ref<rt::Dispatch> caller = dispatch;  // the reference the running call was made through
    std::vector<Variant> none;
    // The marker shows whether a failing call writes to its result. The control was closed while
    // Yield ran, so the call ends with Unexpected and must leave the marker as it was.
    Variant result(host::String(u"marker"));
    EXPECT_EQ(caller->invoke(kYield, InvokeKind::Method, none, &result), Status::Unexpected);
    EXPECT_EQ(result, Variant(host::String(u"marker")));
    // The timer and the label go after "released", although the close came earlier: a close inside
    // a running call puts off freeing them until that call has unwound. A close from outside, as
    // in the test above, has freed them by the time setSite returns.
    EXPECT_EQ(site.log(), (std::vector<std::string>{"doEvents", "propertyChanged Level", "closed",
                                                    "released", "~Tick", "~lblValue"}));
    // The object itself is still alive through caller and can be called, but it answers as closed.
    EXPECT_EQ(caller->invoke(kLevel, InvokeKind::Get, none, &result), Status::Unexpected);
    EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::False);  // caller still holds it
    caller.reset();
    EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::Ok);
}

TEST_F(GaugeTest, ReleasingTheLastReferenceWithoutClosingFreesEverything)
{
    // setSite(nullptr) is not called here, so the last release has to do the work of closing. The
    // log must show the same order as a close does, the timer first and then the label.
    control.reset();
    dispatch.reset();
    EXPECT_EQ(site.log(), (std::vector<std::string>{"~Tick", "~lblValue"}));
    EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::Ok);
}

TEST(Siting, ASiteFailureEndsSitingWithItsStatus)
{
    // The fixture cannot serve here because its SetUp demands that siting succeeds. The site is
    // declared before the control so that it is destroyed after it.
    FakeSite site;
    site.labelStatus = Status::OutOfMemory;
    rt::Ref<rt::Control> control;
    ASSERT_EQ(rt::createInstance(kGaugeModule, kGaugeClass, rt::Control::iid, control.put()),
              Status::Ok);
    EXPECT_EQ(control->initNew(), Status::Unexpected);  // not sited yet
    // The gauge creates its label while it is being sited, so the label's OutOfMemory comes back
    // from setSite unchanged. Afterwards the control answers Unexpected, just as it did before it
    // had a site.
    EXPECT_EQ(control->setSite(&site), Status::OutOfMemory);
    EXPECT_EQ(control->onResize(), Status::Unexpected);
}

// --- Interfaces, factories and unload counting -------------------------------------------

const rt::Guid kOtherIid = rt::guid("{00000000-0000-0000-0000-000000000001}");

TEST(Server, InstancesOfferTheirInterfacesAndOneIdentity)
{
    struct Row {
        const char* what;
        rt::Guid iid;
        Status status;
    };
    // The event interface belongs to the class description, yet an instance does not offer it:
    // events go out through the site. The factory's interface is refused too, since the factory is
    // a separate object.
    const Row kRows[] = {
        {"dispatch", rt::Dispatch::iid, Status::Ok},
        {"control", rt::Control::iid, Status::Ok},
        {"unknown", rt::kUnknownIid, Status::Ok},
        {"default interface", kGaugeClass.defaultInterface.iid, Status::Ok},
        {"event interface", kGaugeClass.eventInterface.iid, Status::NoInterface},
        {"class factory", rt::ClassFactory::iid, Status::NoInterface},
        {"other", kOtherIid, Status::NoInterface},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // The pointer starts out non-null, so the refused rows prove that createInstance clears it
        // and does not merely leave it alone.
        void* made = &made;
        EXPECT_EQ(rt::createInstance(kGaugeModule, kGaugeClass, row.iid, &made), row.status);
        // A successful row hands over a counted reference. Without this release the module would
        // still count an instance, and the canUnloadNow check after the loop would fail.
        if (row.status == Status::Ok) static_cast<rt::Unknown*>(made)->release();
        else EXPECT_EQ(made, nullptr);
    }
    EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::Ok);

    // Unknown is the same pointer whichever interface it is asked from.
    rt::Ref<rt::Dispatch> dispatch;
    ASSERT_EQ(rt::createInstance(kGaugeModule, kGaugeClass, rt::Dispatch::iid, dispatch.put()),
              Status::Ok);
    rt::Ref<rt::Control> control = rt::query<rt::Control>(dispatch);
    ASSERT_TRUE(control);
    void* fromDispatch = nullptr;
    void* fromControl = nullptr;
    ASSERT_EQ(dispatch->queryInterface(rt::kUnknownIid, &fromDispatch), Status::Ok);
    ASSERT_EQ(control->queryInterface(rt::kUnknownIid, &fromControl), Status::Ok);
    EXPECT_EQ(fromDispatch, fromControl);
    // The pointers are equal, but each query took a reference of its own, so there are two to give
    // back.
    static_cast<rt::Unknown*>(fromDispatch)->release();
    static_cast<rt::Unknown*>(fromControl)->release();

    void* none = &none;
    EXPECT_EQ(control->queryInterface(kOtherIid, &none), Status::NoInterface);
    EXPECT_EQ(none, nullptr);
    // Dispatch is an interface the control does offer, so Pointer can come only from the null
    // place for the result.
    EXPECT_EQ(control->queryInterface(rt::Dispatch::iid, nullptr), Status::Pointer);
}

TEST(Server, ClassFactoryCreatesInstancesOfItsClass)
{
    // Two different refusals: a class id the module does not have gives ClassNotAvailable, while a
    // known class asked for an interface its factory lacks gives NoInterface. Either way the
    // output must be cleared.
    void* out = &out;
    EXPECT_EQ(rt::getClassObject(kGaugeModule, kOtherIid, rt::ClassFactory::iid, &out),
              Status::ClassNotAvailable);
    EXPECT_EQ(out, nullptr);
    out = &out;
    EXPECT_EQ(rt::getClassObject(kGaugeModule, kGaugeClass.clsid, rt::Dispatch::iid, &out),
              Status::NoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(rt::getClassObject(kGaugeModule, kGaugeClass.clsid, rt::ClassFactory::iid, nullptr),
              Status::Pointer);
    // The refused requests above must not leave a factory counted, or the module could not be
    // unloaded again.
    EXPECT_EQ(rt::canUnloadNow(kGaugeModule), Status::Ok);

    rt::Ref<rt::ClassFactory> factory;
    ASSERT_EQ(rt::getClassObject(kGaugeModule, kGaugeClass.clsid, rt::ClassFactory::iid,
                                 factory.put()),
              Status::Ok);
    rt::Ref<rt::Dispatch> made;
    ASSERT_EQ(factory->createInstance(rt::Dispatch::iid, made.put()), Status::Ok);
    const rt::ClassDescription* description = nullptr;
    ASSERT_EQ(made->typeInfo(description), Status::Ok);
    // The addresses are compared, so the instance must hand out the class's one description and
    // not a copy with equal contents.
    EXPECT_EQ(description, &kGaugeClass);
    out = &out;
    EXPECT_EQ(factory->createInstance(kOtherIid, &out), Status::NoInterface);
    EXPECT_EQ(out, nullptr);
}

TEST(Server, CanUnloadOnlyWhenNoInstanceFactoryOrLockLives)
{
    auto idle = [] { return rt::canUnloadNow(kGaugeModule) == Status::Ok; };
    // The count belongs to the whole module, so the steps below mean something only if they start
    // from idle.
    ASSERT_TRUE(idle());

    rt::Ref<rt::ClassFactory> factory;
    ASSERT_EQ(rt::getClassObject(kGaugeModule, kGaugeClass.clsid, rt::ClassFactory::iid,
                                 factory.put()),
              Status::Ok);
    EXPECT_FALSE(idle()) << "a living factory";

    rt::Ref<rt::Dispatch> instance;
    ASSERT_EQ(factory->createInstance(rt::Dispatch::iid, instance.put()), Status::Ok);
    ASSERT_EQ(factory->lockServer(true), Status::Ok);
    // The lock outlives the factory it was taken through: it counts against the module, not
    // against the factory object.
    factory.reset();
    EXPECT_FALSE(idle()) << "an instance and a lock";
    instance.reset();
    EXPECT_FALSE(idle()) << "a lock";

    // Unlocking needs a factory, and the first one is gone. A new one can undo the lock, after
    // which it is itself the one thing that keeps the module loaded.
    ASSERT_EQ(rt::getClassObject(kGaugeModule, kGaugeClass.clsid, rt::ClassFactory::iid,
                                 factory.put()),
              Status::Ok);
    EXPECT_EQ(factory->lockServer(false), Status::Ok);
    EXPECT_FALSE(idle()) << "the factory";
    // An unlock without a lock is the caller's fault; it must not keep the module loaded.
    EXPECT_EQ(factory->lockServer(false), Status::Unexpected);
    factory.reset();
    EXPECT_TRUE(idle());
}

}  // namespace
}  // namespace testing_support
