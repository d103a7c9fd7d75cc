// A control server's own DllRegisterServer and DllUnregisterServer, called as ctlhost calls
// them: they record the library's absolute path and identity, are idempotent, touch only
// that library's entries and refuse to work on a registry they cannot read.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/registry.h"
#include "runtime/server.h"
#include "tests/server/scratch.h"
#include "tests/server/served_gauge.h"

namespace {

using host::Status;
using server_test::readFile;
using server_test::writeFile;

// Opens the served library as a host would, finds its two registration functions by name and
// points the runtime at a registry in a scratch folder. The tests call the functions through the
// stored pointers and judge them by the file they leave and by rt::lastRegistrationError. The
// registry path is state of the whole process, set before each test and cleared after it.
class Registration : public testing::Test {
protected:
    void SetUp() override
    {
        handle_ = ::dlopen(GAUGE_SERVER, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << ::dlerror();
        registerServer_ = reinterpret_cast<Status (*)()>(::dlsym(handle_, "DllRegisterServer"));
        unregisterServer_ = reinterpret_cast<Status (*)()>(::dlsym(handle_, "DllUnregisterServer"));
        ASSERT_TRUE(registerServer_ && unregisterServer_);
        rt::setRegistryPath(registry_);
    }
    void TearDown() override
    {
        // Cleared so that a later test does not go on using this test's scratch file.
        rt::setRegistryPath({});
        if (handle_) ::dlclose(handle_);
    }

    // A class of another library, there before the test's registration.
    static rt::RegisteredClass foreignEntry()
    {
        // The path is only recorded as text; none of these tests opens it, so no such library has
        // to exist.
        rt::RegisteredClass c = rt::registrationOf(testing_support::kGaugeModule, "/opt/other/libgauge.so")[0];
        return c;
    }

    server_test::ScratchDir scratch_;
    // Initialised from scratch_, which therefore has to be declared first. The folders
    // data/controls do not exist yet, so registering has to create them.
    std::string registry_ = scratch_.file("data/controls/registry.json");
    // The library is opened by the path as the build gives it, but the entries must hold this
    // resolved, absolute one.
    std::string library_ = std::filesystem::canonical(GAUGE_SERVER).string();
    void* handle_ = nullptr;
    Status (*registerServer_)() = nullptr;
    Status (*unregisterServer_)() = nullptr;
};

TEST_F(Registration, RecordsTheLibrarysAbsolutePathAndItsClasses)
{
    ASSERT_EQ(registerServer_(), Status::Ok) << rt::lastRegistrationError();
    EXPECT_EQ(rt::readRegistry(registry_), rt::registrationOf(served::kModule, library_));
    EXPECT_TRUE(rt::lastRegistrationError().empty());
}

TEST_F(Registration, RegisteringTwiceChangesNothing)
{
    ASSERT_EQ(registerServer_(), Status::Ok);
    std::string text = readFile(registry_);
    // The text alone could not reveal a rewrite with the same content. A writer that replaces the
    // file gives it a new inode, so an equal inode shows the second call left it in place.
    ino_t inode = server_test::inodeOf(registry_);
    ASSERT_EQ(registerServer_(), Status::Ok);
    EXPECT_EQ(readFile(registry_), text);
    EXPECT_EQ(server_test::inodeOf(registry_), inode);  // not even rewritten
}

TEST_F(Registration, UnregisteringRemovesOnlyThatLibrarysEntries)
{
    rt::updateRegistry(registry_, [](std::vector<rt::RegisteredClass>& classes) {
        rt::addClasses(classes, {foreignEntry()});
    });
    std::string before = readFile(registry_);

    ASSERT_EQ(registerServer_(), Status::Ok);
    // One entry of the other library and one of the served gauge.
    EXPECT_EQ(rt::readRegistry(registry_).size(), 2u);
    ASSERT_EQ(unregisterServer_(), Status::Ok);
    // Comparing the text and not the parsed entries also shows that the other library's entry kept
    // its exact form.
    EXPECT_EQ(readFile(registry_), before);
    ASSERT_EQ(unregisterServer_(), Status::Ok);  // nothing left to remove is no error
    EXPECT_EQ(readFile(registry_), before);
}

TEST_F(Registration, UnregisteringWithNoRegistryCreatesNone)
{
    ASSERT_EQ(unregisterServer_(), Status::Ok);
    EXPECT_FALSE(std::filesystem::exists(registry_));
}

TEST_F(Registration, ABrokenRegistryFailsBothWaysAndIsLeftAsItWas)
{
    // No registration has run in this test, so the folders for the broken file have to be made
    // here.
    std::filesystem::create_directories(std::filesystem::path(registry_).parent_path());
    const std::string broken = "{\"version\": 1, \"classes\": [{\"clsid\": ";
    writeFile(registry_, broken);
    // Both functions meet the same broken file. Its content is compared after each call, so a
    // change made by the first is not blamed on the second.
    for (auto* entryPoint : {registerServer_, unregisterServer_}) {
        EXPECT_EQ(entryPoint(), Status::RegistryError);
        const std::string& message = rt::lastRegistrationError();
        EXPECT_NE(message.find(registry_), std::string::npos) << message;
        EXPECT_NE(message.find("not valid JSON"), std::string::npos) << message;
        EXPECT_EQ(readFile(registry_), broken);
    }
}

}  // namespace
