// The typed-class generator on any bytes as type information. It either refuses them with
// an error, or writes a header and a source; no exception escapes. What it writes from
// outside text stays where it belongs: every Q_PROPERTY line holds C++ names only, no line
// holds a control character, and no comment line ends in a backslash (which would splice
// the next line into it).

#include <cstdint>
#include <sstream>
#include <string>

#include "apps/ctlhost/wrap_generator.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

void checkText(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fuzz::finding("a line holds a control character");
        if (!line.empty() && line.back() == '\\') fuzz::finding("a line ends in a backslash");
        const std::string property = "    Q_PROPERTY(";
        if (line.rfind(property, 0) != 0) continue;
        if (line.back() != ')') fuzz::finding("a Q_PROPERTY line does not end its declaration");
        for (std::size_t i = property.size(); i + 1 < line.size(); ++i)
            if (!isNameChar(line[i])) fuzz::finding("a Q_PROPERTY line holds more than C++ names");
    }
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
    checkText(output.header);
    checkText(output.source);
    return 0;
}
