#pragma once
// The rules a document's names and classes follow, checked both when reading and before
// writing, so that a saved document always loads again.

#include <string>
#include <string_view>

#include "host/objects.h"
#include "host/types.h"

namespace doc {

// Each returns what is wrong, or an empty string when the text is fine.

// A control name: a letter, then letters, digits or "_", at most 40 characters.
std::string controlNameFault(std::string_view name);
// A class: a ProgID ("Vendor.Class[.Version]") or a class id in braces; never a file path.
std::string classFault(std::string_view classId);
// A property key: not empty.
std::string keyFault(host::StringView key);
// A font: a name that is not empty and a size above 0 (and finite).
std::string fontFault(const host::Font::Attributes& font);

// Numbers and texts as a document holds them.

// Whether a double rounds to a finite Single: below FLT_MAX plus half its last place.
bool fitsSingle(double number);
// A number that fitsSingle, as that Single (the clamp keeps the cast inside its range).
host::Single asSingle(double number);
// How many UTF-16 code units the (valid) UTF-8 text becomes.
std::size_t utf16Length(std::string_view utf8);

// Case-insensitive (ASCII letters) equality, the way names and keys are told apart.
bool sameName(std::string_view a, std::string_view b);
bool sameKey(host::StringView a, host::StringView b);

}  // namespace doc
