/*
 * Creates a gauge through the module's createInstance, keeps one reference to it for each of two
 * interfaces, and sites it on a site the fixture owns. Tests reach the gauge's members through
 * dispatch and play the host's part through control. Teardown closes the gauge, drops both
 * references and then asks the module whether it can unload, so a test that leaks a reference
 * fails there.
 */
#pragma once
// A sited Gauge on a fresh fake site for every test, with short ways to invoke it.

#include <gtest/gtest.h>

#include <vector>

#include "runtime/server.h"
#include "tests/host/printers.h"
#include "tests/runtime/fake_site.h"
#include "tests/support/test_control.h"

namespace testing_support {

class GaugeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(rt::createInstance(kGaugeModule, kGaugeClass, rt::Dispatch::iid, dispatch.put()),
                  host::Status::Ok);
        control = rt::query<rt::Control>(dispatch);
        ASSERT_TRUE(control);
        ASSERT_EQ(control->setSite(&site), host::Status::Ok);
    }

    void TearDown() override
    {
        // Closing comes before the references go. A test may have closed the gauge already, as a
        // second close returns Ok, or may have reset control, which skips this step.
        if (control) control->setSite(nullptr);
        control.reset();
        dispatch.reset();
        EXPECT_EQ(rt::canUnloadNow(kGaugeModule), host::Status::Ok) << "an instance outlived its test";
    }

    host::Status invoke(host::DispId id, rt::InvokeKind kind, std::vector<host::Variant>& args,
                        host::Variant* result = nullptr)
    {
        return dispatch->invoke(id, kind, args, result);
    }
    host::Status put(host::DispId id, host::Variant value)
    {
        std::vector<host::Variant> args{std::move(value)};
        return invoke(id, rt::InvokeKind::Put, args);
    }
    host::Variant get(host::DispId id)
    {
        std::vector<host::Variant> none;
        host::Variant result;
        EXPECT_EQ(invoke(id, rt::InvokeKind::Get, none, &result), host::Status::Ok);
        return result;
    }

    FakeSite site;  // declared first: it outlives the control
    rt::Ref<rt::Dispatch> dispatch;
    rt::Ref<rt::Control> control;
};

}  // namespace testing_support
