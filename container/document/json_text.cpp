/*
 * Appends JSON text straight to one string while a stack of open levels decides commas, line
 * breaks and indentation. Array elements get their separator in beforeValue, object members in
 * key, so a value after a key follows its colon directly. key, endObject and endArray read the
 * innermost level, so one must be open when they are called.
 */
#include "container/document/json_text.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace doc {

namespace {

// Whether text goes out between quotes as it is: printable ASCII without a quote or a
// backslash. Anything else is escaped and checked by nlohmann::json.
bool isPlain(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace

JsonText& JsonText::beginObject(Layout layout) { return open(true, layout); }
JsonText& JsonText::endObject() { return close(true); }
JsonText& JsonText::beginArray(Layout layout) { return open(false, layout); }
JsonText& JsonText::endArray() { return close(false); }

JsonText& JsonText::open(bool isObject, Layout layout)
{
    beforeValue();
    // A level inside a one-line level is one-line too, whatever layout the caller passes.
    bool oneLine = layout == OneLine || (!levels_.empty() && levels_.back().oneLine);
    levels_.push_back({.isObject = isObject, .oneLine = oneLine});
    out_ += isObject ? '{' : '[';
    return *this;
}

JsonText& JsonText::close(bool isObject)
{
    Level level = levels_.back();
    levels_.pop_back();
    // The level is popped first, so the closing bracket stands at its parent's indentation; an
    // empty level closes at once, as {} or [].
    if (!level.empty && !level.oneLine) newLine(levels_.size());
    out_ += isObject ? '}' : ']';
    return *this;
}

JsonText& JsonText::key(std::string_view name)
{
    separate(levels_.back());
    quoted(name);
    out_ += ": ";
    return *this;
}

void JsonText::beforeValue()
{
    if (!levels_.empty() && !levels_.back().isObject) separate(levels_.back());
}

void JsonText::separate(Level& level)
{
    // The first element gets no comma; later ones do, and an indented level has a line break in
    // place of the blank.
    if (!level.empty) out_ += level.oneLine ? ", " : ",";
    if (!level.oneLine) newLine(levels_.size());
    level.empty = false;
}

void JsonText::newLine(std::size_t depth)
{
    out_ += '\n';
    out_.append(2 * depth, ' ');
}

JsonText& JsonText::string(std::string_view text)
{
    beforeValue();
    quoted(text);
    return *this;
}

void JsonText::quoted(std::string_view text)
{
    if (isPlain(text)) {
        out_ += '"';
        out_ += text;
        out_ += '"';
    } else {
        out_ += nlohmann::json(text).dump();
    }
}

JsonText& JsonText::integer(std::int64_t value)
{
    beforeValue();
    // An int64 takes at most 20 characters, sign included, so to_chars has room for any value.
    char buffer[24];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
}

JsonText& JsonText::number(double value)
{
    beforeValue();
    out_ += nlohmann::json(value).dump();
    return *this;
}

JsonText& JsonText::boolean(bool value)
{
    beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::null()
{
    beforeValue();
    out_ += "null";
    return *this;
}

std::string JsonText::take()
{
    levels_.clear();
    return std::move(out_);
}

}  // namespace doc
