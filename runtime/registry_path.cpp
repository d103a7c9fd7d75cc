#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/registry.h"
#include "runtime/server.h"

namespace rt {
namespace {

// The registry path set for this process, shared by its threads (a host that registers from
// a worker thread while another reads it).
struct Override {
    std::mutex mutex;
    std::string path;
};

Override& overridePath()
{
    static auto& instance = *new Override;  // never destroyed: used by static destructors too
    return instance;
}

// The value of an environment variable that names an absolute folder. The XDG base
// directory rules have a relative value ignored, so that no file lands in whatever folder a
// program happens to run in; empty counts as unset.
std::optional<std::string> absoluteFolder(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return std::nullopt;
    return std::string(value);
}

// "HOME is not set", "XDG_DATA_HOME is the relative path 'data', which is ignored".
std::string whyNot(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::string(variable) + " is not set";
    return std::string(variable) + " is the relative path '" + value + "', which is ignored";
}

}  // namespace

std::string userRegistryPath()
{
    if (auto data = absoluteFolder("XDG_DATA_HOME")) return *data + "/controls/registry.json";
    if (auto home = absoluteFolder("HOME")) return *home + "/.local/share/controls/registry.json";
    return {};
}

void setRegistryPath(std::string path)
{
    Override& o = overridePath();
    std::lock_guard lock(o.mutex);
    o.path = std::move(path);
}

std::string registryPath()
{
    Override& o = overridePath();
    {
        std::lock_guard lock(o.mutex);
        if (!o.path.empty()) return o.path;
    }
    std::string user = userRegistryPath();
    if (user.empty())
        throw RegistryError("no user's registry to write: " + whyNot("XDG_DATA_HOME") + " and " + whyNot("HOME"));
    return user;
}

}  // namespace rt
