#pragma once
// The ctlhost command table. Each command registers itself from its own file:
//
//   static const ctlhost::Command kScript{"script", "script [FILE|-]", "run a script", &run};

#include <string>
#include <string_view>
#include <vector>

namespace ctlhost {

struct Options {
    std::string registry;  // --registry FILE, empty when not given
    std::string self;      // absolute path of the ctlhost executable
};

using CommandFunction = int (*)(const Options& options, const std::vector<std::string>& args);

struct Command {
    Command(std::string_view name, std::string_view usage, std::string_view summary,
            CommandFunction run);
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    CommandFunction run;
};

const std::vector<const Command*>& commands();

// The registry files a command that creates controls searches: --registry alone when given,
// otherwise the user's registry, then the one written beside the ctlhost executable.
std::vector<std::string> registrySearchPath(const Options& options);

}  // namespace ctlhost
