// Whole scripts on the headless host, with the real control servers: they are registered at
// start-up into a registry in the scratch folder and created through the loader, as
// `ctlhost script` does. Files of load @FILE and svg FILE stay in a folder of the scratch
// folder (emptied after each input). Every line the interpreter prints must be JSON.
//
// A few commands do work that grows with a number in them (ticks, the compass's pause and
// its turn); lines that ask for more than a fuzzer can run many times a second are skipped.

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "container/script/interpreter.h"
#include "container/script/values.h"
#include "runtime/loader.h"
#include "runtime/registry.h"
#include "runtime/server.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The compass's members whose work grows with their value.
constexpr long long kDelayId = 0x68030000;
constexpr long long kImpostaAngloId = 0x68030001;

void registerServer(const char* library, const std::string& registry)
{
    // RTLD_NODELETE: the library stays mapped after dlclose (the loader opens it again), so
    // libFuzzer's coverage counters inside it stay valid.
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) fuzz::finding(std::string("cannot open ") + library + ": " + ::dlerror());
    auto entry = reinterpret_cast<host::Status (*)()>(::dlsym(handle, "DllRegisterServer"));
    if (!entry) fuzz::finding(std::string(library) + " has no DllRegisterServer");
    rt::setRegistryPath(registry);
    if (host::failed(entry())) fuzz::finding(std::string("registering ") + library + " failed: " + rt::lastRegistrationError());
    ::dlclose(handle);
}

struct Setup {
    Setup()
    {
        const std::string registry = fuzz::scratchFolder() + "/registry.json";
        registerServer(VARNOLT_LIBRARY, registry);
        registerServer(SORVENT_LIBRARY, registry);
        loader = std::make_unique<rt::Loader>(std::vector<std::string>{registry});
        files = fuzz::scratchFolder() + "/files";
        std::filesystem::create_directories(files);
    }
    std::unique_ptr<rt::Loader> loader;
    std::string files;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool wholeNumber(const std::string& text, long long& out)
{
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const char* begin = text.c_str() + (hex ? 2 : 0);
    char* end = nullptr;
    out = std::strtoll(begin, &end, hex ? 16 : 10);
    return *begin && end && *end == '\0';
}

bool smallAngle(const std::string& token)
{
    host::Variant value, number;
    std::string error;
    if (host::failed(script::parseValue(token, value, error)) ||
        host::failed(host::changeType(value, host::VarType::R8, number)))
        return true;  // the interpreter refuses it
    return std::fabs(number.r8()) <= 720;
}

bool quickEnough(std::string_view line)
{
    std::vector<std::string> words = script::splitWords(script::stripComment(line));
    std::size_t at = 0;
    while (at < words.size() && words[at] == "post") ++at;
    if (at >= words.size()) return true;
    auto word = [&](std::size_t i) { return at + i < words.size() ? words[at + i] : std::string(); };
    long long n = 0;
    if (words[at] == "tick") return !wholeNumber(word(1), n) || n <= 100;
    if (words[at] == "put") {
        std::string name = lower(word(1));
        return name != "delay" && (name != "impostaanglo" || smallAngle(word(2)));
    }
    if (words[at] == "invoke" && wholeNumber(word(1), n))
        return n != kDelayId && (n != kImpostaAngloId || smallAngle(word(3)));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setup& s = setup();
    std::ostringstream out;
    {
        script::Interpreter interpreter(
            [&s](std::string_view progId, rt::Ref<rt::Control>& control, std::string& error) {
                return s.loader->create(progId, control, error);
            },
            out);
        interpreter.confineFilesTo(s.files);
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (quickEnough(line)) interpreter.runLine(line, number);
        }
        interpreter.finish();
    }
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);)
        if (nlohmann::json::parse(line, nullptr, false).is_discarded())
            fuzz::finding("the interpreter printed a line that is no JSON: " + line);
    fuzz::emptyFolder(s.files);
    return 0;
}
