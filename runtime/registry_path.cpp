#include <cstdlib>
#include <string>

#include "runtime/server.h"

namespace rt {
namespace {
std::string& overridePath()
{
    static std::string path;
    return path;
}
}  // namespace

std::string userRegistryPath()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/controls/registry.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/controls/registry.json";
}

void setRegistryPath(std::string path) { overridePath() = std::move(path); }

std::string registryPath() { return overridePath().empty() ? userRegistryPath() : overridePath(); }

}  // namespace rt
