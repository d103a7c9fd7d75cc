/*
 * Converts between script text, JSON and host::Variant. Reading goes through parseValue for a
 * command word or variantFromJson for a type name with a JSON value; both build fonts with
 * fontFromJson, turn plain literals into a variant with fromLiteral, and leave the final typing to
 * host::changeType. Writing goes through valueJson and typeText, which give a variant's value and
 * its type name. Reading functions report a failure through their result and put the reason in
 * error.
 */
#include "container/script/values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "container/document/rules.h"

namespace script {

namespace {

using host::VarType;

struct Prefix {
    std::string_view name;
    VarType type;
};
// No prefix here begins another, so the order of the rows does not matter and parseValue can stop
// at the first match. Matching is case-sensitive.
constexpr Prefix kPrefixes[] = {
    {"i2:", VarType::I2},     {"i4:", VarType::I4},    {"r4:", VarType::R4},
    {"r8:", VarType::R8},     {"bool:", VarType::Bool}, {"str:", VarType::BStr},
    {"date:", VarType::Date},
};

// Reads 0x followed by hex digits as the bit pattern of a 32-bit Long: 0xFFFFFFFF gives -1 and
// 0x80000008 gives -2147483640. On false, value is untouched and no error is set, so the caller
// can try another reading.
bool parseHex(std::string_view text, host::Variant& value)
{
    // The size test comes first so that the two index accesses stay in range; it also turns away a
    // bare "0x".
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), n, 16);
    // Parsing must reach the end of the text, so 0x12G fails. Reading into 64 bits lets
    // 0x100000000 be seen as too large instead of wrapping to 0.
    if (ec != std::errc() || end != text.data() + text.size() || n > 0xFFFFFFFFull) return false;
    value = host::Variant(static_cast<host::Long>(static_cast<std::uint32_t>(n)));
    return true;
}

// Attributes that the object leaves out keep the defaults of Font::Attributes. value is assigned
// at the very end, so a failure leaves it as it was.
bool fontFromJson(const Json& json, host::Variant& value, std::string& error)
{
    if (!json.is_object()) {
        error = "a font is a JSON object such as {\"name\":\"Arial\",\"size\":12}";
        return false;
    }
    host::Font::Attributes a;
    struct Flag {
        std::string_view key;
        bool host::Font::Attributes::*field;
    };
    static constexpr Flag kFlags[] = {
        {"bold", &host::Font::Attributes::bold},
        {"italic", &host::Font::Attributes::italic},
        {"underline", &host::Font::Attributes::underline},
        {"strikethrough", &host::Font::Attributes::strikethrough},
    };
    for (const auto& [key, field] : json.items()) {
        const Flag* flag = nullptr;
        for (const Flag& f : kFlags)
            if (f.key == key) flag = &f;
        // Stays false when the key is known but its value has the wrong kind or range, as with
        // "size":0, which gives a different error from an unknown key.
        bool ok = false;
        if (key == "name" && field.is_string()) {
            a.name = host::fromUtf8(field.get<std::string>());
            ok = true;
        } else if (key == "size" && field.is_number() && field.get<double>() > 0 && field.get<double>() <= 2048) {
            a.size = field.get<float>();
            ok = true;
        } else if (flag && field.is_boolean()) {
            a.*flag->field = field.get<bool>();
            ok = true;
        } else if (key != "name" && key != "size" && !flag) {
            error = "unknown font attribute '" + key + "'";
            return false;
        }
        if (!ok) {
            error = "font attribute '" + key + "' has a value it cannot take";
            return false;
        }
    }
    // A font that passes the checks by key must also satisfy the document rules, so a script
    // cannot set one that a document could not keep.
    if (std::string fault = doc::fontFault(a); !fault.empty()) {
        error = "not a font a document can keep: " + fault;
        return false;
    }
    value = host::Variant(host::ObjectRef(std::make_shared<host::Font>(std::move(a))));
    return true;
}

// An untyped JSON literal.
bool fromLiteral(const Json& json, host::Variant& value, std::string& error)
{
    if (json.is_null()) value = host::Variant();
    else if (json.is_boolean()) value = host::Variant(host::toBoolean(json.get<bool>()));
    else if (json.is_string()) value = host::Variant(host::fromUtf8(json.get<std::string>()));
    else if (json.is_number_integer()) {
        // Unsigned values are read as such, since a number above the int64 range would turn
        // negative otherwise. Going through double rounds integers beyond 2^53.
        auto n = json.is_number_unsigned() ? static_cast<double>(json.get<std::uint64_t>())
                                           : static_cast<double>(json.get<std::int64_t>());
        // The smallest fitting type wins: 32767 becomes an Integer, 32768 a Long and 3000000000 a
        // double.
        if (n >= -32768 && n <= 32767) value = host::Variant(static_cast<host::Integer>(n));
        else if (n >= -2147483648.0 && n <= 2147483647.0) value = host::Variant(static_cast<host::Long>(n));
        else value = host::Variant(n);
    } else if (json.is_number()) value = host::Variant(json.get<double>());
    else {
        error = "a value is a number, text, true, false or null";
        return false;
    }
    return true;
}

}  // namespace

// Tries hex first, then font:, then an optional type prefix before a literal. For r4:5 the prefix
// is cut off, 5 is read as an Integer, and changeType turns it into an R4.
host::Status parseValue(std::string_view token, host::Variant& value, std::string& error)
{
    if (token.empty()) {
        error = "missing value";
        return host::Status::TypeMismatch;
    }
    if (parseHex(token, value)) return host::Status::Ok;
    if (token.starts_with("font:")) {
        // With false as the last argument, malformed JSON comes back as a discarded value instead
        // of throwing.
        Json json = Json::parse(token.substr(5), nullptr, false);
        if (json.is_discarded()) {
            error = "'" + std::string(token) + "' is not a font object";
            return host::Status::TypeMismatch;
        }
        return fontFromJson(json, value, error) ? host::Status::Ok : host::Status::TypeMismatch;
    }
    std::optional<VarType> type;
    for (const Prefix& prefix : kPrefixes)
        if (token.starts_with(prefix.name)) {
            type = prefix.type;
            token.remove_prefix(prefix.name.size());
            break;
        }
    host::Variant literal;
    // Tested before hex, so str:0x10 stays the text 0x10. Text that opens with a quote is read as
    // JSON with its escapes; an empty text has to be written str:"" because a bare str: is not
    // valid JSON.
    if (type == VarType::BStr && !token.empty() && token.front() != '"') {
        literal = host::Variant(host::fromUtf8(token));  // str:abc needs no quotes
    } else if (!parseHex(token, literal)) {
        Json json = Json::parse(token, nullptr, false);
        if (json.is_discarded()) {
            error = "'" + std::string(token) + "' is not a value (a JSON literal, optionally typed)";
            return host::Status::TypeMismatch;
        }
        if (!fromLiteral(json, literal, error)) return host::Status::TypeMismatch;
    }
    if (!type) {
        value = std::move(literal);
        return host::Status::Ok;
    }
    host::Status status = host::changeType(literal, *type, value);
    if (host::failed(status)) {
        error = "'" + std::string(token) + "' does not convert to " + std::string(host::varTypeName(*type)) +
                " (" + std::string(host::statusName(status)) + ")";
        return status;
    }
    return host::Status::Ok;
}

Json singleJson(host::Single value)
{
    if (!std::isfinite(value)) return Json(nullptr);
    // The shortest form of a float is well below 32 characters (-1.1754944e-38 has 14), which
    // leaves room for the terminator that strtod needs and to_chars does not write.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return Json(std::strtod(text, nullptr));
}

// Uses the same keys that fontFromJson accepts, so a printed font can be written back after font:.
Json fontJson(const host::Font& font)
{
    return Json{{"name", host::toUtf8(font.name())}, {"size", singleJson(font.size())},
                {"bold", font.bold()},           {"italic", font.italic()},
                {"underline", font.underline()}, {"strikethrough", font.strikethrough()}};
}

// asColor affects I2 and I4 values; other types print the same with or without it.
Json valueJson(const host::Variant& value, bool asColor)
{
    switch (value.type()) {
    case VarType::Empty: return Json(nullptr);
    case VarType::I2:
        // Widening keeps the sign, so an I2 of -1 becomes the color bits 0xFFFFFFFF.
        if (asColor) return colorJson(host::Color{static_cast<std::uint32_t>(static_cast<host::Long>(value.i2()))});
        return Json(value.i2());
    case VarType::I4:
        if (asColor) return colorJson(host::Color{static_cast<std::uint32_t>(value.i4())});
        return Json(value.i4());
    case VarType::R4: return singleJson(value.r4());
    case VarType::R8: return std::isfinite(value.r8()) ? Json(value.r8()) : Json(nullptr);
    case VarType::Date: return Json(value.date().days);
    case VarType::BStr: return Json(host::toUtf8(value.bstr()));
    case VarType::Bool: return Json(host::isTrue(value.boolean()));
    case VarType::Dispatch: {
        const host::ObjectRef& object = value.object();
        if (!object) return Json(nullptr);
        if (object->kind() == host::ObjectKind::Font) return fontJson(static_cast<const host::Font&>(*object));
        if (object->kind() == host::ObjectKind::Picture) {
            const auto& picture = static_cast<const host::Picture&>(*object);
            return Json{{"picture", {{"width", picture.widthPixels()}, {"height", picture.heightPixels()}}}};
        }
        return Json{{"object", "other"}};
    }
    }
    return Json(nullptr);
}

// The condition must match the color cases of valueJson, so that the type name and the printed
// value agree.
std::string typeText(const host::Variant& value, bool asColor)
{
    if (asColor && (value.type() == VarType::I4 || value.type() == VarType::I2)) return "OLE_COLOR";
    return std::string(host::varTypeName(value.type()));
}

host::Status variantFromJson(const Json& type, const Json& value, host::Variant& out, std::string& error)
{
    if (!type.is_string()) {
        error = "\"type\" must be a text such as \"I4\"";
        return host::Status::TypeMismatch;
    }
    std::string name = type.get<std::string>();
    if (name == "DISPATCH") {
        // Checked ahead of the font reader, which would otherwise complain about an unknown font
        // attribute.
        if (value.is_object() && value.contains("picture")) {
            error = "pictures cannot be read from a script bag";
            return host::Status::TypeMismatch;
        }
        return fontFromJson(value, out, error) ? host::Status::Ok : host::Status::TypeMismatch;
    }
    if (name == "EMPTY") {
        out = host::Variant();
        return host::Status::Ok;
    }
    const VarType types[] = {VarType::I2, VarType::I4,  VarType::R4,   VarType::R8,
                             VarType::Date, VarType::BStr, VarType::Bool};
    for (VarType t : types) {
        if (host::varTypeName(t) != name) continue;
        host::Variant literal;
        // The JSON kind has to suit the type before any conversion: true is refused for I4, and so
        // is the text "5", even if changeType could convert them.
        bool kindOk = t == VarType::BStr ? value.is_string() : t == VarType::Bool ? value.is_boolean() : value.is_number();
        if (!kindOk || !fromLiteral(value, literal, error)) {
            error = "the value does not suit type " + name;
            return host::Status::TypeMismatch;
        }
        // The literal has the smallest type that fits, so 5 arrives as an Integer even for R8;
        // this step gives it the requested type or reports that it does not fit.
        host::Status status = host::changeType(literal, t, out);
        if (host::failed(status)) {
            error = "the value does not fit type " + name + " (" + std::string(host::statusName(status)) + ")";
            return status;
        }
        return host::Status::Ok;
    }
    error = "unknown type \"" + name + "\"";
    return host::Status::TypeMismatch;
}

}  // namespace script
