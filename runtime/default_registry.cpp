#include "runtime/default_registry.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>

#include "runtime/server.h"

// The installed registry as seen from the installed runtime library; runtime/CMakeLists.txt
// works it out from the installation layout.
#ifndef CTL_BUNDLED_REGISTRY_FROM_RUNTIME
#error "CTL_BUNDLED_REGISTRY_FROM_RUNTIME names the installed registry relative to the runtime"
#endif

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBundledName = "registry.json";

std::optional<fs::path> executableFolder()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::nullopt;
    return self.parent_path();
}

// The folder of the shared object this function is in: libctlrt.so, wherever it was loaded
// from.
std::optional<fs::path> runtimeFolder()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&defaultRegistryFiles), &info) == 0 || !info.dli_fname ||
        !*info.dli_fname)
        return std::nullopt;
    std::error_code error;
    fs::path library = fs::canonical(info.dli_fname, error);
    if (error) return std::nullopt;
    return library.parent_path();
}

bool isFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::vector<std::string> defaultRegistryFiles()
{
    std::vector<std::string> files{userRegistryPath()};
    std::vector<fs::path> bundled;
    if (auto folder = executableFolder()) bundled.push_back(*folder / kBundledName);
    if (auto folder = runtimeFolder()) {
        bundled.push_back(*folder / kBundledName);
        bundled.push_back((*folder / CTL_BUNDLED_REGISTRY_FROM_RUNTIME).lexically_normal());
    }
    for (const fs::path& candidate : bundled) {
        if (!isFile(candidate)) continue;
        files.push_back(candidate.string());
        break;
    }
    return files;
}

}  // namespace rt
