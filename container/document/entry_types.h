/*
 * Maps entry types to their names in a document and back, both ways from one table, so that a name
 * that is written can be read again. A new type needs a row here and a larger array size.
 */
#pragma once
// The type names a document gives its property entries, shared by reading and writing.

#include <array>
#include <optional>
#include <string_view>

namespace doc {

enum class EntryType { I2, I4, R4, R8, BStr, Bool, Date, Font, Picture };

struct EntryTypeName {
    EntryType type;
    std::string_view name;
};

inline constexpr std::array<EntryTypeName, 9> kEntryTypes{{
    {EntryType::I2, "I2"},
    {EntryType::I4, "I4"},
    {EntryType::R4, "R4"},
    {EntryType::R8, "R8"},
    {EntryType::BStr, "BSTR"},
    {EntryType::Bool, "BOOL"},
    {EntryType::Date, "DATE"},
    {EntryType::Font, "FONT"},
    {EntryType::Picture, "PICTURE"},
}};

constexpr std::string_view entryTypeName(EntryType type)
{
    for (const auto& row : kEntryTypes)
        if (row.type == type) return row.name;
    return {};
}

// The match is exact, case included: "I2" is found, "i2" gives nullopt.
constexpr std::optional<EntryType> entryTypeOf(std::string_view name)
{
    for (const auto& row : kEntryTypes)
        if (row.name == name) return row.type;
    return std::nullopt;
}

}  // namespace doc
