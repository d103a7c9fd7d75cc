// A scan of the JSON text (Events) drives a small state machine (Handler) with the events a
// JSON parser gives: a stack of the objects and arrays open, each knowing its fields, filling
// the document as the values come. Every check is the tree reader's (form_reader.cpp),
// reduced to take or give up: a message is the tree reader's work.
// tests/document/differential_test.cpp and fuzz_form_reader_differential hold the two to the
// same documents.

#include "container/document/stream_reader.h"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "container/document/entry_types.h"
#include "container/document/limits.h"
#include "container/document/name_set.h"
#include "container/document/rules.h"
#include "host/dates.h"

namespace doc {
namespace {

// What an open object or array is in the document.
enum class In { Root, Form, FormFont, TabOrder, Controls, Control, Properties, Property, ValueFont };

// The fields of each kind of object, in the order the writer writes them, and which of
// them a document must give. Arrays have none.
struct Fields {
    std::span<const std::string_view> names;
    unsigned required;
};

constexpr std::string_view kRoot[] = {"format", "version", "form", "controls"};
constexpr std::string_view kForm[] = {"name", "caption", "width", "height", "font",
                                      "backColor", "timeReference", "tabOrder", "code"};
constexpr std::string_view kControl[] = {"name", "class", "left", "top", "width", "height", "properties"};
constexpr std::string_view kProperty[] = {"key", "type", "value"};
constexpr std::string_view kFont[] = {"name", "size", "bold", "italic", "underline", "strikethrough"};

enum RootField { Format, Version, FormField, ControlsField };
enum FormField { FormName, Caption, FormWidth, FormHeight, FormFontField, BackColor, TimeRef, TabOrderField, Code };
enum ControlField { ControlName, Class, Left, Top, ControlWidth, ControlHeight, PropertiesField };
enum PropertyField { Key, Type, ValueField };
enum FontField { FontName, Size, Bold, Italic, Underline, Strikethrough };

Fields fieldsOf(In in)
{
    switch (in) {
    case In::Root: return {kRoot, 0b1111};
    case In::Form: return {kForm, 0b11111};
    case In::Control: return {kControl, 0b1111111};
    case In::Property: return {kProperty, 0b111};
    case In::FormFont:
    case In::ValueFont: return {kFont, 0b111111};
    default: return {};
    }
}

// One value that is neither an object nor an array.
struct Scalar {
    enum class Kind { Null, Boolean, Signed, Unsigned, Real, String };
    Kind kind;
    bool boolean = false;
    std::int64_t whole = 0;
    std::uint64_t natural = 0;
    double real = 0;
    std::string* text = nullptr;

    bool isWhole() const { return kind == Kind::Signed || kind == Kind::Unsigned; }
    bool isNumber() const { return isWhole() || kind == Kind::Real; }
    // As the tree's get<double>() gives it.
    double number() const
    {
        if (kind == Kind::Signed) return static_cast<double>(whole);
        if (kind == Kind::Unsigned) return static_cast<double>(natural);
        return real;
    }
    // Whether a whole number lies in [min, max]; then its value.
    bool wholeIn(std::int64_t min, std::int64_t max, std::int64_t& value) const
    {
        if (kind == Kind::Unsigned) {
            value = static_cast<std::int64_t>(natural);
            return natural <= static_cast<std::uint64_t>(max);
        }
        value = whole;
        return kind == Kind::Signed && whole >= min && whole <= max;
    }
};

class Handler {
public:
    explicit Handler(FormDocument& doc) : doc_(doc) {}

    bool done() const { return done_; }

    // The events of the text.
    bool null() { return scalar({Scalar::Kind::Null}); }
    bool boolean(bool value) { return scalar({.kind = Scalar::Kind::Boolean, .boolean = value}); }
    bool number_integer(std::int64_t value) { return scalar({.kind = Scalar::Kind::Signed, .whole = value}); }
    bool number_unsigned(std::uint64_t value) { return scalar({.kind = Scalar::Kind::Unsigned, .natural = value}); }
    bool number_float(double value) { return scalar({.kind = Scalar::Kind::Real, .real = value}); }
    bool string(std::string& value)
    {
        if (value.size() > limits::kPictureText) return false;
        return scalar({.kind = Scalar::Kind::String, .text = &value});
    }

    bool key(std::string& name)
    {
        Open& open = open_.back();
        Fields fields = fieldsOf(open.in);
        for (std::size_t i = 0; i < fields.names.size(); ++i) {
            if (fields.names[i] != name) continue;
            const unsigned bit = 1u << i;
            if (open.seen & bit) return false;
            // An entry's value is read by its type, so its fields come in their order.
            if (open.in == In::Property && i != static_cast<std::size_t>(std::popcount(open.seen))) return false;
            open.seen |= bit;
            open.field = static_cast<int>(i);
            return true;
        }
        return false;
    }

    bool start_object()
    {
        if (open_.empty()) return !done_ && push(In::Root);
        switch (open_.back().in) {
        case In::Root: return field() == FormField && push(In::Form);
        case In::Form:
            if (field() != FormFontField) return false;
            font_ = &doc_.font;
            return push(In::FormFont);
        case In::Controls:
            if (doc_.controls.size() >= limits::kControls) return false;
            doc_.controls.emplace_back();
            keys_ = KeySet();
            return push(In::Control);
        case In::Properties:
            if (control().properties.size() >= limits::kProperties) return false;
            control().properties.emplace_back();
            return push(In::Property);
        case In::Property:
            if (field() != ValueField || type_ != EntryType::Font) return false;
            valueFont_ = {};
            font_ = &valueFont_;
            return push(In::ValueFont);
        default: return false;
        }
    }

    bool start_array()
    {
        if (open_.empty()) return false;
        switch (open_.back().in) {
        case In::Root: return field() == ControlsField && push(In::Controls);
        case In::Form: return field() == TabOrderField && push(In::TabOrder);
        case In::Control: return field() == PropertiesField && push(In::Properties);
        default: return false;
        }
    }

    bool end_object()
    {
        const Open open = open_.back();
        open_.pop_back();
        if ((open.seen & fieldsOf(open.in).required) != fieldsOf(open.in).required) return false;
        if (open.in == In::ValueFont)
            property().value = host::ObjectRef(std::make_shared<host::Font>(valueFont_));
        if (open.in == In::Root) {
            done_ = true;
            return tabOrderNamesControls();
        }
        return true;
    }

    bool end_array()
    {
        open_.pop_back();
        return true;
    }

private:
    struct Open {
        In in;
        unsigned seen = 0;  // a bit for each field read
        int field = -1;     // the field whose value comes next
    };

    bool push(In in)
    {
        open_.push_back({in});
        return true;
    }

    int field() const { return open_.back().field; }
    ControlEntry& control() { return doc_.controls.back(); }
    Property& property() { return control().properties.back(); }

    bool scalar(const Scalar& value)
    {
        if (open_.empty()) return false;
        switch (open_.back().in) {
        case In::Root: return rootField(value);
        case In::Form: return formField(value);
        case In::FormFont:
        case In::ValueFont: return fontField(value);
        case In::TabOrder:
            if (value.kind != Scalar::Kind::String || doc_.tabOrder.size() >= limits::kControls) return false;
            doc_.tabOrder.push_back(std::move(*value.text));
            return true;
        case In::Control: return controlField(value);
        case In::Property: return propertyField(value);
        default: return false;
        }
    }

    bool rootField(const Scalar& value)
    {
        switch (field()) {
        case Format: return value.kind == Scalar::Kind::String && *value.text == kFormatName;
        case Version: {
            std::int64_t version = 0;
            return value.wholeIn(INT64_MIN, INT64_MAX, version) && version == kFormatVersion;
        }
        default: return false;
        }
    }

    bool formField(const Scalar& value)
    {
        switch (field()) {
        case FormName: return name(value, doc_.name);
        case Caption:
            if (value.kind != Scalar::Kind::String || utf16Length(*value.text) > limits::kTextLength) return false;
            doc_.caption = std::move(*value.text);
            return true;
        case FormWidth: return twips(value, true, doc_.width);
        case FormHeight: return twips(value, true, doc_.height);
        case BackColor: {
            std::int64_t number = 0;
            if (!value.wholeIn(INT32_MIN, INT32_MAX, number)) return false;
            host::Color color{static_cast<std::uint32_t>(number)};
            if (!host::isValidColor(color)) return false;
            doc_.backColor = color;
            return true;
        }
        case TimeRef:
            if (value.kind != Scalar::Kind::String) return false;
            doc_.timeReference = timeReferenceNamed(*value.text);
            return doc_.timeReference.has_value();
        case Code:
            if (value.kind != Scalar::Kind::String || value.text->size() > limits::kCodeBytes) return false;
            doc_.code = std::move(*value.text);
            return true;
        default: return false;
        }
    }

    bool fontField(const Scalar& value)
    {
        host::Font::Attributes& font = *font_;
        switch (field()) {
        case FontName:
            if (value.kind != Scalar::Kind::String) return false;
            font.name = host::fromUtf8(*value.text);
            return !font.name.empty() && font.name.size() <= limits::kKeyLength;
        case Size:
            if (!value.isNumber() || !fitsSingle(value.number())) return false;
            font.size = asSingle(value.number());
            return font.size > 0;
        case Bold: return flag(value, font.bold);
        case Italic: return flag(value, font.italic);
        case Underline: return flag(value, font.underline);
        case Strikethrough: return flag(value, font.strikethrough);
        default: return false;
        }
    }

    bool controlField(const Scalar& value)
    {
        ControlEntry& entry = control();
        switch (field()) {
        case ControlName: return name(value, entry.name) && names_.insert(entry.name);
        case Class:
            if (value.kind != Scalar::Kind::String || !classFault(*value.text).empty()) return false;
            entry.classId = std::move(*value.text);
            return true;
        case Left: return twips(value, false, entry.left);
        case Top: return twips(value, false, entry.top);
        case ControlWidth: return twips(value, true, entry.width);
        case ControlHeight: return twips(value, true, entry.height);
        default: return false;
        }
    }

    bool propertyField(const Scalar& value)
    {
        Property& entry = property();
        switch (field()) {
        case Key:
            if (value.kind != Scalar::Kind::String) return false;
            entry.key = host::fromUtf8(*value.text);
            return keyFault(entry.key).empty() && entry.key.size() <= limits::kKeyLength && keys_.insert(entry.key);
        case Type: {
            if (value.kind != Scalar::Kind::String) return false;
            auto type = entryTypeOf(*value.text);
            if (!type) return false;
            type_ = *type;
            return true;
        }
        case ValueField: return entryValue(value, entry.value);
        default: return false;
        }
    }

    // The value of an entry of the type read before it, within its type's range.
    bool entryValue(const Scalar& value, host::Variant& out)
    {
        std::int64_t whole = 0;
        switch (type_) {
        case EntryType::I2:
            if (!value.wholeIn(INT16_MIN, INT16_MAX, whole)) return false;
            out = static_cast<host::Integer>(whole);
            return true;
        case EntryType::I4:
            if (!value.wholeIn(INT32_MIN, INT32_MAX, whole)) return false;
            out = static_cast<host::Long>(whole);
            return true;
        case EntryType::R4:
            if (!value.isNumber() || !fitsSingle(value.number())) return false;
            out = asSingle(value.number());
            return true;
        case EntryType::R8:
            if (!value.isNumber() || !std::isfinite(value.number())) return false;
            out = value.number();
            return true;
        case EntryType::BStr: {
            if (value.kind != Scalar::Kind::String) return false;
            host::String text = host::fromUtf8(*value.text);
            if (text.size() > limits::kTextLength) return false;
            out = std::move(text);
            return true;
        }
        case EntryType::Bool:
            if (value.kind != Scalar::Kind::Boolean) return false;
            out = host::toBoolean(value.boolean);
            return true;
        case EntryType::Date: {
            if (value.kind == Scalar::Kind::String) {
                host::Date date;
                if (failed(host::textToDate(host::fromUtf8(*value.text), date))) return false;
                out = date;
                return true;
            }
            if (!value.isNumber() || !host::isInDateRange(host::Date{value.number()})) return false;
            out = host::Date{value.number()};
            return true;
        }
        case EntryType::Font:
        case EntryType::Picture:
            // A picture object is the tree reader's: it decodes and budgets pictures.
            if (value.kind != Scalar::Kind::Null) return false;
            out = host::ObjectRef{};
            return true;
        }
        return false;
    }

    static bool name(const Scalar& value, std::string& out)
    {
        if (value.kind != Scalar::Kind::String || !controlNameFault(*value.text).empty()) return false;
        out = std::move(*value.text);
        return true;
    }

    static bool flag(const Scalar& value, bool& out)
    {
        out = value.boolean;
        return value.kind == Scalar::Kind::Boolean;
    }

    // A position (any sign) or a size (0 or more) in twips, within the geometry limit.
    static bool twips(const Scalar& value, bool positive, host::Single& out)
    {
        if (!value.isNumber()) return false;
        const double twips = value.number();
        if ((positive && twips < 0) || std::fabs(twips) > limits::kTwips) return false;
        out = static_cast<host::Single>(twips);
        return true;
    }

    // The tab order, read before the controls it names: each a control, none twice.
    bool tabOrderNamesControls() const
    {
        NameSet seen;
        for (const std::string& name : doc_.tabOrder)
            if (!names_.contains(name) || !seen.insert(name)) return false;
        return true;
    }

    FormDocument& doc_;
    std::vector<Open> open_;
    bool done_ = false;
    NameSet names_;
    KeySet keys_;  // of the control being read
    EntryType type_ = EntryType::I2;  // of the entry being read
    host::Font::Attributes valueFont_;
    host::Font::Attributes* font_ = nullptr;  // the font being read
};

// The JSON text as the handler's events, for text that needs nothing rare: what it does not
// take (a \u escape, a byte order mark, a number beyond a 64-bit whole number or one that
// does not round to a normal double) it gives up on, as on any fault, and the tree reader
// reads the text with the JSON library instead. It keeps no call per level: the handler
// refuses every object or array beyond the few levels of the format.
class Events {
public:
    explicit Events(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool drive(Handler& handler)
    {
        std::vector<char> open;  // '{' or '[' for each object or array open
        space();
        for (;;) {
            // A value starts here.
            if (at_ == end_) return false;
            bool closed = false;  // whether the value is complete
            if (*at_ == '{' || *at_ == '[') {
                const bool object = *at_++ == '{';
                if (!(object ? handler.start_object() : handler.start_array())) return false;
                space();
                if (at_ != end_ && *at_ == (object ? '}' : ']')) {
                    ++at_;
                    if (!(object ? handler.end_object() : handler.end_array())) return false;
                    closed = true;
                } else {
                    open.push_back(object ? '{' : '[');
                    if (object && !key(handler)) return false;
                }
            } else {
                if (!scalar(handler)) return false;
                closed = true;
            }
            // After a value: a comma and the next, or the end of what is open.
            while (closed) {
                space();
                if (open.empty()) return at_ == end_;
                if (at_ == end_) return false;
                if (*at_ == ',') {
                    ++at_;
                    space();
                    if (open.back() == '{' && !key(handler)) return false;
                    break;
                }
                const bool object = open.back() == '{';
                if (*at_ != (object ? '}' : ']')) return false;
                ++at_;
                open.pop_back();
                if (!(object ? handler.end_object() : handler.end_array())) return false;
            }
        }
    }

private:
    void space()
    {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    // A member's name and its colon.
    bool key(Handler& handler)
    {
        if (at_ == end_ || *at_ != '"' || !string()) return false;
        if (!handler.key(text_)) return false;
        space();
        if (at_ == end_ || *at_ != ':') return false;
        ++at_;
        space();
        return true;
    }

    bool scalar(Handler& handler)
    {
        switch (*at_) {
        case '"': return string() && handler.string(text_);
        case 't': return literal("true") && handler.boolean(true);
        case 'f': return literal("false") && handler.boolean(false);
        case 'n': return literal("null") && handler.null();
        default: return number(handler);
        }
    }

    bool literal(std::string_view word)
    {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // The string at the opening quote into text_: valid UTF-8 without control characters.
    bool string()
    {
        ++at_;
        text_.clear();
        for (;;) {
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80)
                ++at_;
            text_.append(run, at_);
            if (at_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escape()) return false;
            } else if (!character()) {
                return false;
            }
        }
    }

    bool escape()
    {
        if (++at_ == end_) return false;
        static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
        const std::size_t which = kFrom.find(*at_);
        if (which == std::string_view::npos) return false;  // \u too: the JSON library's
        text_ += kTo[which];
        ++at_;
        return true;
    }

    // One character of two to four bytes, well formed: no overlong form, no surrogate,
    // nothing beyond U+10FFFF.
    bool character()
    {
        const auto byte = [&](std::size_t i) {
            return at_ + i < end_ ? static_cast<unsigned char>(at_[i]) : 0u;
        };
        const auto follows = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
            return byte(i) >= low && byte(i) <= high;
        };
        const unsigned lead = byte(0);
        std::size_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) length = follows(1) ? 2 : 0;
        else if (lead == 0xE0) length = follows(1, 0xA0) && follows(2) ? 3 : 0;
        else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) length = follows(1) && follows(2) ? 3 : 0;
        else if (lead == 0xED) length = follows(1, 0x80, 0x9F) && follows(2) ? 3 : 0;
        else if (lead == 0xF0) length = follows(1, 0x90) && follows(2) && follows(3) ? 4 : 0;
        else if (lead >= 0xF1 && lead <= 0xF3) length = follows(1) && follows(2) && follows(3) ? 4 : 0;
        else if (lead == 0xF4) length = follows(1, 0x80, 0x8F) && follows(2) && follows(3) ? 4 : 0;
        if (length == 0) return false;
        text_.append(at_, length);
        at_ += length;
        return true;
    }

    // A number as JSON writes it: a whole number as the JSON library's signed (when
    // negative) or unsigned value, any other as a double.
    bool number(Handler& handler)
    {
        const char* begin = at_;
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ == end_ || !isDigit(*at_)) return false;
        if (*at_++ != '0') digits();
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!digits()) return false;
            whole = false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
            whole = false;
        }
        if (whole && *begin == '-') {
            std::int64_t value = 0;
            auto [end, fault] = std::from_chars(begin, at_, value);
            return fault == std::errc() && end == at_ && handler.number_integer(value);
        }
        if (whole) {
            std::uint64_t value = 0;
            auto [end, fault] = std::from_chars(begin, at_, value);
            return fault == std::errc() && end == at_ && handler.number_unsigned(value);
        }
        double value = 0;
        auto [end, fault] = std::from_chars(begin, at_, value);
        if (fault != std::errc() || end != at_ || !std::isfinite(value)) return false;
        if (value != 0 && std::fabs(value) < DBL_MIN) return false;  // subnormal: the library's rounding
        return handler.number_float(value);
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // One digit or more.
    bool digits()
    {
        const char* begin = at_;
        while (at_ != end_ && isDigit(*at_)) ++at_;
        return at_ != begin;
    }

    const char* at_;
    const char* end_;
    std::string text_;  // the string or key read last
};

}  // namespace

bool readStreamed(std::string_view text, FormDocument& doc)
{
    Handler handler(doc);
    try {
        return Events(text).drive(handler) && handler.done();
    } catch (const std::exception&) {
        return false;  // the tree reader says what went wrong
    }
}

}  // namespace doc
