// Reading a form document: parse the JSON, then walk it top to bottom, checking every field
// before it is used. The first fault ends the walk with a message that names its place.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "runtime/atomic_file.h"
#include "host/base64.h"
#include "host/dates.h"
#include "container/document/entry_types.h"
#include "container/document/form_document.h"
#include "container/document/rules.h"

namespace doc {
namespace {

using Json = nlohmann::json;

struct Fault {
    std::string message;
};

// 1-based line and column of the byte at offset.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// The parser's own words, without its "[json.exception...] parse error at ...:" prefix.
std::string parserReason(const char* what)
{
    std::string_view text(what);
    if (auto at = text.find("syntax error"); at != std::string_view::npos)
        return std::string(text.substr(at));
    if (auto at = text.rfind(": "); at != std::string_view::npos)
        return std::string(text.substr(at + 2));
    return std::string(text);
}

// Whether a double rounds to a finite Single: below FLT_MAX plus half its last place.
bool fitsSingle(double number) { return std::fabs(number) < FLT_MAX + std::ldexp(1.0, 103); }

// A number that fitsSingle, as that Single (the clamp keeps the cast inside its range).
host::Single asSingle(double number)
{
    return static_cast<host::Single>(std::clamp<double>(number, -FLT_MAX, FLT_MAX));
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

class Reader {
public:
    explicit Reader(const PictureDecoder& decodePicture) : decodePicture_(decodePicture) {}

    FormDocument document(const Json& root)
    {
        if (!root.is_object())
            fail("the document must be a JSON object, not " + kindOf(root));
        if (!root.contains("format") || !root["format"].is_string() ||
            root["format"].get<std::string>() != kFormatName)
            fail("not a form document: field \"format\" must be " + inQuotes(kFormatName));
        const Json& version = field(root, "version");
        if (!version.is_number_integer() || version.get<std::int64_t>() != kFormatVersion)
            fail("format version " + version.dump() + " is not supported; this program reads " +
                 "version " + std::to_string(kFormatVersion));
        onlyFields(root, {"format", "version", "form", "controls"});

        FormDocument doc;
        {
            Place place(*this, "form");
            const Json& form = object(root, "form");
            onlyFields(form, {"name", "caption", "width", "height", "font", "timeReference"});
            doc.name = text(form, "name");
            if (auto fault = controlNameFault(doc.name); !fault.empty()) fail("name: " + fault);
            doc.caption = text(form, "caption");
            doc.width = size(form, "width");
            doc.height = size(form, "height");
            if (form.contains("timeReference")) doc.timeReference = timeReference(form);
            Place font(*this, "font");
            doc.font = fontAttributes(object(form, "font"));
        }
        const Json& controls = array(root, "controls");
        for (std::size_t i = 0; i < controls.size(); ++i)
            doc.controls.push_back(control(controls[i], i, doc));
        return doc;
    }

private:
    // Names where the walk is, for messages: "controls[1] "Clock2", properties[3] "Hours"".
    class Place {
    public:
        Place(Reader& reader, std::string name) : reader_(reader)
        {
            reader_.places_.push_back(std::move(name));
        }
        ~Place() { reader_.places_.pop_back(); }
        void rename(std::string name) { reader_.places_.back() = std::move(name); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        Reader& reader_;
    };

    ControlEntry control(const Json& json, std::size_t index, const FormDocument& doc)
    {
        std::string at = "controls[" + std::to_string(index) + "]";
        Place place(*this, at);
        if (!json.is_object()) fail("a control must be an object, not " + kindOf(json));
        ControlEntry entry;
        entry.name = text(json, "name");
        if (auto fault = controlNameFault(entry.name); !fault.empty()) fail("name: " + fault);
        place.rename(at + " " + inQuotes(entry.name));
        onlyFields(json, {"name", "class", "left", "top", "width", "height", "properties"});
        if (doc.find(entry.name))
            fail("a second control named " + inQuotes(entry.name) + " (names ignore case)");
        entry.classId = text(json, "class");
        if (auto fault = classFault(entry.classId); !fault.empty()) fail("class: " + fault);
        entry.left = coordinate(json, "left");
        entry.top = coordinate(json, "top");
        entry.width = size(json, "width");
        entry.height = size(json, "height");

        const Json& properties = array(json, "properties");
        for (std::size_t i = 0; i < properties.size(); ++i)
            entry.properties.push_back(property(properties[i], i, entry));
        return entry;
    }

    Property property(const Json& json, std::size_t index, const ControlEntry& entry)
    {
        std::string at = "properties[" + std::to_string(index) + "]";
        Place place(*this, at);
        if (!json.is_object()) fail("a property must be an object, not " + kindOf(json));
        std::string key = text(json, "key");
        Property result{host::fromUtf8(key), {}};
        if (auto fault = keyFault(result.key); !fault.empty()) fail(fault);
        place.rename(at + " " + inQuotes(key));
        onlyFields(json, {"key", "type", "value"});
        for (const auto& earlier : entry.properties)
            if (sameKey(earlier.key, result.key))
                fail("a second entry with the key " + inQuotes(key) + " (keys ignore case)");

        std::string typeName = text(json, "type");
        auto type = entryTypeOf(typeName);
        if (!type) fail("unknown type " + inQuotes(typeName) + "; the types are " + typeList());
        result.value = value(*type, field(json, "value"));
        return result;
    }

    // The value of an entry, checked against its type's range.
    host::Variant value(EntryType type, const Json& json)
    {
        Place place(*this, "value");
        switch (type) {
        case EntryType::I2:
            return static_cast<host::Integer>(whole(json, "I2", INT16_MIN, INT16_MAX));
        case EntryType::I4:
            return static_cast<host::Long>(whole(json, "I4", INT32_MIN, INT32_MAX));
        case EntryType::R4:
            return asSingle(real(json, "R4", fitsSingle));
        case EntryType::R8:
            return real(json, "R8", [](double n) { return std::isfinite(n); });
        case EntryType::BStr:
            expect(json.is_string(), json, "a string for BSTR");
            return host::fromUtf8(json.get<std::string>());
        case EntryType::Bool:
            expect(json.is_boolean(), json, "true or false for BOOL");
            return host::toBoolean(json.get<bool>());
        case EntryType::Date:
            return date(json);
        case EntryType::Font:
            if (json.is_null()) return host::ObjectRef{};
            expect(json.is_object(), json, "an object (or null) for FONT");
            return host::ObjectRef(std::make_shared<host::Font>(fontAttributes(json)));
        case EntryType::Picture:
            if (json.is_null()) return host::ObjectRef{};
            expect(json.is_object(), json, "an object (or null) for PICTURE");
            return host::ObjectRef(picture(json));
        }
        fail("unhandled type");
    }

    TimeReference timeReference(const Json& form)
    {
        std::string name = text(form, "timeReference");
        if (auto reference = timeReferenceNamed(name)) return *reference;
        std::string names;
        for (const auto& row : kTimeReferenceNames) names += (names.empty() ? "" : " or ") + inQuotes(row.name);
        fail("field \"timeReference\" must be " + names + ", not " + inQuotes(name));
    }

    std::int64_t whole(const Json& json, std::string_view type, std::int64_t min,
                       std::int64_t max)
    {
        expect(json.is_number_integer(), json, "a whole number for " + std::string(type));
        bool inRange = json.is_number_unsigned()
                           ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                           : json.get<std::int64_t>() >= min && json.get<std::int64_t>() <= max;
        if (!inRange)
            fail(std::string(type) + " value " + json.dump() + " is out of range " +
                 std::to_string(min) + " to " + std::to_string(max));
        return json.get<std::int64_t>();
    }

    double real(const Json& json, std::string_view type, bool (*fits)(double))
    {
        expect(json.is_number(), json, "a number for " + std::string(type));
        double number = json.get<double>();
        if (!fits(number))
            fail(std::string(type) + " value " + json.dump() + " is out of range");
        return number;
    }

    // Dates as "YYYY-MM-DD HH:MM:SS" text, or as a number of days where no text is exact.
    host::Variant date(const Json& json)
    {
        if (json.is_string()) {
            host::Date result;
            if (failed(host::textToDate(host::fromUtf8(json.get<std::string>()), result)))
                fail("DATE text " + json.dump() + " is no date (YYYY-MM-DD HH:MM:SS)");
            return result;
        }
        expect(json.is_number(), json, "a date text or a number of days for DATE");
        double days = json.get<double>();
        if (!host::isInDateRange(host::Date{days}))
            fail("DATE value " + json.dump() + " is out of range (years 100 to 9999)");
        return host::Date{days};
    }

    host::Font::Attributes fontAttributes(const Json& json)
    {
        onlyFields(json, {"name", "size", "bold", "italic", "underline", "strikethrough"});
        host::Font::Attributes font;
        font.name = host::fromUtf8(text(json, "name"));
        if (font.name.empty()) fail("the font name is empty");
        font.size = asSingle(realField(json, "size"));
        if (!(font.size > 0)) fail("field \"size\" must be above 0");
        font.bold = flag(json, "bold");
        font.italic = flag(json, "italic");
        font.underline = flag(json, "underline");
        font.strikethrough = flag(json, "strikethrough");
        return font;
    }

    host::PictureRef picture(const Json& json)
    {
        onlyFields(json, {"width", "height", "png"});
        std::int64_t width = pixels(json, "width"), height = pixels(json, "height");
        std::vector<unsigned char> png;
        std::string why;
        if (!host::decodeBase64(text(json, "png"), png, why)) fail("field \"png\" is bad base64: " + why);
        host::PictureRef picture = decodePicture_ ? decodePicture_(png, why) : nullptr;
        if (!picture) fail("the picture cannot be read: " + (why.empty() ? "no decoder" : why));
        if (picture->widthPixels() != width || picture->heightPixels() != height)
            fail("the picture is " + std::to_string(picture->widthPixels()) + "x" +
                 std::to_string(picture->heightPixels()) + " pixels, but the entry says " +
                 std::to_string(width) + "x" + std::to_string(height));
        return picture;
    }

    // Fields of an object, each checked for its kind.

    const Json& field(const Json& object, const char* name)
    {
        auto it = object.find(name);
        if (it == object.end()) fail("missing field " + inQuotes(name));
        return *it;
    }

    const Json& object(const Json& parent, const char* name)
    {
        const Json& json = field(parent, name);
        expectField(json.is_object(), json, name, "an object");
        return json;
    }

    const Json& array(const Json& parent, const char* name)
    {
        const Json& json = field(parent, name);
        expectField(json.is_array(), json, name, "an array");
        return json;
    }

    std::string text(const Json& parent, const char* name)
    {
        const Json& json = field(parent, name);
        expectField(json.is_string(), json, name, "a string");
        return json.get<std::string>();
    }

    bool flag(const Json& parent, const char* name)
    {
        const Json& json = field(parent, name);
        expectField(json.is_boolean(), json, name, "true or false");
        return json.get<bool>();
    }

    double realField(const Json& parent, const char* name)
    {
        const Json& json = field(parent, name);
        expectField(json.is_number(), json, name, "a number");
        double number = json.get<double>();
        if (!fitsSingle(number))
            fail("field " + inQuotes(name) + " is out of range: " + json.dump());
        return number;
    }

    host::Single coordinate(const Json& parent, const char* name)
    {
        return asSingle(realField(parent, name));
    }

    host::Single size(const Json& parent, const char* name)
    {
        double twips = realField(parent, name);
        if (twips < 0) fail("field " + inQuotes(name) + " must not be negative: " + std::to_string(twips));
        return asSingle(twips);
    }

    std::int64_t pixels(const Json& parent, const char* name)
    {
        const Json& json = field(parent, name);
        expectField(json.is_number_integer(), json, name, "a whole number");
        if (json.is_number_unsigned() ? json.get<std::uint64_t>() > INT32_MAX
                                      : json.get<std::int64_t>() < 1)
            fail("field " + inQuotes(name) + " is out of range: " + json.dump());
        return json.get<std::int64_t>();
    }

    void onlyFields(const Json& object, std::initializer_list<std::string_view> names)
    {
        for (const auto& [key, item] : object.items()) {
            bool known = false;
            for (auto name : names) known = known || key == name;
            if (!known) fail("unknown field " + inQuotes(key));
        }
    }

    // Faults and their places.

    void expect(bool ok, const Json& json, const std::string& wanted)
    {
        if (!ok) fail("must be " + wanted + ", not " + kindOf(json));
    }

    void expectField(bool ok, const Json& json, const char* name, const std::string& wanted)
    {
        if (!ok) fail("field " + inQuotes(name) + " must be " + wanted + ", not " + kindOf(json));
    }

    static std::string kindOf(const Json& json)
    {
        if (json.is_number_integer()) return "the whole number " + json.dump();
        if (json.is_number()) return "the number " + json.dump();
        if (json.is_string()) return "the string " + json.dump();
        if (json.is_boolean()) return json.dump();
        return std::string(json.is_null() ? "" : "an ") + json.type_name();
    }

    static std::string typeList()
    {
        std::string list;
        for (const auto& row : kEntryTypes) list += (list.empty() ? "" : ", ") + std::string(row.name);
        return list;
    }

    [[noreturn]] void fail(const std::string& what)
    {
        std::string message;
        for (const auto& place : places_) message += place + ", ";
        if (!message.empty()) message.replace(message.size() - 2, 2, ": ");
        throw Fault{message + what};
    }

    const PictureDecoder& decodePicture_;
    std::vector<std::string> places_;
};

}  // namespace

bool parse(std::string_view text, std::string_view sourceName,
           const PictureDecoder& decodePicture, FormDocument& doc, std::string& error)
{
    const std::string source(sourceName);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = source + ": the file is empty, not a form document";
        return false;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser counts the byte it stopped at from 1.
        std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        auto [line, column] = lineAndColumn(text, offset);
        std::string where = source + ":" + std::to_string(line) + ":" + std::to_string(column);
        // A parser that stopped beyond the last byte ran out of text.
        if (e.byte > text.size())
            error = where + ": the file ends in the middle of the document (truncated?)";
        else
            error = where + ": not valid JSON: " + parserReason(e.what());
        return false;
    } catch (const Json::exception& e) {
        error = source + ": not valid JSON: " + parserReason(e.what());
        return false;
    }

    try {
        FormDocument result = Reader(decodePicture).document(root);
        doc = std::move(result);
        return true;
    } catch (const Fault& fault) {
        error = source + ": " + fault.message;
    } catch (const std::exception& e) {
        error = source + ": " + e.what();
    }
    return false;
}

bool load(const std::string& path, const PictureDecoder& decodePicture, FormDocument& doc,
          std::string& error)
{
    std::string text;
    if (!rt::readFile(path, text, error)) return false;
    return parse(text, path, decodePicture, doc, error);
}

}  // namespace doc
