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

constexpr std::optional<EntryType> entryTypeOf(std::string_view name)
{
    for (const auto& row : kEntryTypes)
        if (row.name == name) return row.type;
    return std::nullopt;
}

// Dates a document holds: years 100 to 9999, as days since 30 December 1899.
constexpr bool dateInRange(double days) { return days >= -657434.0 && days < 2958466.0; }

}  // namespace doc
