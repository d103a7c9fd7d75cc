#pragma once
// Script values: parsing the typed literals of a command line, and printing variants as
// JSON.
//
// A value is a JSON literal, optionally typed by a prefix:
//   255 -> I2 (I4 when it does not fit 16 bits, R8 when it does not fit 32), 2.5 -> R8,
//   "text" -> BSTR, true/false -> BOOL, null -> EMPTY, 0x8000000F -> I4 (hex, 32 bits,
//   read as unsigned so colours can be written as they print);
//   i2: i4: r4: r8: bool: str: date: convert the literal by the automation rules
//   (date: takes days such as date:0.75 or a text such as date:"2026-12-18 14:30:00");
//   font:{"name":"Arial","size":12,"bold":true} makes a font object.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/variant.h"

namespace script {

using Json = nlohmann::ordered_json;

// Parses one value token. On failure returns TypeMismatch (no value at all) or the
// conversion's status (Overflow for i2:40000), with error saying what was wrong.
host::Status parseValue(std::string_view token, host::Variant& value, std::string& error);

// A Single as the shortest decimal text that reads back as that Single.
Json singleJson(host::Single value);
// A colour as an unsigned 32-bit number.
inline Json colorJson(host::Color color) { return Json(color.value); }
// A font's attributes.
Json fontJson(const host::Font& font);

// The variant's value: numbers exactly, BOOL as true/false, DATE as days, BSTR as text,
// fonts as their attributes, other objects as {"kind":...}, EMPTY as null. asColor prints
// a number as an unsigned 32-bit colour.
Json valueJson(const host::Variant& value, bool asColor = false);
// "I2", "BSTR" ..., or "OLE_COLOR" when asColor.
std::string typeText(const host::Variant& value, bool asColor = false);

// A variant from {"type":T,"value":V} as a saved bag prints it. TypeMismatch for an
// unknown type or a value of the wrong kind, the conversion's status (Overflow) for one
// that does not fit; error says which.
host::Status variantFromJson(const Json& type, const Json& value, host::Variant& out, std::string& error);

}  // namespace script
