#pragma once
// Lets GoogleTest print a Status by its name and value, and a Variant by its type and
// value, instead of their bytes.

#include <cstdio>
#include <ostream>

#include "host/status.h"
#include "host/variant.h"

namespace host {

inline void PrintTo(Status status, std::ostream* os)
{
    char value[16];
    std::snprintf(value, sizeof value, "0x%08X", static_cast<unsigned>(status));
    *os << statusName(status) << " (" << value << ")";
}

inline void PrintTo(const Variant& v, std::ostream* os)
{
    *os << varTypeName(v.type());
    double number = 0;
    if (v.type() == VarType::BStr) *os << " \"" << toUtf8(v.bstr()) << '"';
    else if (numericValue(v, number)) *os << ' ' << number;
    else if (v.type() == VarType::Dispatch) *os << (v.object() ? " object" : " nothing");
}

}  // namespace host
