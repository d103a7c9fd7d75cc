/*
 * Keeps saved properties as a list of entries and decides which values are worth saving. A write
 * first compares the value with its default: an equal one erases the entry, another one goes
 * through set, which replaces the value in place or appends it. Reads search the same list and
 * fall back on the caller's default.
 */
#include "container/bag/memory_bag.h"

#include <algorithm>
#include <unordered_map>

#include "host/ascii.h"

namespace bag {

namespace {

bool isNumeric(host::VarType t)
{
    switch (t) {
    case host::VarType::I2:
    case host::VarType::I4:
    case host::VarType::R4:
    case host::VarType::R8:
    case host::VarType::Date:
    case host::VarType::Bool:
        return true;
    default:
        return false;
    }
}

// Two null references are equal, a null and an object are not. Distinct font objects match when
// their attributes do; for other kinds only the same object matches.
bool sameObject(const host::ObjectRef& a, const host::ObjectRef& b)
{
    if (a == b) return true;
    if (!a || !b || a->kind() != b->kind()) return false;
    if (a->kind() == host::ObjectKind::Font)
        return static_cast<const host::Font&>(*a).attributes() ==
               static_cast<const host::Font&>(*b).attributes();
    return false;
}

}  // namespace

bool sameValue(const host::Variant& value, const host::Variant& defaultValue)
{
    if (isNumeric(value.type()) && isNumeric(defaultValue.type())) {
        double a = 0, b = 0;
        return host::numericValue(value, a) && host::numericValue(defaultValue, b) && a == b;
    }
    // Must come before the general comparison, so that two separate fonts with the same attributes
    // count as equal.
    if (value.type() == host::VarType::Dispatch && defaultValue.type() == host::VarType::Dispatch)
        return sameObject(value.object(), defaultValue.object());
    return value == defaultValue;
}

// As set() for each entry in turn, with the keys seen so far in a hash table, so that a bag
// of tens of thousands of entries (a document's) is built in linear time.
MemoryBag::MemoryBag(std::vector<Entry> entries)
{
    std::unordered_map<host::String, std::size_t> at;
    at.reserve(entries.size());
    entries_.reserve(entries.size());
    for (Entry& entry : entries) {
        // The index offered is the one push_back is about to fill. A repeated key keeps its first
        // spelling and place but takes the last value: "Delay" = 1 then "DELAY" = 2 leaves one
        // entry, "Delay" = 2.
        auto [found, fresh] = at.try_emplace(host::foldedAscii(entry.key), entries_.size());
        if (fresh)
            entries_.push_back(std::move(entry));
        else
            entries_[found->second].value = std::move(entry.value);
    }
}

host::Status MemoryBag::readProperty(host::StringView name, const host::Variant& defaultValue,
                                     host::Variant& value)
{
    const Entry* entry = find(name);
    // An absent entry is no failure: the caller gets the default and Ok, just as for a saved
    // value.
    value = entry ? entry->value : defaultValue;
    return host::Status::Ok;
}

host::Status MemoryBag::writeProperty(host::StringView name, const host::Variant& value,
                                      const host::Variant& defaultValue)
{
    if (sameValue(value, defaultValue)) {
        // Erasing matters when an earlier write saved another value, which a later read would
        // otherwise return. With no such entry nothing happens.
        std::erase_if(entries_, [&](const Entry& e) { return host::equalsIgnoringAsciiCase(e.key, name); });
        return host::Status::Ok;
    }
    // A font is saved as it is now: later changes to the control's font object do not
    // reach the saved copy.
    if (value.type() == host::VarType::Dispatch && value.object() &&
        value.object()->kind() == host::ObjectKind::Font) {
        const auto& font = static_cast<const host::Font&>(*value.object());
        set(name, host::ObjectRef(std::make_shared<host::Font>(font.attributes())));
    } else {
        set(name, value);
    }
    return host::Status::Ok;
}

void MemoryBag::set(host::StringView key, host::Variant value)
{
    for (Entry& entry : entries_)
        if (host::equalsIgnoringAsciiCase(entry.key, key)) {
            entry.value = std::move(value);
            return;
        }
    entries_.push_back({host::String(key), std::move(value)});
}

// The pointer leads into entries_, so a later set, write or clear may leave it dangling.
const Entry* MemoryBag::find(host::StringView key) const
{
    for (const Entry& entry : entries_)
        if (host::equalsIgnoringAsciiCase(entry.key, key)) return &entry;
    return nullptr;
}

}  // namespace bag
