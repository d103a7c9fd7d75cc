#include "runtime/json_reader.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace rt::json {
namespace {

constexpr std::size_t kExcerptBytes = 40;
constexpr std::size_t kReasonBytes = 160;

// The first bytes of text, cut at a character boundary, with "..." when cut.
std::string shortened(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return std::string(text);
    // text[end] is the first byte left out. If it continues a character, the cut moves back: with
    // a limit of 40 and a two-byte character at 39 and 40, 39 bytes are kept.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string dumped(const Value& value)
{
    // With the replace handler, invalid UTF-8 comes out as a replacement character; the default
    // handler would throw while a message is being built.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// Walks a char buffer for the parser and leaves where it is in *cursor, so that a fault
// found between two tokens can name its line and column.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies share the cursor, so it shows the latest advance made through whichever copy the
    // parser holds.
    CountingIterator(const char* at, const char** cursor) : at_(at), cursor_(cursor) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++()
    {
        *cursor_ = ++at_;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    // Position alone decides equality, which is how the parser recognises the end of the text.
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.at_ == b.at_; }

private:
    const char* at_;
    const char** cursor_;
};

// Builds the value from the parser's events, checking each against the limits. Depth is
// counted here and the parser itself keeps no call per level, so nothing recurses.
class Builder {
public:
    // Keeps references and pointers into the arguments, so the limits, the text and the cursor
    // must outlive the builder.
    Builder(const Limits& limits, std::string_view text, const char** cursor)
        : limits_(limits), begin_(text.data()), end_(text.data() + text.size()), cursor_(cursor)
    {
    }

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Value::number_integer_t value) { return put(value); }
    bool number_unsigned(Value::number_unsigned_t value) { return put(value); }
    bool number_float(Value::number_float_t value, const std::string&) { return put(value); }
    // JSON text has no binary values, but the library's event interface requires the function.
    bool binary(Value::binary_t&) { return refuse("binary values are not JSON"); }

    bool string(std::string& value)
    {
        if (!fits(value, "a string")) return false;
        return put(std::move(value));
    }

    // The size is ignored because a text parser cannot know it when it meets the opening bracket.
    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name)
    {
        if (!fits(name, "a key")) return false;
        // Inserting a null claims the key at once and reveals a duplicate before its value is
        // read. The value then replaces that null through slot_.
        auto [at, fresh] = open_.back().value->emplace(name, nullptr);
        if (!fresh) return refuse("the key " + json::quote(name) + " appears twice" + within());
        open_.back().pendingKey = name;
        slot_ = &at.value();
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const Value::exception& error)
    {
        // The parser gives the number of bytes read, so the last byte read has an index one lower.
        offset_ = position > 0 ? position - 1 : 0;
        // The parser counts one byte past the last when it ran out of text.
        truncated_ = position > static_cast<std::size_t>(end_ - begin_);
        // A number such as 1e999 arrives here with its token, which makes a clearer message than
        // the library's own text.
        if (error.id == 406)  // out_of_range: a number beyond a double
            reason_ = "not valid JSON: the number " + shortened(token, kExcerptBytes) + " is out of range";
        else
            reason_ = "not valid JSON: " + shortened(libraryReason(error.what()), kReasonBytes);
        return false;
    }

    Value result() { return std::move(root_); }
    const std::string& reason() const { return reason_; }
    std::size_t offset() const { return offset_; }
    bool truncated() const { return truncated_; }

private:
    struct Open {
        Value* value;
        std::string pendingKey;  // the key of the member being read, for messages
    };

    // The library's words without its "[json.exception.parse_error.101] parse error at
    // line 1, column 2: " prefix; the caller gives the line and column itself.
    static std::string libraryReason(std::string_view what)
    {
        if (auto at = what.find("syntax error"); at != std::string_view::npos) return std::string(what.substr(at));
        if (auto at = what.rfind(": "); at != std::string_view::npos) return std::string(what.substr(at + 2));
        return std::string(what);
    }

    bool fits(const std::string& text, const char* what)
    {
        if (text.size() <= limits_.maxStringBytes) return true;
        return refuse(std::string(what) + " of " + std::to_string(text.size()) + " bytes is longer than the limit of " +
                      std::to_string(limits_.maxStringBytes));
    }

    bool open(Value&& empty)
    {
        // Checked before the new level is added: with a limit of 2, [[1]] is accepted and [[[1]]]
        // is refused at its third bracket. A limit of 0 still admits a lone number or string.
        if (open_.size() >= limits_.maxDepth)
            return refuse("arrays and objects nest deeper than the limit of " + std::to_string(limits_.maxDepth) +
                          " levels");
        Value* at = place(std::move(empty));
        // The pointer stays valid while the level is open, because new elements go to the
        // innermost container and its parents do not grow until it closes.
        open_.push_back({at, {}});
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    bool put(Value&& value)
    {
        place(std::move(value));
        return true;
    }

    // Where a new value goes: the root, the end of the open array, or the slot of the key
    // just read.
    Value* place(Value&& value)
    {
        // With nothing open, the value is the whole document.
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        // In an object, key() has run just before, so slot_ belongs to this value. Nested objects
        // overwrite slot_, but the outer one gets a new key before its next value.
        Value& parent = *open_.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    // " in controls[0].properties", naming the enclosing members (shortened when deep).
    std::string within() const
    {
        std::string path;
        std::size_t shown = 0;
        // The innermost level is left out, since the message already names the key found in it.
        // For a repeated key in controls[0].properties four levels are open and the first three
        // give the path.
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const Open& level = open_[i];
            if (++shown > 8) {
                path += "...";
                break;
            }
            // The element being read is already in the array, so its index is the size less one.
            if (level.value->is_array())
                path += "[" + std::to_string(level.value->size() - 1) + "]";
            else
                path += (path.empty() ? "" : ".") + shortened(level.pendingKey, kExcerptBytes);
        }
        return path.empty() ? "" : " in " + path;
    }

    bool refuse(std::string reason)
    {
        // The refused token has just been consumed, so the cursor stands one past its last byte.
        offset_ = static_cast<std::size_t>(*cursor_ - begin_);
        if (offset_ > 0) --offset_;  // the last byte of the token that was refused
        reason_ = std::move(reason);
        return false;
    }

    const Limits& limits_;
    const char* begin_;
    const char* end_;
    const char** cursor_;
    Value root_;
    // The open arrays and objects from the outermost inwards; its size is the current depth.
    std::vector<Open> open_;
    Value* slot_ = nullptr;
    std::string reason_;
    std::size_t offset_ = 0;
    bool truncated_ = false;
};

std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
    // The newline before offset, if any: at offset 0 there is none, whatever follows.
    std::size_t lineStart = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return {line, column};
}

}  // namespace

std::optional<Value> parse(std::string_view text, const Limits& limits, SyntaxFault& fault)
{
    const char* cursor = text.data();
    Builder builder(limits, text, &cursor);
    bool parsed = false;
    try {
        // The library's default is strict, so text left over after the value is an error as well.
        parsed = Value::sax_parse(CountingIterator(text.data(), &cursor),
                                  CountingIterator(text.data() + text.size(), &cursor), &builder);
    } catch (const Value::exception& error) {
        // Handles what the library throws rather than reports. The added 1 cancels the subtraction
        // in parse_error, which puts the fault at the cursor.
        builder.parse_error(static_cast<std::size_t>(cursor - text.data()) + 1, {}, error);
    }
    // fault is written on failure alone; after success it keeps what the caller had in it.
    if (parsed) return builder.result();
    auto [line, column] = lineAndColumn(text, builder.offset());
    fault = {line, column, builder.reason(), builder.truncated()};
    return std::nullopt;
}

std::string excerpt(const Value& value)
{
    // Arrays and objects are described by their size and strings are shortened, so a large value
    // cannot flood a message.
    switch (value.type()) {
    case Value::value_t::array:
        return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " element" : " elements");
    case Value::value_t::object:
        return "an object of " + std::to_string(value.size()) + (value.size() == 1 ? " field" : " fields");
    case Value::value_t::string: return json::quote(value.get_ref<const std::string&>());
    default: return dumped(value);
    }
}

std::string quote(std::string_view text)
{
    // A short text of printable ASCII without quotes or backslashes reads as itself: a reader
    // names every control and entry it walks, though the name shows only in a fault.
    const bool plain = text.size() <= kExcerptBytes && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) return '"' + std::string(text) + '"';
    return dumped(Value(shortened(text, kExcerptBytes)));
}

// Remembers how many exceptions are in flight, so the destructor can tell a new one from one
// already being handled when this place was entered.
Path::Place::Place(Path& path, std::string segment) : path_(path), exceptions_(std::uncaught_exceptions())
{
    path_.segments_.push_back(std::move(segment));
}

Path::Place::~Place()
{
    // Unwinding destroys the innermost place first, while the segments are still complete. It
    // saves the full path, and unwound_ keeps the outer places from replacing it with shorter
    // ones.
    if (std::uncaught_exceptions() > exceptions_ && !path_.unwound_) {
        path_.unwoundFrom_ = path_.text();
        path_.unwound_ = true;
    }
    // Places must end in the reverse order of their creation, as local variables do, for this to
    // remove the right segment.
    path_.segments_.pop_back();
}

std::string Path::text() const
{
    std::string out;
    // The separator goes between segments: a and b joined by a dot give a.b.
    for (const std::string& segment : segments_) out += (out.empty() ? "" : separator_) + segment;
    return out;
}

}  // namespace rt::json
