// rt::defaultRegistryFiles() and rt::bundledRegistryPath(): the user's registry first, then
// the bundled one, found from where the runtime library itself was loaded. The layouts are
// checked on a copy of the built library, opened from a scratch folder.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/registry_search.h"
#include "tests/server/scratch.h"

namespace {
namespace fs = std::filesystem;

// The built runtime's bundledRegistryPath(), as a copy of the library placed at library
// answers it.
std::string bundledRegistryOfCopyAt(const fs::path& library)
{
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << dlerror();
        return {};
    }
    using Function = std::string (*)();
    auto function = reinterpret_cast<Function>(dlsym(handle, "_ZN2rt19bundledRegistryPathB5cxx11Ev"));
    std::string path = function ? function() : "(no rt::bundledRegistryPath in " + library.string() + ")";
    dlclose(handle);
    return path;
}

TEST(RegistrySearch, TheUsersRegistryThenTheOneBesideTheBuiltRuntime)
{
    server_test::ScratchDir scratch;
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    std::vector<std::string> files = rt::defaultRegistryFiles();
    if (saved) setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");

    // The build writes its registry into bin/, beside the runtime library.
    const std::string beside = (fs::canonical(RUNTIME_LIBRARY).parent_path() / "registry.json").string();
    EXPECT_EQ(files, (std::vector<std::string>{scratch.file("controls/registry.json"), beside}));
    EXPECT_EQ(rt::bundledRegistryPath(), beside);
}

TEST(RegistrySearch, TheBundledRegistryOfEachLayout)
{
    struct Row {
        const char* layout;
        bool besideLibrary;  // a registry.json in the library's own folder (a build tree)
        bool installed;      // the installed layout's registry (share/ctlhost/registry.json)
        bool throughLink;    // the library opened through a symbolic link in another folder
        const char* expected;
    };
    const Row rows[] = {
        {"installed", false, true, false, REGISTRY_IN_DATADIR},
        {"installed, opened through a link elsewhere", false, true, true, REGISTRY_IN_DATADIR},
        {"build tree: beside the library", true, false, false, LIBDIR "/registry.json"},
        {"both: the one beside the library", true, true, false, LIBDIR "/registry.json"},
        {"neither: where the installed one belongs", false, false, false, REGISTRY_IN_DATADIR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layout);
        server_test::ScratchDir scratch;
        const fs::path root = fs::canonical(scratch.path());
        const fs::path libdir = root / LIBDIR;
        fs::create_directories(libdir);
        fs::copy_file(RUNTIME_LIBRARY, libdir / "libctlrt.so.1");
        if (row.besideLibrary) server_test::writeFile((libdir / "registry.json").string(), "{}");
        if (row.installed) {
            fs::create_directories((root / REGISTRY_IN_DATADIR).parent_path());
            server_test::writeFile((root / REGISTRY_IN_DATADIR).string(), "{}");
        }
        fs::path opened = libdir / "libctlrt.so.1";
        if (row.throughLink) {
            fs::create_directories(root / "elsewhere");
            fs::create_symlink(opened, root / "elsewhere/libctlrt.so.1");
            opened = root / "elsewhere/libctlrt.so.1";
        }
        EXPECT_EQ(bundledRegistryOfCopyAt(opened), (root / row.expected).string());
    }
}

}  // namespace
