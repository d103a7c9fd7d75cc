#include "runtime/description.h"

#include <array>
#include <utility>

namespace rt {
namespace {

struct TypeRow {
    TypeCode code;
    std::string_view name;
    host::VarType varType;
};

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

char16_t foldCase(char16_t c) { return (c >= u'a' && c <= u'z') ? c - u'a' + u'A' : c; }

bool equalsIgnoringCase(std::string_view ascii, host::StringView name)
{
    if (ascii.size() != name.size()) return false;
    for (std::size_t i = 0; i < ascii.size(); ++i)
        if (foldCase(static_cast<char16_t>(ascii[i])) != foldCase(name[i])) return false;
    return true;
}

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
    for (const Member& m : members)
        if (equalsIgnoringCase(m.name, name)) return &m;
    return nullptr;
}

const EventInfo* ClassDescription::findEvent(host::DispId id) const
{
    for (const EventInfo& e : events)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace rt
