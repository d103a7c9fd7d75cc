// The whole road a container takes with a control server: find the class in a registry,
// create an instance through the loader, site it on the headless host, use it, release it,
// and see its library unloaded. The bundled clock goes the same road through the registry
// the build writes; its click leaves the shared zone-menu form in the thread's data, which
// the loader releases before it unloads.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "container/headless/host.h"
#include "runtime/loader.h"
#include "runtime/registry.h"
#include "tests/server/scratch.h"
#include "tests/server/served_gauge.h"

namespace {

using host::Status;

bool isLoaded(const std::string& library)
{
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

std::string gaugeRegistry(const server_test::ScratchDir& scratch)
{
    std::string file = scratch.file("registry.json");
    rt::updateRegistry(file, [](std::vector<rt::RegisteredClass>& classes) {
        rt::addClasses(classes, rt::registrationOf(served::kModule, std::filesystem::canonical(GAUGE_SERVER).string()));
    });
    return file;
}

bool logged(const headless::Host& host, headless::LogEntry::Kind kind, const std::string& name)
{
    for (const headless::LogEntry& entry : host.log())
        if (entry.kind == kind && entry.name == name) return true;
    return false;
}

TEST(Lifetime, AGaugeIsCreatedUsedReleasedAndItsLibraryUnloaded)
{
    server_test::ScratchDir scratch;
    const std::string library = std::filesystem::canonical(GAUGE_SERVER).string();
    rt::Loader loader({gaugeRegistry(scratch)});
    {
        headless::Host host;
        rt::Ref<rt::Control> control;
        std::string error;
        ASSERT_EQ(loader.create("Test.ServedGauge", control, error), Status::Ok) << error;
        headless::ControlSite& gauge = host.add(std::move(control), "Gauge1");

        EXPECT_TRUE(gauge.put("Level", host::Variant(host::Integer{7})).ok());
        headless::Result level = gauge.get("Level");
        ASSERT_TRUE(level.ok());
        EXPECT_EQ(host::toInteger(level.value), 7);
        EXPECT_TRUE(logged(host, headless::LogEntry::Kind::PropertyChanged, "Level"));
        headless::Result scaled = gauge.call("Scale", {host::Variant(2.5), host::Variant(4.0)});
        ASSERT_TRUE(scaled.ok());
        EXPECT_EQ(host::toDouble(scaled.value), 10.0);
        EXPECT_EQ(gauge.click(), Status::Ok);
        EXPECT_TRUE(logged(host, headless::LogEntry::Kind::Event, "Click"));

        loader.unloadUnused();
        EXPECT_TRUE(isLoaded(library));  // sited and alive
    }  // the host closes and releases the control
    loader.unloadUnused();
    EXPECT_FALSE(isLoaded(library));
}

TEST(Lifetime, TheBundledClockIsCreatedUsedReleasedAndUnloaded)
{
    if (!std::filesystem::exists(BIN_DIR "/libvarnolt.so")) GTEST_SKIP() << "libvarnolt.so is not built";
    const std::string library = std::filesystem::canonical(BIN_DIR "/libvarnolt.so").string();
    if (!std::filesystem::exists(BIN_DIR "/registry.json")) GTEST_SKIP() << "the build wrote no registry.json";
    {
        rt::Loader loader({BIN_DIR "/registry.json"});
        headless::Host host;
        rt::Ref<rt::Control> control;
        std::string error;
        ASSERT_EQ(loader.create("Delvaro.Clock", control, error), Status::Ok) << error;
        headless::ControlSite& clock = host.add(std::move(control), "Clock1");
        ASSERT_EQ(clock.initNew(), Status::Ok);
        ASSERT_EQ(clock.resize(3060, 2895), Status::Ok);

        EXPECT_TRUE(clock.put("HourColor", host::Variant(host::Long{255})).ok());
        EXPECT_EQ(host::toLong(clock.get("HourColor").value), 255);
        host.menuDismiss();
        EXPECT_EQ(clock.click(), Status::Ok);  // opens the zone menu of the thread's shared form
        EXPECT_TRUE(logged(host, headless::LogEntry::Kind::Event, "Click"));
        host.remove("Clock1");
        loader.unloadUnused();
        EXPECT_TRUE(isLoaded(library));  // the shared form still holds the clock
    }  // the loader releases the thread's data, then unloads
    EXPECT_FALSE(isLoaded(library));
}

}  // namespace
