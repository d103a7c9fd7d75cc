// Reading a form document. A document of the common shape is read in one scan of its text
// (stream_reader.h); any other text, and every document that is refused, is
// parsed within the document limits into the JSON library's tree, which is then walked top
// to bottom, checking every field before it is used. The first fault ends the walk with a
// message that names its place.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "runtime/atomic_file.h"
#include "host/base64.h"
#include "host/dates.h"
#include "container/document/entry_types.h"
#include "container/document/form_document.h"
#include "container/document/limits.h"
#include "container/document/name_set.h"
#include "container/document/png_check.h"
#include "container/document/rules.h"
#include "container/document/stream_reader.h"
#include "container/document/tree_reader.h"
#include "runtime/json_reader.h"
#include "runtime/read_file.h"

namespace doc {
namespace {

using Value = rt::json::Value;
using rt::json::excerpt;
using rt::json::quote;

// Thrown by Reader::fail alone and caught in parseTree. It does not derive from std::exception, so
// parseTree can tell a fault found by the walk, whose message already holds its place, from an
// exception of the JSON library or the allocator.
struct Fault {
    std::string message;
};

// Enforced while the text is parsed, before there is a tree to walk. One string limit serves the
// whole document, so the limits of captions, keys, code and BSTR values are checked by the walk.
constexpr rt::json::Limits kJsonLimits{.maxDepth = limits::kDepth, .maxStringBytes = limits::kPictureText};

std::string count(std::size_t n) { return std::to_string(n); }

// Walks one tree once. names_, picturePixels_ and path_ build up over the document, so each
// document needs a new Reader. The checking methods report a fault by throwing, so the lines after
// a check may rely on what it tested.
class Reader {
public:
    // Only a reference is kept: the decoder must live as long as the reader.
    explicit Reader(const PictureDecoder& decodePicture) : decodePicture_(decodePicture) {}

    // Format and version are checked before the field names, so a document of another version is
    // refused for its version and not for a field this one does not know. The result is a local
    // value, and a fault part way through hands nothing to the caller.
    FormDocument document(const Value& root)
    {
        if (!root.is_object())
            fail("the document must be a JSON object, not " + kindOf(root));
        // The order of the tests matters: the const operator[] may only be asked for a key that
        // exists, and get for a string only of a string.
        if (!root.contains("format") || !root["format"].is_string() ||
            root["format"].get<std::string>() != kFormatName)
            fail("not a form document: field \"format\" must be " + quote(kFormatName));
        const Value& version = field(root, "version");
        // The version must be written as a whole number: 1 passes, while 1.0 and "1" are refused.
        if (!version.is_number_integer() || version.get<std::int64_t>() != kFormatVersion)
            fail("format version " + excerpt(version) + " is not supported; this program reads " +
                 "version " + std::to_string(kFormatVersion));
        onlyFields(root, {"format", "version", "form", "controls"});

        FormDocument doc;
        {
            // The place lasts until the end of this block, so faults in the form's fields are
            // reported under "form" and those of the controls below are not.
            Place place(path_, "form");
            const Value& form = object(root, "form");
            onlyFields(form, {"name", "caption", "width", "height", "font", "backColor", "timeReference", "tabOrder",
                              "code"});
            doc.name = text(form, "name");
            // The form's own name is not put into names_, so a control may bear the same name as
            // its form.
            if (auto fault = controlNameFault(doc.name); !fault.empty()) fail("name: " + fault);
            doc.caption = text(form, "caption");
            // The caption stays UTF-8, but its limit counts UTF-16 units: "é" takes two bytes and
            // counts as one.
            if (std::size_t length = utf16Length(doc.caption); length > limits::kTextLength)
                fail("field \"caption\" is " + count(length) + " characters long, more than the limit of " +
                     count(limits::kTextLength));
            doc.width = twips(form, "width", Sign::Positive);
            doc.height = twips(form, "height", Sign::Positive);
            {
                Place font(path_, "font");
                doc.font = fontAttributes(object(form, "font"));
            }
            // The optional fields are read only when present; otherwise the defaults of
            // FormDocument stand. A field that is present with the value null is still a fault, as
            // null has the wrong kind.
            if (form.contains("timeReference")) doc.timeReference = timeReference(form);
            if (form.contains("backColor")) doc.backColor = color(form["backColor"]);
            if (form.contains("code")) doc.code = code(form);
        }
        const Value& controls = array(root, "controls");
        // Checked before the reserve below, so the document cannot ask for room beyond the limit.
        if (controls.size() > limits::kControls)
            fail("field \"controls\" holds " + count(controls.size()) + " controls, more than the limit of " +
                 count(limits::kControls));
        doc.controls.reserve(controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i) doc.controls.push_back(control(controls[i], i));
        // The tab order belongs to the form but has to wait until here: its names are looked up in
        // names_, which is complete only after the last control is read. The place "form" is
        // opened again for its messages.
        if (object(root, "form").contains("tabOrder")) {
            Place place(path_, "form");
            doc.tabOrder = tabOrder(object(root, "form")["tabOrder"]);
        }
        return doc;
    }

    // The names of the form's tab order, once the controls are read: each a control of the
    // form, none twice.
    std::vector<std::string> tabOrder(const Value& json)
    {
        Place place(path_, "tabOrder");
        if (!json.is_array()) fail("field \"tabOrder\" must be an array of control names, not " + kindOf(json));
        if (json.size() > limits::kControls)
            fail("field \"tabOrder\" holds " + count(json.size()) + " names, more than the limit of " +
                 count(limits::kControls));
        // Separate from names_, which holds the names of all controls: this set holds those the
        // tab order has listed so far.
        NameSet seen;
        std::vector<std::string> names;
        names.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            Place item(path_, "[" + std::to_string(i) + "]");
            if (!json[i].is_string()) fail("a control's name must be a string, not " + kindOf(json[i]));
            const std::string& name = json[i].get_ref<const std::string&>();
            // The list may leave controls out but may not name one the form lacks. With controls
            // Clock1 and Label1, the list ["label1"] is accepted, and the spelling of the list is
            // what is kept.
            if (!names_.contains(name)) fail("no control of the form is named " + quote(name));
            // insert returns false for a name already in the set, so "Label1" followed by "LABEL1"
            // is refused here.
            if (!seen.insert(name)) fail(quote(name) + " is named twice (names ignore case)");
            names.push_back(name);
        }
        return names;
    }

    // Where the walk was when something other than a fault of its own ended it.
    const std::string& unwoundFrom() const { return path_.unwoundFrom(); }

private:
    using Place = rt::json::Path::Place;
    // Positive includes 0: twips refuses only numbers below it.
    enum class Sign { Any, Positive };

    // Reads one control and enters its name in names_, which both the check for duplicates and
    // tabOrder depend on.
    ControlEntry control(const Value& json, std::size_t index)
    {
        std::string at = "controls[" + std::to_string(index) + "]";
        Place place(path_, at);
        if (!json.is_object()) fail("a control must be an object, not " + kindOf(json));
        ControlEntry entry;
        entry.name = text(json, "name");
        if (auto fault = controlNameFault(entry.name); !fault.empty()) fail("name: " + fault);
        // Until the name has passed its check a fault is placed by index alone, as in controls[2];
        // from here on messages give the name as well.
        place.rename(at + " " + quote(entry.name));
        onlyFields(json, {"name", "class", "left", "top", "width", "height", "properties"});
        if (!names_.insert(entry.name))
            fail("a second control named " + quote(entry.name) + " (names ignore case)");
        entry.classId = text(json, "class");
        if (auto fault = classFault(entry.classId); !fault.empty()) fail("class: " + fault);
        entry.left = twips(json, "left", Sign::Any);
        entry.top = twips(json, "top", Sign::Any);
        entry.width = twips(json, "width", Sign::Positive);
        entry.height = twips(json, "height", Sign::Positive);

        const Value& properties = array(json, "properties");
        if (properties.size() > limits::kProperties)
            fail("field \"properties\" holds " + count(properties.size()) +
                 " entries, more than the limit of " + count(limits::kProperties));
        // A new set for each control: a key may occur only once in a control, but two controls may
        // both use it.
        KeySet keys;
        entry.properties.reserve(properties.size());
        for (std::size_t i = 0; i < properties.size(); ++i)
            entry.properties.push_back(property(properties[i], i, keys));
        return entry;
    }

    // Reads key, type and value in that order, since the type decides how the value is checked.
    // keys belongs to the calling control and gains this entry's key.
    Property property(const Value& json, std::size_t index, KeySet& keys)
    {
        std::string at = "properties[" + std::to_string(index) + "]";
        Place place(path_, at);
        if (!json.is_object()) fail("a property must be an object, not " + kindOf(json));
        std::string key = text(json, "key");
        // The key is held as a host string, and the length limit below counts its units, not the
        // bytes of the UTF-8 text.
        Property result{host::fromUtf8(key), {}};
        if (auto fault = keyFault(result.key); !fault.empty()) fail(fault);
        if (result.key.size() > limits::kKeyLength)
            fail("the key is " + count(result.key.size()) + " characters long, more than the limit of " +
                 count(limits::kKeyLength));
        place.rename(at + " " + quote(key));
        onlyFields(json, {"key", "type", "value"});
        if (!keys.insert(result.key))
            fail("a second entry with the key " + quote(key) + " (keys ignore case)");

        std::string typeName = text(json, "type");
        auto type = entryTypeOf(typeName);
        if (!type) fail("unknown type " + quote(typeName) + "; the types are " + typeList());
        // field runs before value opens its own place, so a missing value is reported at the
        // property itself.
        result.value = value(*type, field(json, "value"));
        return result;
    }

    // The value of an entry, checked against its type's range.
    host::Variant value(EntryType type, const Value& json)
    {
        // The messages of expect name no field, so this place is what tells the user that the
        // fault lies in the value.
        Place place(path_, "value");
        switch (type) {
        case EntryType::I2:
            // whole has already refused everything outside the range given here, so the cast from
            // 64 bits changes no number. The same holds for I4 below.
            return static_cast<host::Integer>(whole(json, "I2", INT16_MIN, INT16_MAX));
        case EntryType::I4:
            return static_cast<host::Long>(whole(json, "I4", INT32_MIN, INT32_MAX));
        case EntryType::R4:
            return asSingle(real(json, "R4", fitsSingle));
        case EntryType::R8:
            // A lambda without captures converts to the plain function pointer that real takes.
            return real(json, "R8", [](double n) { return std::isfinite(n); });
        case EntryType::BStr: {
            // This must come before get_ref, which throws when the value is not a string.
            expect(json.is_string(), json, "a string for BSTR");
            host::String text = host::fromUtf8(json.get_ref<const std::string&>());
            if (text.size() > limits::kTextLength)
                fail("the text is " + count(text.size()) + " characters long, more than the limit of " +
                     count(limits::kTextLength));
            return text;
        }
        case EntryType::Bool:
            expect(json.is_boolean(), json, "true or false for BOOL");
            return host::toBoolean(json.get<bool>());
        case EntryType::Date:
            return date(json);
        case EntryType::Font:
            // A null makes an object variant that holds no object, which is a valid entry and not
            // a missing value. PICTURE does the same.
            if (json.is_null()) return host::ObjectRef{};
            expect(json.is_object(), json, "an object (or null) for FONT");
            // Each FONT entry gets a font object of its own, so changing the font of one property
            // leaves the others alone, even where the saved attributes are equal.
            return host::ObjectRef(std::make_shared<host::Font>(fontAttributes(json)));
        case EntryType::Picture:
            if (json.is_null()) return host::ObjectRef{};
            expect(json.is_object(), json, "an object (or null) for PICTURE");
            return host::ObjectRef(picture(json));
        }
        // Reached only if type is none of the cases above. Since fail never returns, the function
        // needs no return value here; a new EntryType needs its own case.
        fail("unhandled type");
    }

    // The form's code: text within its limit (the JSON reader has checked its UTF-8).
    std::string code(const Value& form)
    {
        // Unlike the caption, the code is limited by its bytes of UTF-8, which is what size counts
        // here.
        std::string code = text(form, "code");
        if (code.size() > limits::kCodeBytes)
            fail("field \"code\" is " + count(code.size()) + " bytes long, more than the limit of " +
                 count(limits::kCodeBytes));
        return code;
    }

    TimeReference timeReference(const Value& form)
    {
        std::string name = text(form, "timeReference");
        if (auto reference = timeReferenceNamed(name)) return *reference;
        std::string names;
        // The list of accepted names is built from the table, so a name added there shows up in
        // the message without a change here.
        for (const auto& row : kTimeReferenceNames) names += (names.empty() ? "" : " or ") + quote(row.name);
        fail("field \"timeReference\" must be " + names + ", not " + quote(name));
    }

    // Returns a whole number between min and max, both included. A number written with a fraction,
    // such as 5.0, is refused even if the fraction is zero.
    std::int64_t whole(const Value& json, std::string_view type, std::int64_t min, std::int64_t max)
    {
        expect(json.is_number_integer(), json, "a whole number for " + std::string(type));
        // The library keeps numbers without a minus sign as unsigned, and those are compared as
        // unsigned: 18446744073709551615 read as signed would be -1 and pass for an I2. The
        // unsigned branch does not test min, so min must not be above 0, which holds for the
        // callers here.
        bool inRange = json.is_number_unsigned()
                           ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                           : json.get<std::int64_t>() >= min && json.get<std::int64_t>() <= max;
        if (!inRange)
            fail(std::string(type) + " value " + json.dump() + " is out of range " +
                 std::to_string(min) + " to " + std::to_string(max));
        return json.get<std::int64_t>();
    }

    // A colour as its 32 bits in a signed whole number, as I4 entries hold colours.
    host::Color color(const Value& json)
    {
        Place place(path_, "backColor");
        // The cast turns the signed number back into the colour's bits: -2147483630 becomes
        // 0x80000012. The same colour written as 2147483666 is above INT32_MAX and is refused by
        // whole.
        host::Color color{static_cast<std::uint32_t>(whole(json, "a colour", INT32_MIN, INT32_MAX))};
        // Fitting into 32 bits is not enough, since many such numbers are neither a plain nor a
        // system colour.
        if (!host::isValidColor(color))
            fail(excerpt(json) + " is no colour: a plain colour 0x00BBGGRR or a system colour "
                               "0x80000000 to 0x8000001E");
        return color;
    }

    // Takes whole numbers as well, so an R8 may be written as 12. fits is the range test of the
    // type, and type serves only the messages.
    double real(const Value& json, std::string_view type, bool (*fits)(double))
    {
        expect(json.is_number(), json, "a number for " + std::string(type));
        double number = json.get<double>();
        if (!fits(number))
            fail(std::string(type) + " value " + json.dump() + " is out of range");
        return number;
    }

    // Dates as "YYYY-MM-DD HH:MM:SS" text, or as a number of days where no text is exact.
    host::Variant date(const Value& json)
    {
        // The kind of the JSON value picks the form: a string must parse as a date, and a number
        // is taken as days and checked against the date range.
        if (json.is_string()) {
            host::Date result;
            if (failed(host::textToDate(host::fromUtf8(json.get_ref<const std::string&>()), result)))
                fail("DATE text " + excerpt(json) + " is no date (YYYY-MM-DD HH:MM:SS)");
            return result;
        }
        expect(json.is_number(), json, "a date text or a number of days for DATE");
        double days = json.get<double>();
        if (!host::isInDateRange(host::Date{days}))
            fail("DATE value " + json.dump() + " is out of range (years 100 to 9999)");
        return host::Date{days};
    }

    // Serves both the form's font and FONT entries. All six fields are required; none falls back
    // to a default.
    host::Font::Attributes fontAttributes(const Value& json)
    {
        onlyFields(json, {"name", "size", "bold", "italic", "underline", "strikethrough"});
        host::Font::Attributes font;
        font.name = host::fromUtf8(text(json, "name"));
        if (font.name.empty()) fail("the font name is empty");
        if (font.name.size() > limits::kKeyLength)
            fail("the font name is " + count(font.name.size()) + " characters long, more than the limit of " +
                 count(limits::kKeyLength));
        font.size = asSingle(realField(json, "size"));
        // Tested after the conversion to Single, so a size so small that it becomes 0 there is
        // refused too. Written as a negation, the test would also refuse a NaN.
        if (!(font.size > 0)) fail("field \"size\" must be above 0");
        font.bold = flag(json, "bold");
        font.italic = flag(json, "italic");
        font.underline = flag(json, "underline");
        font.strikethrough = flag(json, "strikethrough");
        return font;
    }

    // The steps go from cheap to costly: the declared size, the base64 text, the PNG check, the
    // total of pixels, and only then the decoder. A picture that breaks the limit is therefore
    // refused before the decoder sees it.
    host::PictureRef picture(const Value& json)
    {
        onlyFields(json, {"width", "height", "png"});
        std::int64_t width = pixels(json, "width"), height = pixels(json, "height");
        std::vector<unsigned char> png;
        std::string why;
        if (!host::decodeBase64(text(json, "png"), png, why)) fail("field \"png\" is bad base64: " + why);
        std::optional<PngSize> size = checkPng(png, limits::kPicturePixels, why);
        if (!size) fail("the picture cannot be read: " + why);
        // Compared with what is left of the limit. picturePixels_ never exceeds the limit, so the
        // subtraction cannot wrap below 0. If the limit were 100 and 70 were used, 30 would be
        // left and a picture of 40 would be refused.
        if (size->pixels() > limits::kPicturePixels - picturePixels_)
            fail("with this picture of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                 " the document's pictures hold " + count(picturePixels_ + size->pixels()) +
                 " pixels, more than the limit of " + count(limits::kPicturePixels) + " pixels for all of them together");
        // Counted before decoding. If the decoder then fails, the whole walk ends, so nothing has
        // to be taken back.
        picturePixels_ += size->pixels();
        // Calling an empty std::function throws, so a missing decoder is turned into a null
        // picture and reported by the next line. Without a decoder, only documents whose pictures
        // are null can be read here.
        host::PictureRef picture = decodePicture_ ? decodePicture_(png, why) : nullptr;
        if (!picture) fail("the picture cannot be read: " + (why.empty() ? "no decoder" : why));
        // The width and height of the entry are a cross-check only: the picture keeps the size the
        // decoder gave it.
        if (picture->widthPixels() != width || picture->heightPixels() != height)
            fail("the picture is " + std::to_string(picture->widthPixels()) + "x" +
                 std::to_string(picture->heightPixels()) + " pixels, but the entry says " +
                 std::to_string(width) + "x" + std::to_string(height));
        return picture;
    }

    // Fields of an object, each checked for its kind.

    const Value& field(const Value& object, const char* name)
    {
        // The reference returned points into the tree, which parseTree keeps alive for the whole
        // walk.
        auto it = object.find(name);
        if (it == object.end()) fail("missing field " + quote(name));
        return *it;
    }

    const Value& object(const Value& parent, const char* name)
    {
        const Value& json = field(parent, name);
        expectField(json.is_object(), json, name, "an object");
        return json;
    }

    const Value& array(const Value& parent, const char* name)
    {
        const Value& json = field(parent, name);
        expectField(json.is_array(), json, name, "an array");
        return json;
    }

    // Returns a copy, so the document built from it does not depend on the tree.
    std::string text(const Value& parent, const char* name)
    {
        const Value& json = field(parent, name);
        expectField(json.is_string(), json, name, "a string");
        return json.get<std::string>();
    }

    bool flag(const Value& parent, const char* name)
    {
        const Value& json = field(parent, name);
        expectField(json.is_boolean(), json, name, "true or false");
        return json.get<bool>();
    }

    // The number is returned as a double but must fit a Single, because the caller narrows it.
    double realField(const Value& parent, const char* name)
    {
        const Value& json = field(parent, name);
        expectField(json.is_number(), json, name, "a number");
        double number = json.get<double>();
        if (!fitsSingle(number))
            fail("field " + quote(name) + " is out of range: " + json.dump());
        return number;
    }

    // A position (any sign) or a size (0 or more) in twips, within the geometry limit.
    host::Single twips(const Value& parent, const char* name, Sign sign)
    {
        const Value& json = field(parent, name);
        expectField(json.is_number(), json, name, "a number");
        double twips = json.get<double>();
        // The sign is tested first, so a width of -20000000 is reported as negative and not as
        // beyond the limit.
        if (sign == Sign::Positive && twips < 0)
            fail("field " + quote(name) + " must not be negative: " + json.dump());
        if (std::fabs(twips) > limits::kTwips)
            fail("field " + quote(name) + " is " + json.dump() + " twips, beyond the limit of " +
                 (sign == Sign::Any ? "-10000000 to 10000000" : "0 to 10000000") + " twips");
        return static_cast<host::Single>(twips);
    }

    std::int64_t pixels(const Value& parent, const char* name)
    {
        const Value& json = field(parent, name);
        expectField(json.is_number_integer(), json, name, "a whole number");
        if (json.is_number_unsigned() ? json.get<std::uint64_t>() > INT32_MAX
                                      : json.get<std::int64_t>() < 1)
            fail("field " + quote(name) + " is out of range: " + json.dump());
        return json.get<std::int64_t>();
    }

    // Refuses any field the list lacks, so a misspelt optional field is reported instead of
    // silently ignored. A field added to the format must be added to the list at the call as well
    // as read.
    void onlyFields(const Value& object, std::initializer_list<std::string_view> names)
    {
        for (const auto& [key, item] : object.items()) {
            bool known = false;
            for (auto name : names) known = known || key == name;
            if (!known) fail("unknown field " + quote(key));
        }
    }

    // Faults and their places.

    void expect(bool ok, const Value& json, const std::string& wanted)
    {
        if (!ok) fail("must be " + wanted + ", not " + kindOf(json));
    }

    // For fields whose name is not part of the place; expect is for values whose place already
    // says what they are.
    void expectField(bool ok, const Value& json, const char* name, const std::string& wanted)
    {
        if (!ok) fail("field " + quote(name) + " must be " + wanted + ", not " + kindOf(json));
    }

    static std::string kindOf(const Value& json)
    {
        // Whole numbers must be tested before numbers in general, since is_number is true for
        // both.
        if (json.is_number_integer()) return "the whole number " + json.dump();
        if (json.is_number()) return "the number " + json.dump();
        if (json.is_string()) return "the string " + excerpt(json);
        if (json.is_boolean()) return json.dump();
        // Null, arrays and objects are left: they read "null", "an array" and "an object".
        return std::string(json.is_null() ? "" : "an ") + json.type_name();
    }

    static std::string typeList()
    {
        std::string list;
        for (const auto& row : kEntryTypes) list += (list.empty() ? "" : ", ") + std::string(row.name);
        return list;
    }

    // The place is put into the message before the throw, because unwinding closes the open
    // places. Being noreturn, it can end functions that return a value, such as timeReference.
    [[noreturn]] void fail(const std::string& what)
    {
        std::string where = path_.text();
        throw Fault{where.empty() ? what : where + ": " + what};
    }

    const PictureDecoder& decodePicture_;
    rt::json::Path path_{", "};
    // Filled by control and read by tabOrder, so the controls must be read first.
    NameSet names_;
    std::uint64_t picturePixels_ = 0;  // of the pictures read so far
};

}  // namespace

// A text the scan accepts never reaches Reader, so a rule changed there must also hold in
// readStreamed, or the two paths will accept different documents. A text above the size limit
// skips the scan and is refused by parseTree.
bool parse(std::string_view text, std::string_view sourceName,
           const PictureDecoder& decodePicture, FormDocument& doc, std::string& error)
{
    // The documents the writer saves are read in one scan of their text. Anything else, and
    // every fault, goes through the tree, whose reader names what is wrong and where.
    if (text.size() <= limits::kFileBytes) {
        // The scan fills a document of its own, so one it gives up half way leaves no trace in
        // doc.
        FormDocument streamed;
        // False is no error yet: the tree decides whether the document is good. The scan is given
        // no picture decoder.
        if (readStreamed(text, streamed)) {
            doc = std::move(streamed);
            return true;
        }
    }
    return parseTree(text, sourceName, decodePicture, doc, error);
}

// Sets error on each return of false, and touches doc only once the whole document has been read.
bool parseTree(std::string_view text, std::string_view sourceName,
               const PictureDecoder& decodePicture, FormDocument& doc, std::string& error)
{
    const std::string source(sourceName);
    if (text.size() > limits::kFileBytes) {
        error = source + ": the document is " + std::to_string(text.size()) + " bytes, more than the limit of " +
                rt::sizeText(limits::kFileBytes);
        return false;
    }
    // These four are the whitespace characters of JSON. Without this test a blank file would be
    // reported as a syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = source + ": the file is empty, not a form document";
        return false;
    }
    rt::json::SyntaxFault fault;
    std::optional<Value> root = rt::json::parse(text, kJsonLimits, fault);
    if (!root) {
        // A syntax error has no place in a tree yet, so the message gives line and column, in the
        // form file:line:column.
        std::string where = source + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column);
        error = where + ": " + (fault.truncated ? "the file ends in the middle of the document (truncated?)"
                                                : fault.reason);
        return false;
    }

    // Declared outside the try, so that the second handler can still ask it where the walk was.
    Reader reader(decodePicture);
    try {
        // Built apart from doc and moved only when complete: a fault thrown in here leaves the
        // caller's document as it was.
        FormDocument result = reader.document(*root);
        doc = std::move(result);
        return true;
    } catch (const Fault& fault) {
        error = source + ": " + fault.message;
    } catch (const std::exception& e) {
        // Nothing but a fault of its own leaves the reader, whatever the file holds.
        const std::string& where = reader.unwoundFrom();
        // The places are closed by the time a handler runs, so the position comes from
        // unwoundFrom. It is empty if the walk was at no named place.
        error = source + ": " + (where.empty() ? "" : where + ": ") + e.what();
    }
    // Both handlers end up here, with error set.
    return false;
}

// The size limit is passed to readFile as well, and the path becomes the source name that starts
// each message of parse.
bool load(const std::string& path, const PictureDecoder& decodePicture, FormDocument& doc,
          std::string& error)
{
    std::string text;
    if (rt::readFile(path, limits::kFileBytes, text, error) != rt::ReadResult::Ok) return false;
    return parse(text, path, decodePicture, doc, error);
}

}  // namespace doc
