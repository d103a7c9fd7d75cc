/*
 * Answers lookups on the type tables and on a class's description. Type codes are found by
 * position, members and events by a scan in table order. The pointers returned point into the
 * class's own tables and are null when nothing matches.
 */
#include "runtime/description.h"

#include <array>
#include <utility>

#include "host/ascii.h"

namespace rt {
namespace {

struct TypeRow {
    TypeCode code;
    std::string_view name;
    host::VarType varType;
};

// Rows must stand in the order of TypeCode, since lookups index by its number and do not check the
// code column: Single is 4, so row 4 gives "Single" and R4. A new code needs its row at the same
// position.
constexpr std::array<TypeRow, 11> kTypes{{
    {TypeCode::Void, "void", host::VarType::Empty},
    {TypeCode::Boolean, "Boolean", host::VarType::Bool},
    {TypeCode::Integer, "Integer", host::VarType::I2},
    {TypeCode::Long, "Long", host::VarType::I4},
    {TypeCode::Single, "Single", host::VarType::R4},
    {TypeCode::Double, "Double", host::VarType::R8},
    {TypeCode::Date, "Date", host::VarType::Date},
    {TypeCode::String, "String", host::VarType::BStr},
    {TypeCode::Color, "OLE_COLOR", host::VarType::I4},
    {TypeCode::Picture, "Picture", host::VarType::Dispatch},
    {TypeCode::Font, "Font", host::VarType::Dispatch},
}};

}  // namespace

std::string_view typeName(TypeCode t) { return kTypes[static_cast<std::size_t>(t)].name; }
host::VarType varTypeOf(TypeCode t) { return kTypes[static_cast<std::size_t>(t)].varType; }

const Member* ClassDescription::findMember(host::DispId id) const
{
    for (const Member& m : members)
        if (m.id == id) return &m;
    return nullptr;
}

const Member* ClassDescription::findMember(host::StringView name) const
{
    // With duplicate names the first row wins.
    for (const Member& m : members)
        if (host::equalsIgnoringAsciiCase(m.name, name)) return &m;
    return nullptr;
}

const EventInfo* ClassDescription::findEvent(host::DispId id) const
{
    for (const EventInfo& e : events)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace rt
