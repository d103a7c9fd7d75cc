// Reading and writing form documents: what a file holds comes back exactly, and every kind
// of bad document is refused with a message that names the file, the place and the fault.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "container/document/form_document.h"
#include "container/document/limits.h"
#include "container/document/png_picture.h"
#include "container/document/rules.h"
#include "host/base64.h"
#include "tests/document/document_files.h"
#include "tests/document/sample_form.h"

namespace {

using doc::FormDocument;
using doc_test::kPngBase64;
using doc_test::kSampleForm;

// The sample form holds a picture entry, so even the tests that have nothing to do with pictures
// need a working decoder to read it.
const doc::PictureDecoder kDecoder = doc::PngPicture::fromPng;

// For text that must be accepted. A refusal fails the test with the reader's message, but the form
// is still returned, so the caller runs on. "sample.json" is just the name given for use in
// messages; no file is opened.
FormDocument parsed(std::string_view text)
{
    FormDocument form;
    std::string error;
    EXPECT_TRUE(doc::parse(text, "sample.json", kDecoder, form, error)) << error;
    return form;
}

// The counterpart of parsed for writing. Together they make the round trip most tests here rely
// on: parsed(serialized(form)) for values, serialized(parsed(text)) for bytes.
std::string serialized(const FormDocument& form)
{
    std::string text, error;
    EXPECT_TRUE(doc::serialize(form, text, error)) << error;
    return text;
}

// Looks the key up by exact spelling, case included, and returns a reference into the control, so
// the document must outlive the result. A missing key fails the test and gives an empty variant
// instead.
const host::Variant& valueOf(const doc::ControlEntry& control, std::u16string_view key)
{
    for (const auto& property : control.properties)
        if (property.key == key) return property.value;
    // Static, because the function returns a reference and the fallback has to live on after the
    // call.
    static const host::Variant kNone;
    ADD_FAILURE() << "no property " << host::toUtf8(key);
    return kNone;
}

// Tests that go through real files use this fixture for its path, write and read helpers and its
// folder. Those under the plain FormDocument suite work on text in memory.
class FormFiles : public doc_test::DocumentFiles {};

TEST_F(FormFiles, FileToDocumentToFileIsByteForByteTheSame)
{
    write(path("form.json"), kSampleForm);
    FormDocument form;
    std::string error;
    ASSERT_TRUE(doc::load(path("form.json"), kDecoder, form, error)) << error;
    ASSERT_TRUE(doc::save(path("again.json"), form, error)) << error;
    EXPECT_EQ(read(path("again.json")), kSampleForm);
    // Loading and saving under another name must leave the file that was read as it was.
    EXPECT_EQ(read(path("form.json")), kSampleForm);
}

TEST(FormDocument, ReadsFormControlsAndEveryEntryType)
{
    FormDocument form = parsed(kSampleForm);
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.caption, "Clock and compass");
    EXPECT_EQ(form.width, 9000);
    EXPECT_EQ(form.font, (host::Font::Attributes{u"MS Sans Serif", 8.25f}));
    ASSERT_EQ(form.controls.size(), 2u);
    EXPECT_EQ(form.controls[1].classId, "{0C0FFEE0-1234-4ABC-9DEF-00000000BEEF}");
    EXPECT_TRUE(form.controls[1].properties.empty());

    const doc::ControlEntry& clock = form.controls[0];
    EXPECT_EQ(clock.classId, "Delvaro.Clock");
    EXPECT_EQ(clock.top, 120.5f);
    EXPECT_EQ(clock.height, 2895);

    host::Date started;
    ASSERT_EQ(host::textToDate(u"2026-12-18 14:30:15", started), host::Status::Ok);
    // The expected values are spelled in the type the entry names: Integer for I2, Long for I4, a
    // float literal for R4. BackColor is the bits 0x8000000F read as a signed number. Started
    // stands in the sample as text, Stamp as a number: its fraction 0.6043402 of a day is
    // 52214.993 seconds, a few milliseconds short of 14:30:15, which a text in whole seconds could
    // not hold.
    const struct {
        std::u16string_view key;
        host::Variant value;
    } kScalars[] = {
        {u"HourColor", host::Long{255}},
        {u"Hours", 14.5041666},
        {u"BackColor", host::Long{-2147483633}},
        {u"ShowLetters", host::Boolean::False},
        {u"FusoOrario", host::Integer{-5}},
        {u"ZonaFusoOrario", u"[GMT -05] New York \u2013 Z\u00fcrich \u201cquoted\u201d"},
        {u"Ratio", 1349.9652f},
        {u"Started", started},
        {u"Stamp", host::Date{46374.6043402}},
    };
    for (const auto& row : kScalars) {
        SCOPED_TRACE(host::toUtf8(row.key));
        EXPECT_EQ(valueOf(clock, row.key), row.value);
    }
    // Entries keep the order they were saved in.
    EXPECT_EQ(clock.properties.front().key, u"HourColor");
    // With the nine scalars above, the font and the picture, the clock has eleven entries, which
    // the tables further down address as properties[0] to properties[10].
    EXPECT_EQ(clock.properties.back().key, u"Font");

    const auto& font = valueOf(clock, u"Font").object();
    // The kind must be settled with an ASSERT before the static_cast below, which itself checks
    // nothing.
    ASSERT_TRUE(font && font->kind() == host::ObjectKind::Font);
    EXPECT_EQ(static_cast<const host::Font&>(*font).attributes(),
              (host::Font::Attributes{u"Arial", 12, true, false, true, false}));

    const auto& object = valueOf(clock, u"Picture").object();
    ASSERT_TRUE(object && object->kind() == host::ObjectKind::Picture);
    const auto& picture = static_cast<const host::Picture&>(*object);
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(host::decodeBase64(kPngBase64, png, error));
    // The picture keeps the PNG bytes from the file. An encoder run again could give other bytes
    // for the same pixels, and then the file would not come back byte for byte.
    EXPECT_EQ(picture.encodedPng(), png);
    EXPECT_EQ(picture.widthPixels(), 3);
    EXPECT_EQ(picture.heightPixels(), 2);
}

// Each value goes out and comes back as the same variant: the writer's number text must
// read back to the very same bits, dates as text only where the text is exact.
TEST(FormDocument, TheFormsBackColourIsOptionalAndComesBackExactly)
{
    EXPECT_FALSE(parsed(kSampleForm).backColor.has_value());

    // A colour is written as a signed 32-bit number. 0x00C0FFC0 is below 2^31 and stays 12648384.
    // 0x8000000F is 2147483663 unsigned, and less 2^32 that is -2147483633.
    const struct {
        const char* what;
        std::uint32_t color;
        const char* written;
    } kRows[] = {
        {"plain colour", 0x00C0FFC0, "12648384"},
        {"system colour 15", 0x8000000F, "-2147483633"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        FormDocument form = parsed(kSampleForm);
        form.backColor = host::Color{row.color};
        std::string text = serialized(form);
        EXPECT_NE(text.find(std::string("\"backColor\": ") + row.written), std::string::npos) << text;
        FormDocument back = parsed(text);
        EXPECT_EQ(back.backColor, form.backColor);
        EXPECT_EQ(serialized(back), text);
    }

    FormDocument bad = parsed(kSampleForm);
    // The top byte 0x7F is neither 0, as in a plain colour, nor 0x80, as in a system colour. The
    // writer refuses it just as the reader refuses the same number, 2130706432, in kBadDocuments.
    bad.backColor = host::Color{0x7F000000};
    std::string text, error;
    EXPECT_FALSE(doc::serialize(bad, text, error));
    EXPECT_NE(error.find("form: backColor"), std::string::npos) << error;
}

TEST(FormDocument, ValuesComeBackBitForBit)
{
    host::Date exactDate;
    ASSERT_EQ(host::textToDate(u"1999-12-31 23:59:59", exactDate), host::Status::Ok);
    // Picked for the ends of each type and for number text that is easily cut short: both limits
    // of the 16-bit and 32-bit integers, the lowest float, the float and double nearest to zero,
    // and 1.0 / 3.0, which has no finite decimal form. The dates include one on a whole second and
    // one, 45000.123456789, that is not. The empty ObjectRef stands for an object entry with
    // nothing in it.
    const host::Variant kValues[] = {
        host::Integer{-32768}, host::Integer{32767}, host::Long{INT32_MIN}, host::Long{INT32_MAX},
        0.1f, -3.4028235e38f, 1.0e-45f, 1.5f, 100.0f,
        0.1, 1.0e308, -4.9e-324, 3.0, 1.0 / 3.0,
        host::String(), host::String(u"line\nbreak \"quote\" \\ tab\t \U0001F600"),
        host::Boolean::True, host::Boolean::False,
        exactDate, host::Date{0}, host::Date{-657434}, host::Date{45000.123456789},
        host::ObjectRef{},
    };
    for (const auto& value : kValues) {
        host::String shown;
        host::Variant text;
        // The text is for the trace alone. A value that cannot be turned into text leaves it
        // empty, and the trace then names just the type.
        if (succeeded(host::changeType(value, host::VarType::BStr, text))) shown = text.bstr();
        SCOPED_TRACE(std::string(host::varTypeName(value.type())) + " " + host::toUtf8(shown));
        FormDocument form;
        form.controls.push_back({.name = "C1", .classId = "Test.Gauge", .properties = {{u"K", value}}});
        FormDocument back = parsed(serialized(form));
        ASSERT_EQ(back.controls.size(), 1u);
        ASSERT_EQ(back.controls[0].properties.size(), 1u);
        const host::Variant& got = back.controls[0].properties[0].value;
        // Checked first and with an ASSERT, since r4() and r8() below are called according to the
        // type of the value sent. It also keeps a value from passing when it comes back equal in
        // number but under another type.
        ASSERT_EQ(got.type(), value.type());
        // Floats are compared by their bits, because == would take -0.0 for 0.0 and would not
        // notice a lost sign.
        if (value.type() == host::VarType::R4)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got.r4()), std::bit_cast<std::uint32_t>(value.r4()));
        else if (value.type() == host::VarType::R8)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.r8()), std::bit_cast<std::uint64_t>(value.r8()));
        else
            EXPECT_EQ(got, value);
    }
}

// Texts go out as JSON escapes them: the usual short escapes, \u00XX for other control
// characters, everything else (DEL, non-ASCII) as it is.
TEST(FormDocument, TextsAreWrittenWithJsonEscapes)
{
    FormDocument form;
    form.caption = "Caption\t\"quoted\" \xc3\xa9";
    form.controls.push_back({.name = "C1", .classId = "Test.Gauge",
                             .properties = {{u"K", host::String(u"a\"b\\c\n\x01\x7f \u00e9\r\b\f")}}});
    std::string text = serialized(form);
    EXPECT_NE(text.find("\"caption\": \"Caption\\t\\\"quoted\\\" \xc3\xa9\","), std::string::npos) << text;
    EXPECT_NE(text.find("{\"key\": \"K\", \"type\": \"BSTR\", \"value\": \"a\\\"b\\\\c\\n\\u0001\x7f \xc3\xa9\\r\\b\\f\"}"),
              std::string::npos)
        << text;
}

// The time reference is an optional field of the form: a document without it has none and
// is written without it; one with it comes back with the same bytes.
TEST(FormDocument, TimeReferenceIsOptional)
{
    // Finds the end of the form's own font. The literal runs over a line end on purpose: the
    // closing brace of the font followed by the one of the form tells this place from the fonts
    // among the controls' properties.
    const std::string_view fontLine = R"("strikethrough": false}
  },)";
    struct Row {
        const char* field;  // inserted after the form's font, or nothing
        // What reading must give; nullopt for a document without the field.
        std::optional<doc::TimeReference> read;
    };
    const Row rows[] = {
        {"", std::nullopt},
        {"local", doc::TimeReference::Local},
        {"zones", doc::TimeReference::Zones},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        std::string text(kSampleForm);
        if (*row.field) {
            auto at = text.find(fontLine);
            ASSERT_NE(at, std::string::npos);
            // The brace stands at index 22 of fontLine, so the new field goes in at 23, right
            // behind the font and before the line end. It brings its own comma, line break and
            // indent, laid out as the writer does it.
            text.insert(at + fontLine.find('}') + 1, std::string(",\n    \"timeReference\": \"") + row.field + "\"");
        }
        FormDocument form = parsed(text);
        EXPECT_EQ(form.timeReference, row.read);
        // Equal bytes also fix where the writer puts the field: directly after the font, on a line
        // of its own.
        EXPECT_EQ(serialized(form), text);
    }
}

TEST(FormDocument, TabOrderIsOptionalAndNamesOnlyTheFormsControls)
{
    const std::string_view fontLine = R"("strikethrough": false}
  },)";
    // Takes the JSON of the value as it is to stand in the file, not a list of names, so that the
    // rows below can put in a bare string or an array with a number in it.
    auto withTabOrder = [&](std::string_view names) {
        std::string text(kSampleForm);
        auto at = text.find(fontLine);
        EXPECT_NE(at, std::string::npos);
        text.insert(at + fontLine.find('}') + 1, std::string(",\n    \"tabOrder\": ") + std::string(names));
        return text;
    };
    // Without the field: the order of the controls, saved again without it.
    FormDocument plain = parsed(kSampleForm);
    EXPECT_TRUE(plain.tabOrder.empty());
    EXPECT_EQ(serialized(plain), std::string(kSampleForm));
    // With it: read and written back byte for byte.
    const std::string text = withTabOrder(R"(["Bussola1", "Clock1"])");
    FormDocument ordered = parsed(text);
    // The names stand in the opposite order to the controls, where Clock1 comes first, so a reader
    // that fell back on the controls' order would be noticed.
    EXPECT_EQ(ordered.tabOrder, (std::vector<std::string>{"Bussola1", "Clock1"}));
    EXPECT_EQ(serialized(ordered), text);
    // A name of a control no longer on the form is left out when written, and so is a
    // second one of the same control.
    ordered.tabOrder = {"Gone1", "bussola1", "Bussola1"};
    // Gone1 names no control and is dropped. bussola1 matches Bussola1 whatever the case and is
    // kept as spelled here. The last name means the same control again and is dropped. The writer
    // tidies what the reader refuses: the rows below show both faults as errors when they stand in
    // a file.
    EXPECT_NE(serialized(ordered).find(R"("tabOrder": ["bussola1"])"), std::string::npos) << serialized(ordered);

    // Each message must give the place as well as the fault. The index counts from 0, so [1] is
    // the second name.
    const struct {
        const char* what;
        const char* field;
        const char* said;
    } kBad[] = {
        {"not an array", R"("Clock1")", "form, tabOrder: field \"tabOrder\" must be an array of control names, not the string"},
        {"not a name", R"(["Clock1", 2])", "form, tabOrder, [1]: a control's name must be a string, not the whole number 2"},
        {"no such control", R"(["Clock9"])", "form, tabOrder, [0]: no control of the form is named \"Clock9\""},
        {"twice", R"(["Clock1", "CLOCK1"])", "form, tabOrder, [1]: \"CLOCK1\" is named twice (names ignore case)"},
    };
    for (const auto& row : kBad) {
        SCOPED_TRACE(row.what);
        FormDocument form;
        std::string error;
        EXPECT_FALSE(doc::parse(withTabOrder(row.field), "sample.json", kDecoder, form, error));
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
    }
}

TEST(FormDocument, CodeIsOptionalAndComesBackByteForByte)
{
    const std::string_view fontLine = R"("strikethrough": false}
  },)";
    auto withCode = [&](std::string_view json) {
        std::string text(kSampleForm);
        auto at = text.find(fontLine);
        EXPECT_NE(at, std::string::npos);
        text.insert(at + fontLine.find('}') + 1, std::string(",\n    \"code\": ") + std::string(json));
        return text;
    };
    // Without the field: no code, saved again without it.
    EXPECT_TRUE(parsed(kSampleForm).code.empty());
    // Code with everything JSON must escape (quotes, backslashes, CR LF, tabs, control
    // characters) and text beyond ASCII: the same bytes in memory and in the file again.
    const std::string code = "function Form_Load() {\r\n\tBussola1.ImpostaAnglo = 135; // \"135\xC2\xB0\"\n"
                             "  var s = '\\\\'; \x01 /* \xF0\x9F\xA7\xAD */\n}\n";
    // Set in memory rather than inserted into the text, so the escaping is the writer's own. The
    // code mixes CR LF with bare LF line ends, and neither may be turned into the other.
    FormDocument form = parsed(kSampleForm);
    form.code = code;
    const std::string text = serialized(form);
    FormDocument again = parsed(text);
    EXPECT_EQ(again.code, code);
    EXPECT_EQ(serialized(again), text);
    EXPECT_EQ(parsed(withCode(R"("Form_Load();")")).code, "Form_Load();");

    // What reading and writing refuse.
    {
        FormDocument bad;
        std::string error;
        EXPECT_FALSE(doc::parse(withCode("42"), "sample.json", kDecoder, bad, error));
        EXPECT_NE(error.find("form: field \"code\" must be a string"), std::string::npos) << error;
        // One byte over the limit of 1048576. The two quotes belong to the JSON and are not
        // counted, so the message speaks of 1048577 bytes.
        const std::string tooLong = "\"" + std::string(doc::limits::kCodeBytes + 1, ' ') + "\"";
        EXPECT_FALSE(doc::parse(withCode(tooLong), "sample.json", kDecoder, bad, error));
        EXPECT_NE(error.find("field \"code\" is 1048577 bytes long, more than the limit of 1048576"),
                  std::string::npos) << error;
    }
    // The writer holds code to the limit that the reader applies, so it does not save a form that
    // could not be loaded again. The byte FF occurs nowhere in valid UTF-8.
    const struct {
        const char* what;
        std::string code;
        const char* said;
    } kUnsaved[] = {
        {"bad UTF-8", "var a = '\xFF';", "form: the code is not valid UTF-8"},
        {"too long", std::string(doc::limits::kCodeBytes + 1, ' '),
         "the code is 1048577 bytes long, more than the limit of 1048576"},
    };
    for (const auto& row : kUnsaved) {
        SCOPED_TRACE(row.what);
        FormDocument bad = parsed(kSampleForm);
        bad.code = row.code;
        std::string out, error;
        EXPECT_FALSE(doc::serialize(bad, out, error));
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
    }
}

TEST(FormDocument, FindsControlsWhateverTheCase)
{
    FormDocument form = parsed(kSampleForm);
    // The addresses are compared, so find must give the entry in the form itself and not a copy of
    // it.
    EXPECT_EQ(form.find("clock1"), &form.controls[0]);
    EXPECT_EQ(form.find("BUSSOLA1"), &form.controls[1]);
    // The whole name has to match; the beginning of "Clock1" is not enough.
    EXPECT_EQ(form.find("Clock"), nullptr);
}

// A bad document made from the sample by one edit, and what its message must say.
struct BadDocument {
    const char* what;
    // Text of the sample to replace. The first occurrence is taken, so it must be long enough to
    // single out the place meant.
    std::string_view find;
    std::string_view replaceWith;
    // Parts that must each occur in the message, in whatever order; the wording between them is
    // left open.
    std::vector<std::string_view> said;
};

// Where the fault is in the document's content, the edit leaves the JSON well formed so that the
// reader gets as far as that fault. In the BSTR row the old text becomes the value of an added
// field "x", and the message is about that field rather than about the number. Limits are tried
// one step outside where it matters: 2147483648 is one more than I4 holds. In the base64 row the #
// replaces the ninth character, which is position 8 counted from 0.
const BadDocument kBadDocuments[] = {
    {"unknown version", R"("version": 1)", R"("version": 2)",
     {"format version 2 is not supported", "reads version 1"}},
    {"version as text", R"("version": 1)", R"("version": "1")", {"format version \"1\""}},
    {"another format", R"("format": "ctl-form")", R"("format": "registry")",
     {"not a form document"}},
    {"missing comma", R"("version": 1,)", R"("version": 1)", {":4:", "not valid JSON", "expected '}'"}},
    {"missing form field", "    \"caption\": \"Clock and compass\",\n", "",
     {"form: missing field \"caption\""}},
    {"missing control field", "      \"width\": 3060,\n", "",
     {"controls[0] \"Clock1\": missing field \"width\""}},
    {"field of the wrong kind", R"("width": 3060)", R"("width": "3060")",
     {"controls[0] \"Clock1\": field \"width\" must be a number, not the string \"3060\""}},
    {"negative size", R"("height": 2895)", R"("height": -1)",
     {"controls[0] \"Clock1\": field \"height\" must not be negative"}},
    {"unknown field", R"("left": 3300)", R"("left": 3300, "colour": 5)",
     {"controls[1] \"Bussola1\": unknown field \"colour\""}},
    {"I2 out of range", R"("type": "I2", "value": -5)", R"("type": "I2", "value": 40000)",
     {"controls[0] \"Clock1\", properties[4] \"FusoOrario\", value: I2 value 40000 is out of range -32768 to 32767"}},
    {"I4 out of range", R"("value": 255})", R"("value": 2147483648})",
     {"properties[0] \"HourColor\", value: I4 value 2147483648 is out of range"}},
    {"I4 with a fraction", R"("value": 255})", R"("value": 255.5})",
     {"properties[0] \"HourColor\", value: must be a whole number for I4, not the number 255.5"}},
    {"R4 out of range", R"("value": 1349.9652)", R"("value": 1e39)",
     {"properties[6] \"Ratio\", value: R4 value", "out of range"}},
    {"BOOL as a number", R"("value": false)", R"("value": 0)",
     {"properties[3] \"ShowLetters\", value: must be true or false for BOOL, not the whole number 0"}},
    {"BSTR as a number", R"("type": "BSTR", "value": ")", R"("type": "BSTR", "value": 1, "x": ")",
     {"properties[5] \"ZonaFusoOrario\": unknown field \"x\""}},
    {"bad date text", R"("value": "2026-12-18 14:30:15")", R"("value": "2026-13-18 14:30:15")",
     {"properties[7] \"Started\", value: DATE text \"2026-13-18 14:30:15\" is no date"}},
    {"date out of range", R"("value": 46374.6043402)", R"("value": 3000000)",
     {"properties[8] \"Stamp\", value: DATE value 3000000 is out of range"}},
    {"font of no size", R"("name": "Arial", "size": 12)", R"("name": "Arial", "size": 0)",
     {"properties[10] \"Font\", value: field \"size\" must be above 0"}},
    {"unknown type name", R"("type": "I2")", R"("type": "INT")",
     {"properties[4] \"FusoOrario\": unknown type \"INT\"", "I2, I4, R4, R8, BSTR, BOOL, DATE, FONT, PICTURE"}},
    {"missing value", R"(, "type": "BOOL", "value": false})", R"(, "type": "BOOL"})",
     {"properties[3] \"ShowLetters\": missing field \"value\""}},
    {"bad base64", R"("png": "iVBORw0KGgo)", R"("png": "iVBORw0K#go)",
     {"properties[9] \"Picture\", value: field \"png\" is bad base64: bad character '#' at position 8"}},
    {"no PNG inside", R"("png": "iVBORw0KGgo)", R"("png": "AAAAAAAAAAA)",
     {"properties[9] \"Picture\", value: the picture cannot be read: not a PNG image"}},
    {"picture of another size", R"("width": 3, "height": 2)", R"("width": 4, "height": 2)",
     {"the picture is 3x2 pixels, but the entry says 4x2"}},
    {"font without a size", R"("name": "Arial", "size": 12, )", R"("name": "Arial", )",
     {"properties[10] \"Font\", value: missing field \"size\""}},
    {"duplicate key", R"("key": "Hours")", R"("key": "hourcolor")",
     {"properties[1] \"hourcolor\": a second entry with the key \"hourcolor\""}},
    {"duplicate control name", R"("name": "Bussola1")", R"("name": "CLOCK1")",
     {"controls[1] \"CLOCK1\": a second control named \"CLOCK1\""}},
    {"bad control name", R"("name": "Bussola1")", R"("name": "1Bussola")",
     {"controls[1]: name: the name must start with a letter"}},
    {"library path as class", R"("class": "Delvaro.Clock")", R"("class": "/usr/lib/libvarnolt.so")",
     {"controls[0] \"Clock1\": class: \"/usr/lib/libvarnolt.so\" is a library path"}},
    {"class id without its brace", R"("{0C0FFEE0-1234-4ABC-9DEF-00000000BEEF}")", R"("{0C0FFEE0-1234-4ABC-9DEF-00000000BEEF")",
     {"controls[1] \"Bussola1\": class: ", "is no class id"}},
    {"malformed class id", R"("class": "{0C0FFEE0-1234)", R"("class": "{0C0FFEE0-12x4)",
     {"controls[1] \"Bussola1\": class: ", "is no class id"}},
    {"class that is no ProgID", R"("class": "Delvaro.Clock")", R"("class": "Delvaro Clock")",
     {"is neither a ProgID"}},
    {"form colour that is no colour", R"("height": 4500,)", R"("height": 4500, "backColor": 2130706432,)",
     {"form, backColor: 2130706432 is no colour"}},
    {"system colour beyond the table", R"("height": 4500,)", R"("height": 4500, "backColor": -2147483617,)",
     {"form, backColor: -2147483617 is no colour"}},
    {"form colour as text", R"("height": 4500,)", R"("height": 4500, "backColor": "red",)",
     {"form, backColor: must be a whole number for a colour, not the string \"red\""}},
    {"unknown time reference", R"("height": 4500,)", R"("height": 4500, "timeReference": "utc",)",
     {"form: field \"timeReference\" must be \"local\" or \"zones\", not \"utc\""}},
    {"time reference of the wrong kind", R"("height": 4500,)", R"("height": 4500, "timeReference": 1,)",
     {"form: field \"timeReference\" must be a string, not the whole number 1"}},
};

// Applies each row's edit to a fresh copy of the sample, loads it from a file, and then looks at
// three things: the message, the document passed in and the file.
TEST_F(FormFiles, BadDocumentsFailNamingThePlaceAndTouchNothing)
{
    for (const auto& row : kBadDocuments) {
        SCOPED_TRACE(row.what);
        std::string text(kSampleForm);
        auto at = text.find(row.find);
        // Ends the test when the sample no longer holds the text to edit; the row would otherwise
        // load a sound document and fail for a misleading reason.
        ASSERT_NE(at, std::string::npos) << "the edit does not apply to the sample";
        text.replace(at, row.find.size(), row.replaceWith);
        const std::string file = path("bad.json");
        write(file, text);

        FormDocument form;
        // A mark to recognise the document by. A failed load must leave it in place with no
        // controls added, so the reader may not fill the caller's document as it goes.
        form.name = "Untouched";
        std::string error;
        EXPECT_FALSE(doc::load(file, kDecoder, form, error));
        // With start position 0, rfind can match at the very beginning alone, so this asks that
        // the message open with the file's path and a colon.
        EXPECT_EQ(error.rfind(file + ":", 0), 0u) << error;
        for (auto part : row.said) EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_EQ(form.name, "Untouched");
        EXPECT_TRUE(form.controls.empty());
        EXPECT_EQ(read(file), text);
    }
}

// A class is a ProgID or a braced class id by its form alone; which classes exist is the
// registry's to say, and only the registry names a library.
TEST(FormRules, ClassesAreJudgedByTheirForm)
{
    struct Row {
        std::string_view classId;
        std::string_view fault;  // empty: accepted
    };
    // The two long names test the length limit: 19 letters, a dot and 19 letters make 39
    // characters and pass, and one letter more is refused. The form also decides which message is
    // given. An opening brace makes the text a class id, so "{Delvaro.Clock}" is no class id,
    // while the same digits without braces are judged as a ProgID. A slash or a backslash makes it
    // a library path.
    const Row rows[] = {
        {"Delvaro.Clock", ""},
        {"Vendor.Class.1", ""},
        {"My_Vendor.Gauge2", ""},
        {"{0C1D2E3F-4A5B-4C6D-8E7F-0000000000FF}", ""},
        {"libvarnolt.so", ""},  // the form of a ProgID: the registry then knows no such class
        {"ABCDEFGHIJKLMNOPQRS.ABCDEFGHIJKLMNOPQRS", ""},  // 39 characters
        {"", "the class is empty"},
        {"ABCDEFGHIJKLMNOPQRS.ABCDEFGHIJKLMNOPQRST", "is neither a ProgID"},
        {"Clock", "is neither a ProgID"},
        {"Delvaro..Clock", "is neither a ProgID"},
        {"Delvaro.", "is neither a ProgID"},
        {".Clock", "is neither a ProgID"},
        {"1Vendor.Class", "is neither a ProgID"},
        {"_Vendor.Class", "is neither a ProgID"},
        {"Delvaro-Clock.1", "is neither a ProgID"},
        {"Delvaro.Clock ", "is neither a ProgID"},
        {"Delvaro.Orolog\xC3\xA9", "is neither a ProgID"},
        {"0C1D2E3F-4A5B-4C6D-8E7F-0000000000FF", "is neither a ProgID"},
        {"{0C1D2E3F-4A5B-4C6D-8E7F-0000000000FF", "is no class id"},
        {"{Delvaro.Clock}", "is no class id"},
        {"/usr/lib/libvarnolt.so", "is a library path"},
        {"plugins\\gauge.1", "is a library path"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.classId);
        std::string fault = doc::classFault(row.classId);
        // Accepted classes need their own branch: searching a message for an empty text succeeds
        // whatever the message is, so a wrongly refused class would pass.
        if (row.fault.empty()) {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_NE(fault.find(row.fault), std::string::npos) << fault;
        }
    }
}

TEST_F(FormFiles, BrokenFilesFailWithLineAndColumn)
{
    const std::string sample(kSampleForm);
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string_view> said;
    } kBroken[] = {
        {"empty", "", {"the file is empty"}},
        {"blank", " \n\t\n", {"the file is empty"}},
        {"cut in a property", sample.substr(0, sample.find("\"Ratio\"") + 7),
         {":26:", "the file ends in the middle of the document (truncated?)"}},
        {"cut after the form", sample.substr(0, sample.find("\"controls\"")),
         {":11:3:", "truncated"}},
        {"trailing text", sample + "}", {":44:1:", "not valid JSON", "expected end of input"}},
        {"not an object", "[1, 2]\n", {"the document must be a JSON object, not an array"}},
        {"number too large for JSON", std::string(R"({"format": "ctl-form", "version": 1e999})"),
         {"not valid JSON", "1e999"}},
    };
    for (const auto& row : kBroken) {
        SCOPED_TRACE(row.what);
        const std::string file = path("broken.json");
        write(file, row.text);
        FormDocument form;
        std::string error;
        EXPECT_FALSE(doc::load(file, kDecoder, form, error));
        // The path comes first even when there is no place to name, as with the empty file.
        EXPECT_EQ(error.rfind(file + ":", 0), 0u) << error;
        for (auto part : row.said) EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_EQ(read(file), row.text);
    }
}

TEST_F(FormFiles, MissingFileAndFolderSayWhy)
{
    FormDocument form;
    std::string error;
    EXPECT_FALSE(doc::load(path("none.json"), kDecoder, form, error));
    // Compared whole, including the system's own wording for a file that does not exist.
    EXPECT_EQ(error, path("none.json") + ": cannot open: No such file or directory");
    // The fixture's own folder serves as a path that exists but holds no document, so the reason
    // given must differ from that of a missing file.
    EXPECT_FALSE(doc::load(folder_.string(), kDecoder, form, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

}  // namespace
