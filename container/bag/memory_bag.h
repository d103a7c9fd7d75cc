#pragma once
// A property bag held in memory: typed entries in the order they were first written.
//
// writeProperty stores an entry only when the value differs from its default. Numbers
// (and Booleans and dates) compare by value across types, so I2 255, I4 255 and R8 255.0
// are the same value; texts compare exactly; fonts by their attributes, pictures by
// identity. Writing a value equal to the default removes an entry saved earlier, so the
// bag never holds a default. Keys compare case-insensitively (ASCII), as member names do.

#include <string>
#include <vector>

#include "host/site.h"

namespace bag {

struct Entry {
    host::String key;
    host::Variant value;
    friend bool operator==(const Entry&, const Entry&) = default;
};

class MemoryBag final : public host::PropertyBag {
public:
    MemoryBag() = default;
    explicit MemoryBag(std::vector<Entry> entries);

    // The saved value, in the type it was saved with; defaultValue when absent.
    host::Status readProperty(host::StringView name, const host::Variant& defaultValue,
                              host::Variant& value) override;
    host::Status writeProperty(host::StringView name, const host::Variant& value,
                               const host::Variant& defaultValue) override;

    // Stores value under key whatever it is (for bags read from a document).
    void set(host::StringView key, host::Variant value);
    // The entry for key, or null.
    const Entry* find(host::StringView key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// Whether a bag would treat value as equal to defaultValue (the rule above).
bool sameValue(const host::Variant& value, const host::Variant& defaultValue);

}  // namespace bag
