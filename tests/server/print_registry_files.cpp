// Prints rt::defaultRegistryFiles(), one per line, for the tests that place this program
// and the runtime in the folder layouts of a build and an installation.

#include <cstdio>

#include "runtime/default_registry.h"

int main()
{
    for (const std::string& file : rt::defaultRegistryFiles()) std::printf("%s\n", file.c_str());
    return 0;
}
