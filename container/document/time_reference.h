#pragma once
// Which time a form's controls read as their local time. The controls take that time to be
// GMT+1 and shift it by their zone's offset, so the choice decides what a zone shows:
//
//   local  the computer's local time: "[GMT +01] Roma" shows the computer's clock, and the
//          other zones are right only where the computer runs on GMT+1;
//   zones  UTC + 1 hour, whatever the computer's zone: every zone shows the time of its
//          GMT offset.
//
// A form document names it in its optional field "timeReference"; one without the field
// reads as local.

#include <array>
#include <optional>
#include <string_view>

namespace doc {

enum class TimeReference { Local, Zones };

struct TimeReferenceName {
    TimeReference reference;
    std::string_view name;
};
inline constexpr std::array<TimeReferenceName, 2> kTimeReferenceNames{{
    {TimeReference::Local, "local"},
    {TimeReference::Zones, "zones"},
}};

// "local" or "zones".
constexpr std::string_view timeReferenceName(TimeReference reference)
{
    for (const auto& row : kTimeReferenceNames)
        if (row.reference == reference) return row.name;
    return {};
}

// The reference of that name (exactly as written above), or none.
constexpr std::optional<TimeReference> timeReferenceNamed(std::string_view name)
{
    for (const auto& row : kTimeReferenceNames)
        if (row.name == name) return row.reference;
    return std::nullopt;
}

}  // namespace doc
