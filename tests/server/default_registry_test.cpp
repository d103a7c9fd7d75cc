// The default registry search path: the user's registry, then the bundled registry found
// beside the running program, beside the runtime library, or where an installation keeps
// it. A small program that prints the path runs with itself and a copy of the runtime
// placed as a build or an installation places them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/server/scratch.h"

namespace {

namespace fs = std::filesystem;
using server_test::quote;
using server_test::ScratchDir;

struct Layout {
    const char* what;
    const char* program;                   // folders relative to the scratch folder
    const char* runtime;
    std::vector<const char*> registries;   // bundled registry files that exist
    const char* found;                     // the bundled one expected, or nullptr
};

const Layout kLayouts[] = {
    {"a program with its own registry", "app", "app", {"app/registry.json"}, "app/registry.json"},
    {"a build: program and runtime in one folder", "bin", "bin", {"bin/registry.json"}, "bin/registry.json"},
    {"a program elsewhere, the registry beside the runtime", "app", "lib", {"lib/registry.json"}, "lib/registry.json"},
    {"an installation: bin/ and lib/controls/", "app", "lib/controls", {"bin/registry.json"}, "bin/registry.json"},
    {"the program's registry before the runtime's", "app", "lib", {"app/registry.json", "lib/registry.json"},
     "app/registry.json"},
    {"no bundled registry", "app", "lib/controls", {}, nullptr},
};

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

TEST(DefaultRegistryFiles, TheUsersRegistryThenTheBundledOneOfTheLayout)
{
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.what);
        ScratchDir scratch;
        const fs::path root = fs::canonical(scratch.path());
        fs::create_directories(root / layout.program);
        fs::create_directories(root / layout.runtime);
        const fs::path program = root / layout.program / "print_registry_files";
        fs::copy_file(PRINT_REGISTRY_FILES, program);
        const fs::path runtime = root / layout.runtime / fs::path(RUNTIME_LIBRARY).filename();
        if (!fs::exists(runtime)) fs::copy_file(RUNTIME_LIBRARY, runtime);
        for (const char* registry : layout.registries) {
            fs::create_directories((root / registry).parent_path());
            server_test::writeFile((root / registry).string(), "{\"version\": 1, \"classes\": []}\n");
        }

        server_test::Run run = server_test::runCommand(
            "XDG_DATA_HOME=" + quote((root / "data").string()) + " LD_LIBRARY_PATH=" +
                quote((root / layout.runtime).string()) + " " + quote(program.string()),
            scratch);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::string> expected{(root / "data/controls/registry.json").string()};
        if (layout.found) expected.push_back((root / layout.found).string());
        EXPECT_EQ(lines(run.out), expected);
    }
}

}  // namespace
