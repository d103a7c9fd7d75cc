// Writing a form document: the same checks as reading, so that what is saved always loads
// again, then JSON laid out for people: one property entry per line, everything else
// indented. The same document always gives the same bytes.

#include <charconv>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/atomic_file.h"
#include "host/base64.h"
#include "host/dates.h"
#include "container/document/entry_types.h"
#include "container/document/form_document.h"
#include "container/document/limits.h"
#include "container/document/name_set.h"
#include "container/document/rules.h"
#include "runtime/atomic_file.h"
#include "runtime/read_file.h"

namespace doc {
namespace {

using Json = nlohmann::ordered_json;

struct Fault {
    std::string message;
};

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A Single as the shortest decimal that reads back as the same Single; whole values
// without a fraction ("3060", not "3060.0").
Json single(host::Single value)
{
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15f)
        return static_cast<std::int64_t>(value);
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    return shortest;
}

bool hasLoneSurrogate(host::StringView text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) return true;
            ++i;
        } else if (c >= 0xDC00 && c < 0xE000) {
            return true;
        }
    }
    return false;
}

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        unsigned char lead = byte(i);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) return false;
        if (length == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0))) return false;
        if (length == 4 && ((lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))) return false;
        i += length;
    }
    return true;
}

std::string count(std::size_t n) { return std::to_string(n); }

// doc.tabOrder without the names of controls the document does not hold, each name once.
std::vector<std::string> knownTabOrder(const FormDocument& doc)
{
    NameSet present, placed;
    for (const ControlEntry& control : doc.controls) present.insert(control.name);
    std::vector<std::string> known;
    for (const std::string& name : doc.tabOrder)
        if (present.contains(name) && placed.insert(name)) known.push_back(name);
    return known;
}

class Writer {
public:
    Json document(const FormDocument& doc)
    {
        Json root;
        root["format"] = kFormatName;
        root["version"] = kFormatVersion;
        {
            Place place(*this, "form");
            if (auto fault = controlNameFault(doc.name); !fault.empty()) fail("name: " + fault);
            Json form;
            if (!isUtf8(doc.caption)) fail("the caption is not valid UTF-8");
            if (std::size_t length = host::fromUtf8(doc.caption).size(); length > limits::kTextLength)
                fail("the caption is " + count(length) + " characters long, more than the limit of " +
                     count(limits::kTextLength));
            form["name"] = doc.name;
            form["caption"] = doc.caption;
            form["width"] = size(doc.width, "width");
            form["height"] = size(doc.height, "height");
            form["font"] = font(doc.font);
            if (doc.backColor) {
                if (!host::isValidColor(*doc.backColor)) fail("backColor: not a colour a host accepts");
                form["backColor"] = static_cast<std::int32_t>(doc.backColor->value);
            }
            if (doc.timeReference) form["timeReference"] = timeReferenceName(*doc.timeReference);
            // Only names of the form's controls, so that what is written reads again.
            if (std::vector<std::string> order = knownTabOrder(doc); !order.empty()) form["tabOrder"] = order;
            root["form"] = std::move(form);
        }
        if (doc.controls.size() > limits::kControls)
            fail("the form has " + count(doc.controls.size()) + " controls, more than the limit of " +
                 count(limits::kControls));
        Json controls = Json::array();
        for (std::size_t i = 0; i < doc.controls.size(); ++i)
            controls.push_back(control(doc, i));
        root["controls"] = std::move(controls);
        return root;
    }

private:
    class Place {
    public:
        Place(Writer& writer, std::string name) : writer_(writer)
        {
            writer_.places_.push_back(std::move(name));
        }
        ~Place() { writer_.places_.pop_back(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        Writer& writer_;
    };

    Json control(const FormDocument& doc, std::size_t index)
    {
        const ControlEntry& entry = doc.controls[index];
        Place place(*this, "controls[" + std::to_string(index) + "] " + inQuotes(entry.name));
        if (auto fault = controlNameFault(entry.name); !fault.empty()) fail("name: " + fault);
        if (!names_.insert(entry.name))
            fail("a second control named " + inQuotes(entry.name) + " (names ignore case)");
        if (auto fault = classFault(entry.classId); !fault.empty()) fail("class: " + fault);

        Json json;
        json["name"] = entry.name;
        json["class"] = entry.classId;
        json["left"] = coordinate(entry.left, "left");
        json["top"] = coordinate(entry.top, "top");
        json["width"] = size(entry.width, "width");
        json["height"] = size(entry.height, "height");
        if (entry.properties.size() > limits::kProperties)
            fail("the control has " + count(entry.properties.size()) + " properties, more than the limit of " +
                 count(limits::kProperties));
        KeySet keys;
        Json properties = Json::array();
        for (std::size_t i = 0; i < entry.properties.size(); ++i)
            properties.push_back(property(entry, i, keys));
        json["properties"] = std::move(properties);
        return json;
    }

    Json property(const ControlEntry& entry, std::size_t index, KeySet& keys)
    {
        const Property& property = entry.properties[index];
        Place place(*this, "properties[" + std::to_string(index) + "] " +
                               inQuotes(host::toUtf8(property.key.substr(0, 40))));
        if (auto fault = keyFault(property.key); !fault.empty()) fail(fault);
        if (hasLoneSurrogate(property.key)) fail("the key is not valid Unicode");
        if (property.key.size() > limits::kKeyLength)
            fail("the key is " + count(property.key.size()) + " characters long, more than the limit of " +
                 count(limits::kKeyLength));
        if (!keys.insert(property.key)) fail("a second entry with this key (keys ignore case)");

        auto [type, value] = typedValue(property.value);
        Json json;
        json["key"] = host::toUtf8(property.key);
        json["type"] = entryTypeName(type);
        json["value"] = std::move(value);
        return json;
    }

    std::pair<EntryType, Json> typedValue(const host::Variant& value)
    {
        switch (value.type()) {
        case host::VarType::I2: return {EntryType::I2, value.i2()};
        case host::VarType::I4: return {EntryType::I4, value.i4()};
        case host::VarType::R4: return {EntryType::R4, single(finite(value.r4(), "R4"))};
        case host::VarType::R8: return {EntryType::R8, finite(value.r8(), "R8")};
        case host::VarType::BStr:
            if (hasLoneSurrogate(value.bstr())) fail("the text is not valid Unicode");
            if (value.bstr().size() > limits::kTextLength)
                fail("the text is " + count(value.bstr().size()) + " characters long, more than the limit of " +
                     count(limits::kTextLength));
            return {EntryType::BStr, host::toUtf8(value.bstr())};
        case host::VarType::Bool: return {EntryType::Bool, host::isTrue(value.boolean())};
        case host::VarType::Date: return {EntryType::Date, date(value.date())};
        case host::VarType::Dispatch: return object(value.object());
        case host::VarType::Empty: break;
        }
        fail("an empty value cannot be stored");
    }

    // Text where it reads back exactly, otherwise the number of days.
    Json date(host::Date date)
    {
        if (!host::isInDateRange(date))
            fail("DATE value " + std::to_string(date.days) + " is out of range (years 100 to 9999)");
        host::String text = host::dateToIsoText(date);
        host::Date back;
        if (succeeded(host::textToDate(text, back)) && back == date) return host::toUtf8(text);
        return date.days;
    }

    std::pair<EntryType, Json> object(const host::ObjectRef& object)
    {
        // No object at all is "no picture"; FONT reads null as well.
        if (!object) return {EntryType::Picture, nullptr};
        switch (object->kind()) {
        case host::ObjectKind::Font:
            return {EntryType::Font, font(static_cast<const host::Font&>(*object).attributes())};
        case host::ObjectKind::Picture:
            return {EntryType::Picture, picture(static_cast<const host::Picture&>(*object))};
        case host::ObjectKind::Other: break;
        }
        fail("an object that is neither a font nor a picture cannot be stored");
    }

    Json font(const host::Font::Attributes& font)
    {
        if (font.name.empty() || hasLoneSurrogate(font.name)) fail("the font name is empty or not valid Unicode");
        if (font.name.size() > limits::kKeyLength)
            fail("the font name is " + count(font.name.size()) + " characters long, more than the limit of " +
                 count(limits::kKeyLength));
        if (!(font.size > 0) || !std::isfinite(font.size)) fail("the font size must be above 0");
        Json json;
        json["name"] = host::toUtf8(font.name);
        json["size"] = single(font.size);
        json["bold"] = font.bold;
        json["italic"] = font.italic;
        json["underline"] = font.underline;
        json["strikethrough"] = font.strikethrough;
        return json;
    }

    Json picture(const host::Picture& picture)
    {
        std::vector<unsigned char> png = picture.encodedPng();
        if (png.empty()) fail("the picture gives no PNG bytes");
        if (picture.widthPixels() < 1 || picture.heightPixels() < 1)
            fail("the picture has no pixels");
        std::string text = host::encodeBase64(png);
        if (text.size() > limits::kPictureText)
            fail("the picture takes " + rt::sizeText(text.size()) + " as text, more than the limit of " +
                 rt::sizeText(limits::kPictureText));
        Json json;
        json["width"] = picture.widthPixels();
        json["height"] = picture.heightPixels();
        json["png"] = std::move(text);
        return json;
    }

    template <typename Number>
    Number finite(Number value, std::string_view type)
    {
        if (!std::isfinite(value)) fail(std::string(type) + " value is not a finite number");
        return value;
    }

    Json coordinate(host::Single twips, const char* name)
    {
        if (!std::isfinite(twips)) fail(inQuotes(name) + " is not a finite number");
        if (std::fabs(twips) > limits::kTwips)
            fail(inQuotes(name) + " is " + single(twips).dump() +
                 " twips, beyond the limit of -10000000 to 10000000 twips");
        return single(twips);
    }

    Json size(host::Single twips, const char* name)
    {
        if (!std::isfinite(twips) || twips < 0) fail(inQuotes(name) + " must be a size of 0 or more");
        if (twips > limits::kTwips)
            fail(inQuotes(name) + " is " + single(twips).dump() + " twips, beyond the limit of 0 to 10000000 twips");
        return single(twips);
    }

    [[noreturn]] void fail(const std::string& what)
    {
        std::string message;
        for (const auto& place : places_) message += place + ", ";
        if (!message.empty()) message.replace(message.size() - 2, 2, ": ");
        throw Fault{message + what};
    }

    std::vector<std::string> places_;
    NameSet names_;
};

// The layout: objects and arrays indented by two blanks per level, except that a property
// entry, a font and the tab order stay on one line each.
void print(const Json& json, int depth, bool oneLine, std::string& out)
{
    const bool isObject = json.is_object();
    if (!json.is_structured()) {
        out += json.dump();
        return;
    }
    if (json.empty()) {
        out += isObject ? "{}" : "[]";
        return;
    }
    const std::string inner = oneLine ? "" : "\n" + std::string(2 * (depth + 1), ' ');
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        out += first ? "" : ",";
        out += oneLine && !first ? " " : "";
        out += inner;
        first = false;
        bool childOneLine = oneLine;
        if (isObject) {
            out += Json(it.key()).dump() + ": ";
            childOneLine = oneLine || it.key() == "font" || it.key() == "tabOrder";
        } else {
            childOneLine = oneLine || it->contains("key");  // a property entry
        }
        print(*it, depth + 1, childOneLine, out);
    }
    out += oneLine ? "" : "\n" + std::string(2 * depth, ' ');
    out += isObject ? '}' : ']';
}

}  // namespace

bool serialize(const FormDocument& doc, std::string& text, std::string& error)
{
    try {
        Json root = Writer().document(doc);
        std::string out;
        print(root, 0, false, out);
        out += '\n';
        if (out.size() > limits::kFileBytes) {
            error = "the document would take " + rt::sizeText(out.size()) + ", more than the limit of " +
                    rt::sizeText(limits::kFileBytes);
            return false;
        }
        text = std::move(out);
        return true;
    } catch (const Fault& fault) {
        error = fault.message;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

bool save(const std::string& path, const FormDocument& doc, std::string& error)
{
    std::string text;
    if (!serialize(doc, text, error)) {
        error = path + ": nothing written: " + error;
        return false;
    }
    return rt::replaceFile(path, text, error);
}

}  // namespace doc
