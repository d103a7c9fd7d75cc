// ctlhost [--registry FILE] COMMAND ...

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/ctlhost/command.h"

namespace {

std::string executablePath(const char* argv0)
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
    return argv0;
}

int usage(FILE* out)
{
    std::fprintf(out, "usage: ctlhost [--registry FILE] COMMAND [ARG...]\n\ncommands:\n");
    for (const ctlhost::Command* command : ctlhost::commands())
        std::fprintf(out, "  %-44.*s %.*s\n", static_cast<int>(command->usage.size()),
                     command->usage.data(), static_cast<int>(command->summary.size()),
                     command->summary.data());
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv)
{
    ctlhost::Options options;
    options.self = executablePath(argv[0]);
    int at = 1;
    while (at < argc && std::strncmp(argv[at], "--", 2) == 0) {
        std::string option = argv[at];
        if (option == "--help") return usage(stdout);
        if (option == "--registry" && at + 1 < argc) {
            options.registry = argv[at + 1];
            at += 2;
        } else {
            std::fprintf(stderr, "ctlhost: unknown option '%s'\n", argv[at]);
            return usage(stderr);
        }
    }
    if (at >= argc) return usage(stderr);
    std::string name = argv[at++];
    std::vector<std::string> args(argv + at, argv + argc);
    for (const ctlhost::Command* command : ctlhost::commands())
        if (command->name == name) return command->run(options, args);
    std::fprintf(stderr, "ctlhost: unknown command '%s'\n", name.c_str());
    return usage(stderr);
}
