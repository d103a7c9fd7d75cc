// The headless host driving the test Gauge: siting, dispatch, events, timers on the
// virtual clock, the message queue and nested DoEvents.

#include <gtest/gtest.h>

#include "container/headless/host.h"
#include "tests/support/test_control.h"

namespace {

using host::Status;
using host::Variant;
using testing_support::kGaugeClass;
using testing_support::kGaugeModule;

TEST(HeadlessHost, SitesTheDesign)
{
    headless::Host host;
    auto& gauge = host.create(kGaugeModule, kGaugeClass, "Gauge1");
    EXPECT_EQ(gauge.surface().width(), 1440);
    EXPECT_EQ(gauge.surface().height(), 720);
    EXPECT_EQ(gauge.label("lblValue").caption(), u"0");
    EXPECT_EQ(gauge.label("lblValue").font()->name(), u"Arial");
    EXPECT_TRUE(gauge.timer("Tick").enabled());
    EXPECT_THROW(gauge.label("nope"), std::out_of_range);
}
}  // namespace
