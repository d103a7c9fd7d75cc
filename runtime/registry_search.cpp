#include "runtime/registry_search.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "runtime/server.h"

#ifndef CTL_REGISTRY_FROM_LIBDIR
#error "CTL_REGISTRY_FROM_LIBDIR: the installed registry relative to the library folder"
#endif

namespace rt {
namespace fs = std::filesystem;

namespace {

// An address inside this library. Of internal linkage, so that it is this copy's own even
// when another copy of the runtime is loaded too (an exported name would be looked up).
const char anchor = 0;

// The folder this library was loaded from, symbolic links and ".." resolved.
fs::path libraryFolder()
{
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || !info.dli_fname) return {};
    std::error_code error;
    fs::path library = fs::weakly_canonical(fs::absolute(info.dli_fname, error), error);
    if (error) return {};
    return library.parent_path();
}

}  // namespace

std::string bundledRegistryPath()
{
    const fs::path folder = libraryFolder();
    if (folder.empty()) return {};
    // A build tree keeps the libraries, ctlhost and the registry in one folder.
    const fs::path beside = folder / "registry.json";
    std::error_code error;
    if (fs::is_regular_file(beside, error)) return beside.string();
    return (folder / CTL_REGISTRY_FROM_LIBDIR).lexically_normal().string();
}

std::vector<std::string> defaultRegistryFiles()
{
    std::vector<std::string> files;
    if (std::string user = userRegistryPath(); !user.empty()) files.push_back(std::move(user));
    if (std::string bundled = bundledRegistryPath(); !bundled.empty()) files.push_back(std::move(bundled));
    return files;
}

}  // namespace rt
