#include "apps/ctlhost/command.h"

namespace ctlhost {

namespace {
std::vector<const Command*>& table()
{
    static std::vector<const Command*> commands;
    return commands;
}
}  // namespace

Command::Command(std::string_view name_, std::string_view usage_, std::string_view summary_,
                 CommandFunction run_)
    : name(name_), usage(usage_), summary(summary_), run(run_)
{
    table().push_back(this);
}

const std::vector<const Command*>& commands() { return table(); }

}  // namespace ctlhost

#include <filesystem>

#include "runtime/server.h"

namespace ctlhost {

std::vector<std::string> registrySearchPath(const Options& options)
{
    if (!options.registry.empty()) return {options.registry};
    auto beside = std::filesystem::path(options.self).parent_path() / "registry.json";
    return {rt::userRegistryPath(), beside.string()};
}

}  // namespace ctlhost
