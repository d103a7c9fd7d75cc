#pragma once
// A class's type information as JSON, for tools and containers that read it as text:
//
//   {"class": {identity, library, typeLibrary, miscStatus, toolbox},
//    "interfaces": [{"name", "iid", "flags", "role", "predecessor"?}],
//    "members": [{"name", "dispid", "kind", "type", "params": [{"name", "type", "byRef"}], "help"}],
//    "events": [{"name", "dispid", "help"}]}
//
// One member entry per accessor, in the class's slot order: a property gives a "get" entry
// and a "put" entry ("putref" for a Picture or Font property); a method gives a "method"
// entry. "type" is what the call gives back: the property's type for "get", "void" for a
// put, the result type for a method.
//
// Dispatch ids are JSON strings in one form: ids from 0x10000 up are written as eight
// upper-case hex digits ("0x68030036"), smaller ones, the standard negative ids included,
// in decimal ("1", "-512"). strtol(text, nullptr, 0) reads either.

#include <array>
#include <cstdint>
#include <string>

#include "host/export.h"
#include "runtime/description.h"
#include "runtime/registry.h"

namespace rt {

// The dispatch id as it appears in the JSON ("0x68030036", "-512").
CTL_RT_EXPORT std::string dispIdText(host::DispId id);

// The names of the miscellaneous status bits set in bits, lowest bit first, with
// "0x........" for any bit this table does not name.
CTL_RT_EXPORT std::vector<std::string> miscStatusNames(std::uint32_t bits);

// The type information of cls, indented by two spaces. registration, when given, adds what
// the registry records of the class (library path, type library).
CTL_RT_EXPORT std::string typeInfoJson(const ClassDescription& cls, const RegisteredClass* registration);

// The 16 colours of a toolbox picture, as 0xRRGGBB, by palette index: black, dark red, dark
// green, dark yellow, dark blue, dark magenta, dark cyan, light grey, grey, red, green,
// yellow, blue, magenta, cyan, white.
inline constexpr std::array<std::uint32_t, 16> kToolboxPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

}  // namespace rt
