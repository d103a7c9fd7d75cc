// The loader as containers use it: classes found through the registry files, only the
// recorded library opened, clear errors, and libraries unloaded once nothing of them lives.
// Also the server side of unloading: DllCanUnloadNow counts instances and factory locks.

#include "runtime/loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/registry.h"
#include "runtime/server.h"
#include "tests/server/scratch.h"
#include "tests/server/served_gauge.h"

namespace {

using host::Status;
using rt::RegisteredClass;

// Runs rt::Loader against registry files written for each test, and calls the served library's
// exported functions directly. Both parts turn on one piece of state shared by the whole process:
// whether kLibrary is mapped, which isLoaded asks of the dynamic linker. LoaderTest checks it
// before and after each test, so instances must be dropped before their loader goes. CanUnloadNow
// opens the library itself, without a loader, and closes it again in TearDown. The path is
// canonical, so registry entries, messages and the probe use the same text.
const std::string kLibrary = std::filesystem::canonical(GAUGE_SERVER).string();

bool isLoaded(const std::string& library)
{
    // RTLD_NOLOAD gives a handle only for a library already mapped, but that handle counts as one
    // more reference. Without the dlclose the probe itself would keep the library loaded.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

// A loader declared before the references it fills is destroyed after them. At the end of a test
// body the instance goes first, then the loader unloads the library, and only then does TearDown
// look.
class LoaderTest : public testing::Test {
protected:
    // Each test starts and ends with the server unloaded, so that none depends on the order
    // they run in (one process runs them all, ctest one apiece).
    void SetUp() override { ASSERT_FALSE(isLoaded(kLibrary)) << "an earlier test left the server loaded"; }
    void TearDown() override { EXPECT_FALSE(isLoaded(kLibrary)) << "the test leaves the server loaded"; }

    // Writes a registry listing the served gauge, changed by adjust.
    std::string registry(const std::string& name,
                         const std::function<void(RegisteredClass&)>& adjust = [](RegisteredClass&) {})
    {
        std::string file = scratch_.file(name);
        // The entry starts as the real registration of the module's first class, so a test that
        // changes one field gets a registry wrong in just that field.
        RegisteredClass entry = rt::registrationOf(served::kModule, kLibrary)[0];
        adjust(entry);
        rt::updateRegistry(file, [&](std::vector<RegisteredClass>& classes) { rt::addClasses(classes, {entry}); });
        return file;
    }

    server_test::ScratchDir scratch_;
};

TEST_F(LoaderTest, CreatesByProgIdOrClassIdText)
{
    rt::Loader loader({registry("registry.json")});
    for (const char* name : {"Test.ServedGauge", "test.SERVEDGAUGE", "{0C1D2E3F-4A5B-4C6D-8E7F-101112131415}",
                             "0c1d2e3f-4a5b-4c6d-8e7f-101112131415"}) {
        SCOPED_TRACE(name);
        rt::Ref<rt::Control> control;
        // Success must clear text left from before, which an initially empty string could not
        // show.
        std::string error = "marker";
        ASSERT_EQ(loader.create(name, control, error), Status::Ok) << error;
        EXPECT_TRUE(error.empty());
        ASSERT_TRUE(control);
        auto dispatch = rt::query<rt::Dispatch>(control);
        ASSERT_TRUE(dispatch);
        const rt::ClassDescription* cls = nullptr;
        ASSERT_EQ(dispatch->typeInfo(cls), Status::Ok);
        EXPECT_EQ(cls->clsid, served::kGauge.clsid);
        EXPECT_EQ(cls->progId, "Test.ServedGauge");
    }
}

TEST_F(LoaderTest, FailuresNameTheClassTheRegistryAndTheCause)
{
    std::string good = registry("good.json");
    std::string missingLibrary = registry("missing.json", [](RegisteredClass& c) { c.library = "/nonexistent/libgauge.so"; });
    std::string notAServer = registry("runtime.json", [](RegisteredClass& c) {
        c.library = std::filesystem::canonical(RUNTIME_LIBRARY).string();
    });
    // The ProgID is still found but leads to a class id the library does not serve, hence
    // ClassNotAvailable. The same id looked up in the good registry gives ClassNotRegistered.
    std::string unservedClass = registry("unserved.json", [](RegisteredClass& c) {
        c.clsid = rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-0000000000FF}");
    });
    std::string corrupt = scratch_.file("corrupt.json");
    server_test::writeFile(corrupt, "{\"version\": 1,");

    struct Row {
        const char* label;
        std::string file;
        std::string name;
        Status status;
        std::vector<std::string> mentions;
    };
    const Row rows[] = {
        {"unknown ProgID", good, "Test.Nothing", Status::ClassNotRegistered, {"no class 'Test.Nothing' in", good}},
        {"unknown class id", good, "{0C1D2E3F-4A5B-4C6D-8E7F-0000000000FF}", Status::ClassNotRegistered,
         {"no class '{0C1D2E3F-4A5B-4C6D-8E7F-0000000000FF}'", good}},
        // A library path is no class name: the loader never opens a path it is handed.
        {"a path as name", good, kLibrary, Status::ClassNotRegistered, {"no class '" + kLibrary + "'"}},
        {"library gone", missingLibrary, "Test.ServedGauge", Status::LoadFailed,
         {"Test.ServedGauge", missingLibrary, "cannot open /nonexistent/libgauge.so"}},
        {"not a server", notAServer, "Test.ServedGauge", Status::LoadFailed, {notAServer, "is not a control server"}},
        {"class not served", unservedClass, "Test.ServedGauge", Status::ClassNotAvailable,
         {"Test.ServedGauge", unservedClass, kLibrary, "ClassNotAvailable"}},
        {"corrupt registry", corrupt, "Test.ServedGauge", Status::RegistryError, {corrupt, "not valid JSON"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row has its own loader: the row with the unserved class opens kLibrary, and the
        // loader's end unloads it before the check after the loop.
        rt::Loader loader({row.file});
        rt::Ref<rt::Control> control;
        std::string error;
        EXPECT_EQ(loader.create(row.name, control, error), row.status);
        EXPECT_FALSE(control);
        for (const std::string& piece : row.mentions)
            EXPECT_NE(error.find(piece), std::string::npos) << "'" << piece << "' not in: " << error;
    }
    EXPECT_FALSE(isLoaded(kLibrary));  // a path handed as a name was not opened
}

TEST_F(LoaderTest, SearchesTheRegistriesInOrder)
{
    std::string first = registry("first.json", [](RegisteredClass& c) { c.library = "/nonexistent/first.so"; });
    std::string second = registry("second.json");
    std::string none = scratch_.file("none.json");
    rt::Ref<rt::Control> control;
    std::string error;

    // The first file that lists the class decides, even when its library cannot be opened.
    EXPECT_EQ(rt::Loader({first, second}).create("Test.ServedGauge", control, error), Status::LoadFailed);
    EXPECT_NE(error.find("/nonexistent/first.so"), std::string::npos) << error;
    // A missing file lists nothing, and the search goes on. (The loader outlives the instance,
    // so that it unloads the server again when it goes.)
    {
        rt::Loader loader({none, second});
        EXPECT_EQ(loader.create("Test.ServedGauge", control, error), Status::Ok) << error;
        // control is declared outside this block and would outlive the loader, so it is released
        // by hand; otherwise the library would still be in use when the loader goes.
        control.reset();
    }
    EXPECT_EQ(rt::Loader({none}).create("Test.ServedGauge", control, error), Status::ClassNotRegistered);
    EXPECT_NE(error.find(none), std::string::npos) << error;
}

TEST_F(LoaderTest, UnloadsALibraryOnlyWhenNothingOfItLives)
{
    rt::Loader loader({registry("registry.json")});
    rt::Ref<rt::Control> control;
    std::string error;
    ASSERT_EQ(loader.create("Test.ServedGauge", control, error), Status::Ok) << error;

    // This is a second reference to the same instance: both must go before unloadUnused may close
    // the library.
    auto dispatch = rt::query<rt::Dispatch>(control);
    host::DispId id = 0;
    EXPECT_EQ(dispatch->idOfName(u"caption", id), Status::Ok);
    EXPECT_EQ(id, 2);

    loader.unloadUnused();
    EXPECT_TRUE(isLoaded(kLibrary));  // the instance still lives
    dispatch.reset();
    control.reset();
    loader.unloadUnused();
    EXPECT_FALSE(isLoaded(kLibrary));

    // Asked again, the loader opens the library anew.
    ASSERT_EQ(loader.create("Test.ServedGauge", control, error), Status::Ok) << error;
    // Nothing is reset here: control, declared after the loader, is destroyed first, and the
    // loader's destructor then unloads the library.
    EXPECT_TRUE(isLoaded(kLibrary));
}

// The slot's reference keeps the library in use after the local one is gone, and unloadUnused
// leaves thread data alone. The destructor has to clear the slot before it closes the library,
// because releasing the instance runs the library's code, which must still be mapped.
TEST_F(LoaderTest, DestroyingTheLoaderReleasesThreadDataThenUnloads)
{
    {
        rt::Loader loader({registry("registry.json")});
        rt::Ref<rt::Control> control;
        std::string error;
        ASSERT_EQ(loader.create("Test.ServedGauge", control, error), Status::Ok) << error;
        // What a shared per-thread form does: hold an instance in the thread's data.
        rt::threadSlot("loader test form") = std::make_shared<rt::Ref<rt::Control>>(control);
        control.reset();
        loader.unloadUnused();
        EXPECT_TRUE(isLoaded(kLibrary));
    }
    EXPECT_FALSE(rt::threadSlot("loader test form"));
    EXPECT_FALSE(isLoaded(kLibrary));
}

// A copy of the file at from, cut to its first bytes (all of it when bytes is npos) and then
// changed by patch.
std::string copyOf(const std::string& from, const std::string& to, std::size_t bytes = std::string::npos,
                   const std::function<void(std::string&)>& patch = [](std::string&) {})
{
    std::string content = server_test::readFile(from);
    // min keeps resize from growing the string: with npos it stays at its full size, and no zero
    // bytes are added.
    content.resize(std::min(bytes, content.size()));
    patch(content);
    server_test::writeFile(to, content);
    return to;
}

// These files have to be checked before dlopen gets them. It maps a library by its headers, and
// touching a mapped page past the end of a shortened file kills the process with SIGBUS instead of
// returning an error.
TEST_F(LoaderTest, OpensOnlyARegularFileHoldingACompleteSharedObject)
{
#ifdef VARNOLT_LIBRARY
    // The rows fail before a class is asked for, so this library need not serve the gauge.
    const std::string library = VARNOLT_LIBRARY;
#else
    const std::string library = kLibrary;
#endif
    const std::size_t size = std::filesystem::file_size(library);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader
    // that simply opened it would hang the test.
    const std::string fifo = scratch_.file("fifo.so");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    server_test::writeFile(scratch_.file("text.so"), "not a library\n");

    struct Row {
        const char* label;
        std::string file;
        const char* reason;
    };
    // The patches change single bytes of the ELF header: byte 1 belongs to the magic number, and
    // on a little-endian file bytes 16 and 18 are the low bytes of the file type and the machine.
    // The machine row picks EM_386 when the library itself is for ARM, so the value differs from
    // the original either way. 64 bytes are just the 64-bit ELF header, so the program header
    // table is cut off.
    const Row rows[] = {
        {"half a copy", copyOf(library, scratch_.file("half.so"), size / 2), "truncated: "},
        {"all but its last byte", copyOf(library, scratch_.file("short.so"), size - 1), "truncated: "},
        {"an ELF header alone", copyOf(library, scratch_.file("header.so"), 64), "truncated: the program header table"},
        {"a FIFO", fifo, "not a regular file (a FIFO)"},
        {"/dev/zero", "/dev/zero", "not a regular file (a character device)"},
        {"a directory", scratch_.path().string(), "not a regular file (a folder)"},
        {"a text file", scratch_.file("text.so"), "too short for an ELF header"},
        {"no ELF", copyOf(library, scratch_.file("noelf.so"), std::string::npos, [](std::string& c) { c[1] = 'X'; }),
         "no ELF magic number"},
        {"32-bit", copyOf(library, scratch_.file("elf32.so"), std::string::npos, [](std::string& c) { c[EI_CLASS] = ELFCLASS32; }),
         "not a 64-bit ELF file"},
        {"another machine", copyOf(library, scratch_.file("arm.so"), std::string::npos,
                                   [](std::string& c) { c[18] = static_cast<char>(c[18] == EM_ARM ? EM_386 : EM_ARM); }),
         "for another machine"},
        {"an executable", copyOf(library, scratch_.file("exec.so"), std::string::npos, [](std::string& c) { c[16] = ET_EXEC; }),
         "not a shared object but an executable"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        rt::Loader loader({registry(std::string(row.label) + ".json", [&](RegisteredClass& c) { c.library = row.file; })});
        rt::Ref<rt::Control> control;
        std::string error;
        EXPECT_EQ(loader.create("Test.ServedGauge", control, error), Status::LoadFailed);
        EXPECT_FALSE(control);
        EXPECT_NE(error.find("cannot open " + row.file + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }

    // A complete copy is a shared object like the original.
    std::string copy = copyOf(kLibrary, scratch_.file("copy.so"));
    rt::Loader loader({registry("copy.json", [&](RegisteredClass& c) { c.library = copy; })});
    rt::Ref<rt::Control> control;
    std::string error;
    EXPECT_EQ(loader.create("Test.ServedGauge", control, error), Status::Ok) << error;
}

// One loader for a whole process: several threads create and release instances through it
// at once (the registry read each time, the library opened once), then it unloads.
TEST_F(LoaderTest, ServesSeveralThreadsAtOnce)
{
    rt::Loader loader({registry("registry.json")});
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Each thread makes 25 instances: 13 by class id (i even) and 12 by ProgID (i odd).
            // unloadUnused runs at i = 0, 5, 10, 15 and 20, while this thread still holds its
            // control and others may be creating or releasing theirs.
            for (int i = 0; i < 25; ++i) {
                rt::Ref<rt::Control> control;
                std::string error;
                if (loader.create(i % 2 ? "Test.ServedGauge" : "{0C1D2E3F-4A5B-4C6D-8E7F-101112131415}", control,
                                  error) != Status::Ok)
                    ++failures;
                if (i % 5 == 0) loader.unloadUnused();
            }
        });
    // The lambdas hold loader and failures by reference, so the threads must end before the result
    // is read and the loader destroyed.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    loader.unloadUnused();
    EXPECT_FALSE(isLoaded(kLibrary));
}

// DllCanUnloadNow of the served library, called directly.
class CanUnloadNow : public testing::Test {
protected:
    // The exports are fetched by name, and the casts state their signatures, which nothing checks
    // against the library: a change to either function must be repeated here and in the members.
    void SetUp() override
    {
        handle_ = ::dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << ::dlerror();
        canUnloadNow_ = reinterpret_cast<Status (*)()>(::dlsym(handle_, "DllCanUnloadNow"));
        getClassObject_ = reinterpret_cast<Status (*)(const rt::Guid*, const rt::Guid*, void**)>(
            ::dlsym(handle_, "DllGetClassObject"));
        ASSERT_TRUE(canUnloadNow_ && getClassObject_);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, and then handle_ may be null. References into the
        // library must be gone by now, since releasing them would call unmapped code.
        if (handle_) ::dlclose(handle_);
    }

    // The caller owns the reference. In factory()->... it is a temporary, released at the end of
    // the statement, so it no longer counts when the next line asks DllCanUnloadNow.
    rt::Ref<rt::ClassFactory> factory()
    {
        rt::Ref<rt::ClassFactory> factory;
        EXPECT_EQ(getClassObject_(&served::kGauge.clsid, &rt::ClassFactory::iid, factory.put()), Status::Ok);
        return factory;
    }

    void* handle_ = nullptr;
    Status (*canUnloadNow_)() = nullptr;
    Status (*getClassObject_)(const rt::Guid*, const rt::Guid*, void**) = nullptr;
};

TEST_F(CanUnloadNow, UnknownClassIdIsNotAvailable)
{
    // Any non-null address will do: it shows that a failed call sets out to null rather than
    // leaving it alone. It is put back before the second call for the same reason.
    void* marker = &handle_;
    void* out = marker;
    const rt::Guid unknown = rt::guid("{0C1D2E3F-4A5B-4C6D-8E7F-0000000000FF}");
    EXPECT_EQ(getClassObject_(&unknown, &rt::ClassFactory::iid, &out), Status::ClassNotAvailable);
    EXPECT_EQ(out, nullptr);
    out = marker;
    EXPECT_EQ(getClassObject_(&served::kGauge.clsid, &rt::Dispatch::iid, &out), Status::NoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(getClassObject_(nullptr, &rt::ClassFactory::iid, &out), Status::Pointer);
    // None of the refused calls may leave a count behind, or the library would look in use for
    // good.
    EXPECT_EQ(canUnloadNow_(), Status::Ok);
}

TEST_F(CanUnloadNow, FalseWhileAFactoryOrALockLives)
{
    EXPECT_EQ(canUnloadNow_(), Status::Ok);
    rt::Ref<rt::ClassFactory> held = factory();
    EXPECT_EQ(canUnloadNow_(), Status::False);
    EXPECT_EQ(held->lockServer(true), Status::Ok);
    held.reset();
    EXPECT_EQ(canUnloadNow_(), Status::False);  // the lock outlives the factory
    // The lock belongs to the library and not to the factory that took it, so a new factory can
    // give it back.
    EXPECT_EQ(factory()->lockServer(false), Status::Ok);
    EXPECT_EQ(canUnloadNow_(), Status::Ok);
}

TEST_F(CanUnloadNow, FalseWhileAnInstanceLives)
{
    rt::Ref<rt::Control> control;
    ASSERT_EQ(factory()->createInstance(rt::Control::iid, control.put()), Status::Ok);
    EXPECT_EQ(canUnloadNow_(), Status::False);  // the factory is gone, the instance is not
    // The count goes by instances, not references: this one adds nothing to it but keeps the
    // instance alive after control is reset.
    auto dispatch = rt::query<rt::Dispatch>(control);
    control.reset();
    EXPECT_EQ(canUnloadNow_(), Status::False);  // another reference of the same instance
    dispatch.reset();
    EXPECT_EQ(canUnloadNow_(), Status::Ok);
}

}  // namespace
