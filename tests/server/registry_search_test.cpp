// rt::defaultRegistryFiles() and rt::bundledRegistryPath(): the user's registry first, then
// the bundled one, found from where the runtime library itself was loaded. The layouts are
// checked on a copy of the built library, opened from a scratch folder.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/registry_search.h"
#include "runtime/server.h"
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

// The user's registry follows the XDG base directory rules: a relative XDG_DATA_HOME is
// ignored for HOME's data folder, and without an absolute folder there is no user's registry
// (never one under the current folder), so the search holds the bundled one alone.
TEST(RegistrySearch, TheUsersRegistryIsOnlyEverUnderAnAbsoluteFolder)
{
    struct Row {
        const char* what;
        const char* data;  // XDG_DATA_HOME, nullptr for unset
        const char* home;  // HOME, nullptr for unset
        std::string user;  // the user's registry, empty for none
    };
    const Row rows[] = {
        {"XDG_DATA_HOME", "/srv/data", "/home/u", "/srv/data/controls/registry.json"},
        {"HOME's data folder", nullptr, "/home/u", "/home/u/.local/share/controls/registry.json"},
        {"an empty XDG_DATA_HOME", "", "/home/u", "/home/u/.local/share/controls/registry.json"},
        {"a relative XDG_DATA_HOME", "data", "/home/u", "/home/u/.local/share/controls/registry.json"},
        {"a relative XDG_DATA_HOME, no HOME", "data", nullptr, ""},
        {"no HOME", nullptr, nullptr, ""},
        {"a relative HOME", nullptr, "u", ""},
    };
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[2];
    for (int i = 0; i < 2; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const char* values[] = {row.data, row.home};
        for (int i = 0; i < 2; ++i) {
            if (values[i]) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        EXPECT_EQ(rt::userRegistryPath(), row.user);
        std::vector<std::string> files = rt::defaultRegistryFiles();
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(files.front() == row.user, !row.user.empty());
        EXPECT_EQ(files.size(), row.user.empty() ? 1u : 2u);
        if (row.user.empty()) {
            try {
                rt::registryPath();
                ADD_FAILURE() << "a registry to write without an absolute folder";
            } catch (const rt::RegistryError& error) {
                EXPECT_NE(std::string(error.what()).find("no user's registry to write: XDG_DATA_HOME"), std::string::npos)
                    << error.what();
            }
        } else {
            EXPECT_EQ(rt::registryPath(), row.user);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    }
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
