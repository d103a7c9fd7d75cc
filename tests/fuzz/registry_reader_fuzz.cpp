// The registry reader on any file. A registry is either refused with a RegistryError that
// names the file, or read; every class read is found again by its ProgID and its class id,
// and the list written to a registry reads back unchanged.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "runtime/registry.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzz::scratchFolder() + "/registry.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    std::vector<rt::RegisteredClass> classes;
    try {
        classes = rt::readRegistry(file);
    } catch (const rt::RegistryError& failure) {
        if (std::string(failure.what()).find(file) == std::string::npos)
            fuzz::finding(std::string("a refused registry's message does not name the file: ") + failure.what());
        fuzz::checkPlace(failure.what(), file, std::string_view(reinterpret_cast<const char*>(data), size));
        return 0;
    }
    for (const rt::RegisteredClass& entry : classes) {
        if (!rt::findClass(classes, entry.progId)) fuzz::finding("a class read is not found by its ProgID");
        if (!rt::findClass(classes, entry.clsid.toString())) fuzz::finding("a class read is not found by its class id");
    }
    const std::string copy = fuzz::scratchFolder() + "/copy.json";
    std::remove(copy.c_str());
    try {
        rt::updateRegistry(copy, [&](std::vector<rt::RegisteredClass>& list) { list = classes; });
        if (rt::readRegistry(copy) != classes) fuzz::finding("a registry written from what was read reads back otherwise");
    } catch (const rt::RegistryError& failure) {
        fuzz::finding(std::string("a registry written from what was read cannot be read back: ") + failure.what());
    }
    return 0;
}
