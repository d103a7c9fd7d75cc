// Every control server exports exactly the four entry points, checked on the built files.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/server/scratch.h"

namespace {

// Asks nm for the dynamic symbols that each listed shared library defines and compares the set of
// names with the DLL entry points, so a missing entry point fails the test just as an extra symbol
// does. The parameters pair a label, used in the test's name, with the path to inspect.
struct Server {
    const char* label;
    std::string file;
};

void PrintTo(const Server& server, std::ostream* out) { *out << server.file; }

class Exports : public testing::TestWithParam<Server> {};

TEST_P(Exports, OnlyTheFourEntryPoints)
{
    const Server& server = GetParam();
    if (!std::filesystem::exists(server.file)) GTEST_SKIP() << server.file << " is not built";

    server_test::ScratchDir scratch;
    server_test::Run nm = server_test::runCommand("nm -D --defined-only " + server_test::quote(server.file), scratch);
    ASSERT_EQ(nm.exitCode, 0) << nm.err;

    // Lines read "ADDRESS TYPE NAME"; the name may carry a version ("name@@VERSION").
    std::set<std::string> names;
    std::istringstream lines(nm.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (!(fields >> address >> type >> name)) continue;
        // Without an '@', find returns npos and substr keeps the whole name; "f@@V1" becomes "f".
        names.insert(name.substr(0, name.find('@')));
    }
    EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"}))
        << nm.out;
}

// GoogleTest takes only letters, digits and underscores in the name the lambda returns, so it
// gives the label and not the path.
INSTANTIATE_TEST_SUITE_P(Servers, Exports,
                         testing::Values(Server{"gauge", GAUGE_SERVER}, Server{"varnolt", BIN_DIR "/libvarnolt.so"},
                                         Server{"sorvent", BIN_DIR "/libsorvent.so"}),
                         [](const testing::TestParamInfo<Server>& info) { return info.param.label; });

}  // namespace
