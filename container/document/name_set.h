#pragma once
// Sets of control names and of property keys that tell them apart as sameName and sameKey
// do (ASCII letters in any case are the same), in constant time per name, so that checking
// a form of tens of thousands of controls for a name given twice stays linear.

#include <string>
#include <string_view>
#include <unordered_set>

#include "container/document/rules.h"
#include "host/ascii.h"
#include "host/types.h"

namespace doc {

namespace detail {
struct SameName {
    bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};
struct SameKey {
    bool operator()(host::StringView a, host::StringView b) const { return sameKey(a, b); }
};
}  // namespace detail

// Each insert returns false when an equal name (or key) is in the set already.
class NameSet {
public:
    bool insert(std::string_view name) { return names_.emplace(name).second; }
    bool contains(std::string_view name) const { return names_.count(std::string(name)) > 0; }

private:
    std::unordered_set<std::string, host::CaseBlindHash, detail::SameName> names_;
};

class KeySet {
public:
    bool insert(host::StringView key) { return keys_.emplace(key).second; }

private:
    std::unordered_set<host::String, host::CaseBlindHash, detail::SameKey> keys_;
};

}  // namespace doc
