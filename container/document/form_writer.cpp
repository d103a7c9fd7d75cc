// Writing a form document: the same checks as reading, so that what is saved always loads
// again, then JSON laid out for people: one property entry per line, everything else
// indented, written as the document is walked (json_text.h). The same document always gives
// the same bytes.

#include <charconv>
#include <cfloat>
#include <cmath>

#include "host/base64.h"
#include "host/dates.h"
#include "container/document/entry_types.h"
#include "container/document/form_document.h"
#include "container/document/json_text.h"
#include "container/document/limits.h"
#include "container/document/name_set.h"
#include "container/document/png_check.h"
#include "container/document/rules.h"
#include "runtime/atomic_file.h"
#include "runtime/read_file.h"

namespace doc {
namespace {

// Thrown by Writer::fail() with the finished message, and caught in serialize(). It does not
// derive from std::exception, so it needs a catch clause of its own there.
struct Fault {
    std::string message;
};

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A Single as the shortest decimal that reads back as the same Single; whole values
// without a fraction ("3060", not "3060.0").
void single(JsonText& out, host::Single value)
{
    // Below 9.0e15 a whole Single fits an int64 exactly, so the cast loses nothing. Infinity
    // equals its own trunc() but fails the magnitude test, so it never reaches the cast.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15f) {
        out.integer(static_cast<std::int64_t>(value));
        return;
    }
    char buffer[32];
    // Going through text keeps the digits short. The Single nearest 0.1 prints as "0.1" and is
    // read back as the double 0.1. Widening it directly would give 0.10000000149011612.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    out.number(shortest);
}

// Spells a number in an error message just as single() would write it in the document.
std::string singleText(host::Single value)
{
    JsonText out;
    single(out, value);
    return out.take();
}

// A high surrogate must be followed at once by a low one, and the pair is then stepped over
// together. D83D DE00 passes, while DE00 D83D fails on its first unit because a low surrogate
// reached by itself has no partner.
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
        // The lead byte gives the sequence length. Zero marks bytes that cannot start a character:
        // continuation bytes 80 to BF, C0 and C1, which could only begin overlong forms, and F5
        // upwards, which would pass U+10FFFF.
        unsigned char lead = byte(i);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        // The bounds test has to come before the checks below, which read up to length - 1 bytes
        // past the lead.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xC0) != 0x80) return false;
        // Some leads narrow the range of the second byte. E0 80 to E0 9F would be overlong, and ED
        // A0 to ED BF would encode surrogates: ED A0 80 would be U+D800.
        if (length == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0))) return false;
        // F0 80 to F0 8F would be overlong, and F4 90 or higher would lie past U+10FFFF.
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

// Checks the document as it writes it: a fault names its place (the form, the control by
// index and name, the property by index and key), which is spelled out only when it fails.
class Writer {
public:
    // Call this once per Writer: the output, the control names and the pixel total all build up in
    // its fields. A fault may leave half-written JSON in out_, which is harmless because the
    // caller throws the Writer away.
    std::string document(const FormDocument& doc)
    {
        out_.beginObject();
        out_.key("format").string(kFormatName);
        out_.key("version").integer(kFormatVersion);
        {
            // This scope ends before the controls are written. Otherwise "form" would stand in
            // front of the place of every control fault.
            Place place(*this, {.what = Mark::Form});
            if (auto fault = controlNameFault(doc.name); !fault.empty()) fail("name: " + fault);
            // The encoding is checked before the conversion below, which exists only to count the
            // caption in the host's characters instead of in UTF-8 bytes.
            if (!isUtf8(doc.caption)) fail("the caption is not valid UTF-8");
            if (std::size_t length = host::fromUtf8(doc.caption).size(); length > limits::kTextLength)
                fail("the caption is " + count(length) + " characters long, more than the limit of " +
                     count(limits::kTextLength));
            out_.key("form").beginObject();
            out_.key("name").string(doc.name);
            out_.key("caption").string(doc.caption);
            size(out_.key("width"), doc.width, "width");
            size(out_.key("height"), doc.height, "height");
            font(out_.key("font"), doc.font);
            // Optional members are left out of the JSON entirely when they are unset or empty,
            // rather than written as null. The same goes for timeReference, tabOrder and code.
            if (doc.backColor) {
                if (!host::isValidColor(*doc.backColor)) fail("backColor: not a colour a host accepts");
                // Written as a signed 32-bit number, so a colour with the top bit set comes out
                // negative: 0x80000005 becomes -2147483643.
                out_.key("backColor").integer(static_cast<std::int32_t>(doc.backColor->value));
            }
            if (doc.timeReference) out_.key("timeReference").string(timeReferenceName(*doc.timeReference));
            // Only names of the form's controls, so that what is written reads again.
            if (std::vector<std::string> order = knownTabOrder(doc); !order.empty()) {
                out_.key("tabOrder").beginArray(JsonText::OneLine);
                for (const std::string& name : order) out_.string(name);
                out_.endArray();
            }
            if (!doc.code.empty()) {
                if (!isUtf8(doc.code)) fail("the code is not valid UTF-8");
                // The code is limited in UTF-8 bytes, unlike the caption, whose limit counts
                // characters.
                if (doc.code.size() > limits::kCodeBytes)
                    fail("the code is " + count(doc.code.size()) + " bytes long, more than the limit of " +
                         count(limits::kCodeBytes));
                out_.key("code").string(doc.code);
            }
            out_.endObject();
        }
        // No Place is active here, so this message has no place in front of it.
        if (doc.controls.size() > limits::kControls)
            fail("the form has " + count(doc.controls.size()) + " controls, more than the limit of " +
                 count(limits::kControls));
        out_.key("controls").beginArray();
        for (std::size_t i = 0; i < doc.controls.size(); ++i)
            control(doc, i);
        out_.endArray();
        out_.endObject();
        return out_.take();
    }

private:
    // Where the writer is: pushed on the way in, popped on the way out.
    struct Mark {
        enum Kind { Form, Control, Property } what;
        std::size_t index = 0;
        const std::string* name = nullptr;
        const host::String* key = nullptr;
    };
    // Ties a mark to a C++ scope, so that the stack is also unwound when a fault is thrown.
    // Copying is forbidden because each copy would pop a mark in its destructor.
    class Place {
    public:
        Place(Writer& writer, Mark mark) : writer_(writer) { writer_.places_.push_back(mark); }
        ~Place() { writer_.places_.pop_back(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        Writer& writer_;
    };

    void control(const FormDocument& doc, std::size_t index)
    {
        const ControlEntry& entry = doc.controls[index];
        // Entered before the first check, so that even a bad name is reported with the index of
        // its control.
        Place place(*this, {.what = Mark::Control, .index = index, .name = &entry.name});
        if (auto fault = controlNameFault(entry.name); !fault.empty()) fail("name: " + fault);
        // names_ lasts for the whole document, so this finds a clash with any control written
        // earlier.
        if (!names_.insert(entry.name))
            fail("a second control named " + inQuotes(entry.name) + " (names ignore case)");
        if (auto fault = classFault(entry.classId); !fault.empty()) fail("class: " + fault);

        out_.beginObject();
        out_.key("name").string(entry.name);
        out_.key("class").string(entry.classId);
        coordinate(out_.key("left"), entry.left, "left");
        coordinate(out_.key("top"), entry.top, "top");
        size(out_.key("width"), entry.width, "width");
        size(out_.key("height"), entry.height, "height");
        if (entry.properties.size() > limits::kProperties)
            fail("the control has " + count(entry.properties.size()) + " properties, more than the limit of " +
                 count(limits::kProperties));
        // A new set for each control: a key must be unique within its control, but other controls
        // may use it too.
        KeySet keys;
        out_.key("properties").beginArray();
        for (std::size_t i = 0; i < entry.properties.size(); ++i)
            property(entry, i, keys);
        out_.endArray();
        out_.endObject();
    }

    void property(const ControlEntry& entry, std::size_t index, KeySet& keys)
    {
        const Property& property = entry.properties[index];
        Place place(*this, {.what = Mark::Property, .index = index, .key = &property.key});
        if (auto fault = keyFault(property.key); !fault.empty()) fail(fault);
        // Must come before the key is converted to UTF-8 for output, as half a surrogate pair has
        // no valid UTF-8 form.
        if (hasLoneSurrogate(property.key)) fail("the key is not valid Unicode");
        if (property.key.size() > limits::kKeyLength)
            fail("the key is " + count(property.key.size()) + " characters long, more than the limit of " +
                 count(limits::kKeyLength));
        if (!keys.insert(property.key)) fail("a second entry with this key (keys ignore case)");

        out_.beginObject(JsonText::OneLine);
        out_.key("key").string(host::toUtf8(property.key));
        typedValue(property.value);
        out_.endObject();
    }

    // The "type" and "value" members of a property entry.
    void typedValue(const host::Variant& value)
    {
        // Writes the type, then the "value" key, and returns the output ready for the value
        // itself. The caller must write exactly one value next.
        auto typed = [&](EntryType type) -> JsonText& {
            out_.key("type").string(entryTypeName(type));
            return out_.key("value");
        };
        switch (value.type()) {
        case host::VarType::I2: typed(EntryType::I2).integer(value.i2()); return;
        case host::VarType::I4: typed(EntryType::I4).integer(value.i4()); return;
        // The two arguments may be evaluated in either order. That does no harm, because finite()
        // writes nothing and a fault discards the output.
        case host::VarType::R4: single(typed(EntryType::R4), finite(value.r4(), "R4")); return;
        case host::VarType::R8: typed(EntryType::R8).number(finite(value.r8(), "R8")); return;
        case host::VarType::BStr:
            if (hasLoneSurrogate(value.bstr())) fail("the text is not valid Unicode");
            if (value.bstr().size() > limits::kTextLength)
                fail("the text is " + count(value.bstr().size()) + " characters long, more than the limit of " +
                     count(limits::kTextLength));
            typed(EntryType::BStr).string(host::toUtf8(value.bstr()));
            return;
        case host::VarType::Bool: typed(EntryType::Bool).boolean(host::isTrue(value.boolean())); return;
        case host::VarType::Date: date(typed(EntryType::Date), value.date()); return;
        // No typed() call here: object() writes both members itself, since the type depends on
        // what the reference holds.
        case host::VarType::Dispatch: object(value.object()); return;
        // The cases above all return, so only an empty value, or a type without a case, reaches
        // the fail() below.
        case host::VarType::Empty: break;
        }
        fail("an empty value cannot be stored");
    }

    // Text where it reads back exactly, otherwise the number of days.
    void date(JsonText& out, host::Date date)
    {
        if (!host::isInDateRange(date))
            fail("DATE value " + std::to_string(date.days) + " is out of range (years 100 to 9999)");
        host::String text = host::dateToIsoText(date);
        host::Date back;
        // The text is parsed back and compared before it is used. If parsing fails or gives a
        // different date, the day number is written instead, so the text form never changes a
        // value unnoticed.
        if (succeeded(host::textToDate(text, back)) && back == date)
            out.string(host::toUtf8(text));
        else
            out.number(date.days);
    }

    void object(const host::ObjectRef& object)
    {
        // No object at all is "no picture"; FONT reads null as well.
        if (!object) {
            out_.key("type").string(entryTypeName(EntryType::Picture));
            out_.key("value").null();
            return;
        }
        // kind() decides which static_cast is valid, so each case may cast only to the class that
        // its kind stands for.
        switch (object->kind()) {
        case host::ObjectKind::Font: {
            const auto& attributes = static_cast<const host::Font&>(*object).attributes();
            out_.key("type").string(entryTypeName(EntryType::Font));
            font(out_.key("value"), attributes);
            return;
        }
        case host::ObjectKind::Picture: {
            const auto& image = static_cast<const host::Picture&>(*object);
            out_.key("type").string(entryTypeName(EntryType::Picture));
            picture(out_.key("value"), image);
            return;
        }
        case host::ObjectKind::Other: break;
        }
        fail("an object that is neither a font nor a picture cannot be stored");
    }

    // Serves both the form's own font and font properties, so the two share one layout and one set
    // of checks.
    void font(JsonText& out, const host::Font::Attributes& font)
    {
        if (font.name.empty() || hasLoneSurrogate(font.name)) fail("the font name is empty or not valid Unicode");
        if (font.name.size() > limits::kKeyLength)
            fail("the font name is " + count(font.name.size()) + " characters long, more than the limit of " +
                 count(limits::kKeyLength));
        // Written as !(size > 0) so that NaN, for which every comparison is false, is refused too.
        // isfinite() then rules out infinity.
        if (!(font.size > 0) || !std::isfinite(font.size)) fail("the font size must be above 0");
        out.beginObject(JsonText::OneLine);
        out.key("name").string(host::toUtf8(font.name));
        single(out.key("size"), font.size);
        out.key("bold").boolean(font.bold);
        out.key("italic").boolean(font.italic);
        out.key("underline").boolean(font.underline);
        out.key("strikethrough").boolean(font.strikethrough);
        out.endObject();
    }

    void picture(JsonText& out, const host::Picture& picture)
    {
        std::vector<unsigned char> png = picture.encodedPng();
        if (png.empty()) fail("the picture gives no PNG bytes");
        if (picture.widthPixels() < 1 || picture.heightPixels() < 1)
            fail("the picture has no pixels");
        // The reader's check, so that what is saved loads again.
        std::string why;
        std::optional<PngSize> size = checkPng(png, limits::kPicturePixels, why);
        if (!size) fail("the picture's PNG is not valid: " + why);
        // Compares with what is left of the budget. With a limit of 100 and 70 already used, 30
        // pixels pass and 31 fail. The subtraction cannot go below zero, because picturePixels_
        // grows only after this test has passed.
        if (size->pixels() > limits::kPicturePixels - picturePixels_)
            fail("with this picture the document's pictures hold " + count(picturePixels_ + size->pixels()) +
                 " pixels, more than the limit of " + count(limits::kPicturePixels) + " pixels for all of them together");
        picturePixels_ += size->pixels();
        std::string text = host::encodeBase64(png);
        // The limit applies to the Base64 text, which takes four characters for every three bytes
        // of PNG.
        if (text.size() > limits::kPictureText)
            fail("the picture takes " + rt::sizeText(text.size()) + " as text, more than the limit of " +
                 rt::sizeText(limits::kPictureText));
        out.beginObject();
        out.key("width").integer(picture.widthPixels());
        out.key("height").integer(picture.heightPixels());
        out.key("png").string(text);
        out.endObject();
    }

    template <typename Number>
    Number finite(Number value, std::string_view type)
    {
        if (!std::isfinite(value)) fail(std::string(type) + " value is not a finite number");
        return value;
    }

    void coordinate(JsonText& out, host::Single twips, const char* name)
    {
        // Tested first because NaN would slip through the limit test below: fabs(NaN) > limit is
        // false.
        if (!std::isfinite(twips)) fail(inQuotes(name) + " is not a finite number");
        // The message spells the limits out as digits, so it has to change together with kTwips.
        // The same holds in size().
        if (std::fabs(twips) > limits::kTwips)
            fail(inQuotes(name) + " is " + singleText(twips) +
                 " twips, beyond the limit of -10000000 to 10000000 twips");
        single(out, twips);
    }

    // Like coordinate(), but for lengths: zero is allowed and negative values are not.
    void size(JsonText& out, host::Single twips, const char* name)
    {
        if (!std::isfinite(twips) || twips < 0) fail(inQuotes(name) + " must be a size of 0 or more");
        if (twips > limits::kTwips)
            fail(inQuotes(name) + " is " + singleText(twips) + " twips, beyond the limit of 0 to 10000000 twips");
        single(out, twips);
    }

    static std::string placeText(const Mark& mark)
    {
        switch (mark.what) {
        case Mark::Form: return "form";
        case Mark::Control: return "controls[" + std::to_string(mark.index) + "] " + inQuotes(*mark.name);
        case Mark::Property:
            // Only the first 40 characters of the key are shown, since the key may be in the
            // message precisely because it is too long.
            return "properties[" + std::to_string(mark.index) + "] " + inQuotes(host::toUtf8(mark.key->substr(0, 40)));
        }
        return {};
    }

    // Joins the active places from the outermost inwards, then turns the last ", " into ": ". A
    // bad text gives, for example: controls[2] "cmdOk", properties[0] "Caption": the text is not
    // valid Unicode.
    [[noreturn]] void fail(const std::string& what)
    {
        std::string message;
        for (const auto& place : places_) message += placeText(place) + ", ";
        if (!message.empty()) message.replace(message.size() - 2, 2, ": ");
        throw Fault{message + what};
    }

    JsonText out_;
    // Outermost place first. Only Place pushes and pops here, and fail() reads the stack before
    // the throw unwinds it.
    std::vector<Mark> places_;
    NameSet names_;
    // Never above limits::kPicturePixels, which the subtraction in picture() relies on.
    std::uint64_t picturePixels_ = 0;  // of the pictures written so far
};

}  // namespace

// Returns true with text set, or false with error set. On failure text keeps what it held, because
// the result is moved into it only after the last check.
bool serialize(const FormDocument& doc, std::string& text, std::string& error)
{
    try {
        std::string out = Writer().document(doc);
        out += '\n';
        // The size is known only once everything is written, and it includes the final newline.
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
        // Covers what the library itself throws, such as running out of memory, so that the caller
        // gets an error message instead of an exception.
        error = e.what();
    }
    return false;
}

bool save(const std::string& path, const FormDocument& doc, std::string& error)
{
    std::string text;
    // The whole text is built in memory before the path is touched, so a document that fails a
    // check leaves an existing file as it was.
    if (!serialize(doc, text, error)) {
        error = path + ": nothing written: " + error;
        return false;
    }
    return rt::replaceFile(path, text, error);
}

}  // namespace doc
