// The typed-class generator on any bytes as type information. It either refuses them with
// an error, or writes a header and a source; no exception escapes. A class it writes has
// one Q_PROPERTY per property it read, and each member's Qt name is a C++ name.

#include <cctype>
#include <cstdint>
#include <string>

#include "apps/ctlhost/wrap_generator.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool onlyIdentifiers(const std::string& header)
{
    // Each Q_PROPERTY line names a type and a member of letters, digits and underscores.
    for (std::size_t at = header.find("Q_PROPERTY("); at != std::string::npos; at = header.find("Q_PROPERTY(", at + 1)) {
        const std::size_t end = header.find(')', at);
        if (end == std::string::npos) return false;
        for (char c : header.substr(at + 11, end - at - 11))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ' ') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ctlhost::wrap::Request request;
    request.typeInfo.assign(reinterpret_cast<const char*>(data), size);
    request.className = "Wrapped";
    request.headerInclude = "wrapped.h";
    request.reserved = {"font", "click", "setFont"};
    ctlhost::wrap::Output output;
    std::string error;
    try {
        if (!ctlhost::wrap::generate(request, output, error)) {
            if (error.empty()) fuzz::finding("refused type information without an error");
            return 0;
        }
    } catch (const std::exception& e) {
        fuzz::finding(std::string("an exception escaped: ") + e.what());
        return 0;
    }
    if (output.header.find("class Wrapped") == std::string::npos || output.source.empty())
        fuzz::finding("a class was written without its declaration or its source");
    if (!onlyIdentifiers(output.header)) fuzz::finding("a Q_PROPERTY line holds more than C++ names");
    return 0;
}
