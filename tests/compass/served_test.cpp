// The compass as the built control server serves it: opened from libsorvent.so, created
// through its exported class object, placed on the headless host and turned.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "container/headless/host.h"
#include "runtime/interfaces.h"

namespace {

using host::Status;

constexpr rt::Guid kBussolaClsid = rt::guid("{271E0DB7-2A69-11D5-A7CB-00A0C96F7F74}");

// The two function pointers point into the library and hold only between SetUp and TearDown. A
// test must release what it got from the library before it ends, since TearDown unmaps the code
// those objects would run to release themselves.
class Served : public testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's functions at once, so an unresolved one fails here with
        // a message and not in the middle of a test.
        library_ = ::dlopen(SORVENT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << ::dlerror();
        getClassObject_ = reinterpret_cast<GetClassObject>(::dlsym(library_, "DllGetClassObject"));
        canUnloadNow_ = reinterpret_cast<CanUnloadNow>(::dlsym(library_, "DllCanUnloadNow"));
        ASSERT_NE(getClassObject_, nullptr);
        ASSERT_NE(canUnloadNow_, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the library may never have
        // been opened.
        if (library_) ::dlclose(library_);
    }

    // The factory's reference ends with this function, leaving the control's. EXPECT is used
    // because ASSERT returns without a value, which a function with a result does not allow; a
    // failure gives an empty reference that the caller tests.
    rt::Ref<rt::Control> createBussola()
    {
        rt::Ref<rt::ClassFactory> factory;
        EXPECT_EQ(getClassObject_(&kBussolaClsid, &rt::ClassFactory::iid, factory.put()), Status::Ok);
        rt::Ref<rt::Control> control;
        if (factory) {
            EXPECT_EQ(factory->createInstance(rt::Control::iid, control.put()), Status::Ok);
        }
        return control;
    }

    using GetClassObject = Status (*)(const rt::Guid*, const rt::Guid*, void**);
    using CanUnloadNow = Status (*)();
    void* library_ = nullptr;
    GetClassObject getClassObject_ = nullptr;
    CanUnloadNow canUnloadNow_ = nullptr;
};

TEST_F(Served, TurnsTheNeedleAndLetsTheLibraryGo)
{
    {
        // Host and control live in this inner block so that both are gone when the library is
        // asked a second time whether it can unload.
        headless::Host host;
        rt::Ref<rt::Control> control = createBussola();
        ASSERT_TRUE(control);
        headless::ControlSite& site = host.add(std::move(control), "Bussola1");
        EXPECT_EQ(canUnloadNow_(), Status::False) << "an instance lives";

        ASSERT_EQ(site.put("ImpostaAnglo", host::Variant(host::Integer{45})).status, Status::Ok);
        headless::Result delay = site.put("Delay", host::Variant(host::Long{300000}));
        EXPECT_EQ(delay.status, Status::Ok);
        EXPECT_EQ(delay.args.at(0), host::Variant(host::Long{214000}));
        ASSERT_EQ(site.put("Delay", host::Variant(host::Long{0})).status, Status::Ok);

        ASSERT_EQ(site.resize(3000, 2000), Status::Ok);
        // The height is 3000 and not 2000: the surface follows the first number, and the spine
        // starts at half of it, 1500, in both directions.
        EXPECT_EQ(site.surface().height(), 3000);
        EXPECT_EQ(site.label("Label1").caption(), u" 45\u00B0");
        const headless::LineState& spine = site.line("Line2").state();
        EXPECT_EQ(spine.x1, 1500);
        EXPECT_EQ(spine.y1, 1500);
        // At 45 degrees the tip lies up and to the right. Y grows downwards, so x2 is above 1500
        // and y2 below it.
        EXPECT_GT(spine.x2, 1500);
        EXPECT_LT(spine.y2, 1500);
        EXPECT_TRUE(host.log().empty()) << "no handler failed";

        // The angle can be written but not read, so a get finds no such member even after the
        // successful put.
        EXPECT_EQ(site.get("ImpostaAnglo").status, Status::MemberNotFound);
        EXPECT_EQ(site.call("StartStop").status, Status::Ok);
    }
    EXPECT_EQ(canUnloadNow_(), Status::Ok);
}

TEST_F(Served, OffersNoOtherClass)
{
    rt::Ref<rt::ClassFactory> factory;
    constexpr rt::Guid kOther = rt::guid("{65955E82-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(getClassObject_(&kOther, &rt::ClassFactory::iid, factory.put()), Status::ClassNotAvailable);
    // A refused class must leave the caller's reference empty as well as return the error.
    EXPECT_FALSE(factory);
}

}  // namespace
