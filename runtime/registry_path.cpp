#include <cstdlib>
#include <mutex>
#include <string>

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

}  // namespace

std::string userRegistryPath()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/controls/registry.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/controls/registry.json";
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
    return userRegistryPath();
}

}  // namespace rt
