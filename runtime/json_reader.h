#pragma once
// Reading JSON that a program must not trust (registries, form documents): a parser with
// limits that keep stack and memory bounded whatever the text holds, that refuses a key
// given twice, and that never lets an exception of the JSON library escape; and the
// bookkeeping that names the place of a fault in what was read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include "host/export.h"

namespace rt::json {

using Value = nlohmann::json;

struct Limits {
    std::size_t maxDepth = 32;                      // arrays and objects inside each other
    std::size_t maxStringBytes = std::size_t{1} << 20;  // one string or key, in UTF-8 bytes
};

// Why and where parsing stopped. line and column count from 1; the column counts bytes.
struct SyntaxFault {
    std::size_t line = 0;
    std::size_t column = 0;
    std::string reason;      // one short line: no value of the text is printed whole
    bool truncated = false;  // the text ends in the middle of a value
};

// Parses the whole text. Returns nullopt and fills fault on invalid JSON, a number out of
// range, a key that appears twice in one object, nesting deeper than limits.maxDepth or a
// string longer than limits.maxStringBytes.
CTL_RT_EXPORT std::optional<Value> parse(std::string_view text, const Limits& limits, SyntaxFault& fault);

// A value for a message, short whatever it holds: numbers and literals as written, a
// string in quotes cut to about 40 characters, "an array of 3 elements", "an object of 2
// fields". Never recurses into a value.
CTL_RT_EXPORT std::string excerpt(const Value& value);
// Text in quotes for a message, escaped as JSON, cut to about 40 characters.
CTL_RT_EXPORT std::string quote(std::string_view text);

// The place a reader is at, for messages: segments such as `controls[1] "Clock2"` or
// `typeLibrary`, joined by the separator the format reads best with (", " or ".").
class CTL_RT_EXPORT Path {
public:
    explicit Path(std::string separator) : separator_(std::move(separator)) {}

    // Holds one segment while it lives.
    class Place {
    public:
        Place(Path& path, std::string segment);
        ~Place();
        void rename(std::string segment) { path_.segments_.back() = std::move(segment); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        Path& path_;
        int exceptions_;
    };

    // The segments joined, or empty at the top.
    std::string text() const;
    // Where the last exception that left a Place was thrown, for faults reported only
    // once the walk has unwound (an exception of the JSON library, an allocation failure).
    const std::string& unwoundFrom() const { return unwoundFrom_; }

private:
    std::string separator_;
    std::vector<std::string> segments_;
    std::string unwoundFrom_;
    bool unwound_ = false;
};

}  // namespace rt::json
