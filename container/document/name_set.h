#pragma once
// Sets of control names and of property keys that tell them apart as sameName and sameKey
// do (ASCII letters in any case are the same), in constant time per name, so that checking
// a form of tens of thousands of controls for a name given twice stays linear.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "container/document/rules.h"
#include "host/ascii.h"
#include "host/types.h"

namespace doc {

namespace detail {
// A hash that agrees with case-insensitive equality: it sees every ASCII letter in lower case.
struct CaseBlindHash {
    std::size_t operator()(std::string_view text) const { return hash(text); }
    std::size_t operator()(host::StringView text) const { return hash(text); }

    template <typename View>
    static std::size_t hash(View text)
    {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (auto c : text) {
            std::uint64_t unit = host::asciiLower(static_cast<char32_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c)));
            hash = (hash ^ unit) * 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};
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
    std::unordered_set<std::string, detail::CaseBlindHash, detail::SameName> names_;
};

class KeySet {
public:
    bool insert(host::StringView key) { return keys_.emplace(key).second; }

private:
    std::unordered_set<host::String, detail::CaseBlindHash, detail::SameKey> keys_;
};

}  // namespace doc
