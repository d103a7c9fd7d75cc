#include "apps/ctlhost/wrap_generator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "runtime/json_reader.h"

namespace ctlhost::wrap {
namespace {

using rt::json::Value;

// A fault in the type information, with its place.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The control's types and what the typed members use for them: the C++ type, how a value
// from the control becomes it (a TypedControl function), and whether it is passed by value.
struct QtType {
    std::string_view control;
    std::string_view cpp;
    std::string_view fromControl;
    bool scalar;
};
constexpr QtType kTypes[] = {
    {"Boolean", "bool", "asBool", true},
    {"Integer", "int", "asInt", true},
    {"Long", "int", "asInt", true},
    {"Single", "double", "asDouble", true},
    {"Double", "double", "asDouble", true},
    {"Date", "QDateTime", "asDateTime", false},
    {"String", "QString", "asString", false},
    {"OLE_COLOR", "QColor", "asColor", false},
    {"Font", "QFont", "asFont", false},
    {"Picture", "QPixmap", "asPixmap", false},
};

const QtType* qtTypeOf(std::string_view control)
{
    for (const QtType& t : kTypes)
        if (t.control == control) return &t;
    return nullptr;
}

struct Param {
    std::string name;  // the C++ parameter's name
    const QtType* type;
    bool byRef;
};

struct Property {
    std::string name;  // the control's
    std::string qt;
    const QtType* type = nullptr;
    bool readable = false;
    bool writable = false;
    std::string help;
};

struct Method {
    std::string name;
    std::string qt;
    const QtType* result = nullptr;  // null: none
    std::vector<Param> params;
    std::string help;
    bool byRef() const
    {
        return std::any_of(params.begin(), params.end(), [](const Param& p) { return p.byRef; });
    }
};

struct Event {
    std::string name;
    std::string qt;
    std::string help;
};

struct Class {
    std::string name;
    std::string progId;
    std::string library;  // "Delvaro 5.1", or empty
    std::vector<Property> properties;
    std::vector<Method> methods;
    std::vector<Event> events;
};

bool isIdentifier(std::string_view name)
{
    if (name.empty() || name.size() > 128 || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string lowerFirst(std::string_view name)
{
    std::string s(name);
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

std::string upperFirst(std::string_view name)
{
    std::string s(name);
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class",
    "const", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export",
    "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "not", "operator", "or", "private", "protected", "public", "register",
    "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this",
    "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "while", "xor"};
// Names the generated bodies use themselves.
constexpr std::string_view kBodyNames[] = {"ok", "args", "result", "done", "value", "controlName"};

// A parameter's C++ name: the control's in lower camel case, with an underscore after a
// C++ keyword or a name the generated body uses itself.
std::string parameterName(std::string_view controlName)
{
    std::string name = lowerFirst(controlName);
    for (std::string_view keyword : kKeywords)
        if (name == keyword) return name + "_";
    for (std::string_view used : kBodyNames)
        if (name == used) return name + "_";
    return name;
}

// Text for a doc comment: Doxygen's special characters escaped, control characters (which
// a compiler may refuse) as blanks, and never a backslash at the end, which would splice
// the next line into the comment.
std::string docText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        if (std::string_view("\\@&$#<>%\"").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out += "&nbsp;";
    return out;
}

// Help text as doc comment lines, one per line of the text.
std::string docLines(std::string_view text, std::string_view indent)
{
    std::string out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string escaped = docText(line);
        out += std::string(indent) + "///" + (escaped.empty() ? "" : " " + escaped) + "\n";
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

// A ProgID as registries write them ("Delvaro.Clock"), which the class's code holds as a
// string literal.
bool isProgId(std::string_view name)
{
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
}

// ---------------------------------------------------------------------------------------
// Reading the type information.

const Value& field(const Value& object, const char* key, const std::string& where)
{
    if (!object.is_object() || !object.contains(key))
        throw Fault(where + ": no field \"" + key + "\"");
    return object.at(key);
}

std::string text(const Value& object, const char* key, const std::string& where)
{
    const Value& v = field(object, key, where);
    if (!v.is_string()) throw Fault(where + "." + key + ": " + rt::json::excerpt(v) + " is not a string");
    return v.get<std::string>();
}

std::string optionalText(const Value& object, const char* key, const std::string& where)
{
    if (!object.is_object() || !object.contains(key)) return {};
    return text(object, key, where);
}

const QtType* typeOf(const Value& object, const std::string& where)
{
    const std::string name = text(object, "type", where);
    const QtType* type = qtTypeOf(name);
    if (!type) throw Fault(where + ": type " + rt::json::quote(name) + " has no Qt type");
    return type;
}

const Value& array(const Value& object, const char* key, const std::string& where)
{
    const Value& v = field(object, key, where);
    if (!v.is_array()) throw Fault(where + "." + key + ": " + rt::json::excerpt(v) + " is not an array");
    return v;
}

std::string checkedName(const Value& object, const std::string& where)
{
    std::string name = text(object, "name", where);
    if (!isIdentifier(name)) throw Fault(where + ": " + rt::json::quote(name) + " is not a C++ name");
    return name;
}

std::vector<Param> params(const Value& member, const std::string& where)
{
    std::vector<Param> list;
    const Value& all = array(member, "params", where);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string at = where + ".params[" + std::to_string(i) + "]";
        const Value& p = all[i];
        const Value& byRef = field(p, "byRef", at);
        if (!byRef.is_boolean()) throw Fault(at + ".byRef: " + rt::json::excerpt(byRef) + " is not true or false");
        list.push_back({parameterName(checkedName(p, at)), typeOf(p, at), byRef.get<bool>()});
    }
    return list;
}

Property& propertyNamed(Class& cls, const std::string& name)
{
    for (Property& p : cls.properties)
        if (p.name == name) return p;
    cls.properties.push_back({.name = name});
    return cls.properties.back();
}

void readMember(Class& cls, const Value& member, const std::string& where)
{
    const std::string name = checkedName(member, where);
    const std::string kind = text(member, "kind", where);
    const std::string help = optionalText(member, "help", where);
    if (kind == "method") {
        const std::string result = text(member, "type", where);
        cls.methods.push_back({name, "", result == "void" ? nullptr : typeOf(member, where), params(member, where), help});
        return;
    }
    const QtType* type = nullptr;
    if (kind == "get") {
        type = typeOf(member, where);
    } else if (kind == "put" || kind == "putref") {
        const std::vector<Param> value = params(member, where);
        if (value.size() != 1) throw Fault(where + ": a property write takes one value, not " + std::to_string(value.size()));
        type = value[0].type;
    } else {
        throw Fault(where + ".kind: " + rt::json::quote(kind) + " is not get, put, putref or method");
    }
    Property& p = propertyNamed(cls, name);
    if (p.type && p.type != type && std::string_view(p.type->cpp) != type->cpp)
        throw Fault(where + ": its write and its read have different types");
    p.type = type;
    (kind == "get" ? p.readable : p.writable) = true;
    if (p.help.empty()) p.help = help;
}

Class readClass(const Value& root)
{
    Class cls;
    const Value& entry = field(root, "class", "the type information");
    cls.name = checkedName(entry, "class");
    cls.progId = text(entry, "progId", "class");
    if (!isProgId(cls.progId))
        throw Fault("class.progId: " + rt::json::quote(cls.progId) + " is not a ProgID (letters, digits, '_', '.', '-')");
    if (entry.contains("typeLibrary")) {
        const Value& lib = entry.at("typeLibrary");
        cls.library = docText(optionalText(lib, "name", "class.typeLibrary") + " " +
                              optionalText(lib, "version", "class.typeLibrary"));
    }
    const Value& members = array(root, "members", "the type information");
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string where = "members[" + std::to_string(i) + "]";
        readMember(cls, members[i], where);
    }
    const Value& events = array(root, "events", "the type information");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string where = "events[" + std::to_string(i) + "]";
        cls.events.push_back({checkedName(events[i], where), "", optionalText(events[i], "help", where)});
    }
    return cls;
}

// Every Qt name the class declares, once: two control names that map to one Qt name (or
// to one of the other's setter and change signal) cannot both be offered.
void nameMembers(Class& cls, const std::set<std::string>& reserved)
{
    std::map<std::string, std::string> taken;  // Qt name -> the control member that holds it
    auto take = [&](const std::string& qt, const std::string& owner) {
        auto [at, fresh] = taken.emplace(qt, owner);
        if (!fresh) throw Fault(owner + ": its Qt name " + qt + " is also that of " + at->second);
    };
    for (Property& p : cls.properties) {
        p.qt = qtName(p.name, reserved);
        take(p.qt, "property " + p.name);
        if (p.writable) take("set" + upperFirst(p.qt), "property " + p.name);
        take(p.qt + "Changed", "property " + p.name);
    }
    for (Method& m : cls.methods) take(m.qt = qtName(m.name, reserved), "method " + m.name);
    for (Event& e : cls.events) take(e.qt = qtName(e.name, reserved), "event " + e.name);
}

// ---------------------------------------------------------------------------------------
// Writing the class.

std::string cppParam(const Param& p)
{
    if (p.byRef) return std::string(p.type->cpp) + "& " + p.name;
    if (p.type->scalar) return std::string(p.type->cpp) + " " + p.name;
    return "const " + std::string(p.type->cpp) + "& " + p.name;
}

std::string cppValueParam(const QtType& type, std::string_view name)
{
    return cppParam({std::string(name), &type, false});
}

std::string forControl(const QtType& type, const std::string& expression)
{
    if (type.cpp == "QPixmap") return "forControl(" + expression + ")";
    return "QVariant::fromValue(" + expression + ")";
}

std::string fromControl(const QtType& type, const std::string& expression)
{
    return std::string(type.fromControl) + "(" + expression + ")";
}

std::string signature(const Method& m, bool withDefault)
{
    std::string s = (m.result ? std::string(m.result->cpp) : "bool") + " " + m.qt + "(";
    std::vector<std::string> parts;
    for (const Param& p : m.params) parts.push_back(cppParam(p));
    if (m.result) parts.push_back(withDefault ? "bool* ok = nullptr" : "bool* ok");
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
    return s + ")";
}

std::string qualified(const Class& cls, const Request& request)
{
    return request.className.empty() ? cls.name : request.className;
}

std::string_view baseClass(const Request& request)
{
    // The item's base is named as qmltyperegistrar looks it up, without a leading "::".
    return request.quickItem ? "quickhost::TypedItem" : "::ctlhost::TypedControl";
}

std::string_view parentType(const Request& request) { return request.quickItem ? "QQuickItem*" : "QWidget*"; }

void writeHeader(const Class& cls, const Request& request, std::ostringstream& h)
{
    const std::string name = qualified(cls, request);
    h << "#pragma once\n"
      << "/// \\file\n"
      << "/// The typed class of the control " << cls.progId << ", generated by `ctlhost wrap` from its type\n"
      << "/// information: do not edit.\n\n"
      << (request.quickItem ? "#include \"container/quick/typed_item.h\"\n" : "#include <ctlhost/typed_control.h>\n");
    if (!request.exportInclude.empty()) h << "#include \"" << request.exportInclude << "\"\n";
    h << "\n";
    if (!request.nameSpace.empty()) h << "namespace " << request.nameSpace << " {\n\n";
    h << "/// \\brief The control " << cls.progId << " (class " << cls.name;
    if (!cls.library.empty()) h << " of " << cls.library;
    h << ") as a " << (request.quickItem ? "QML item" : "Qt widget") << ".\n"
      << "///\n"
      << "/// Each member is the control's member of the same name with its first letter in lower case\n"
      << "/// (or with `control` before it where " << (request.quickItem ? "QQuickItem, " : "")
      << "QWidget or ControlWidget already uses that name);\n"
      << "/// get(), put() and call() still reach the control's members by their own names. Errors and\n"
      << "/// change signals: see ctlhost::TypedControl.\n"
      << "class " << (request.exportMacro.empty() ? "" : request.exportMacro + " ") << name
      << " : public " << baseClass(request) << " {\n"
      << "    Q_OBJECT\n";
    if (request.quickItem) h << "    QML_NAMED_ELEMENT(" << name << ")\n";
    for (const Property& p : cls.properties) {
        h << "    Q_PROPERTY(" << p.type->cpp << " " << p.qt << " READ " << p.qt;
        if (p.writable) h << " WRITE set" << upperFirst(p.qt);
        h << " NOTIFY " << p.qt << "Changed)\n";
    }
    h << "public:\n"
      << "    /// The class this widget creates.\n"
      << "    static constexpr const char* kProgId = \"" << cls.progId << "\";\n\n"
      << "    /// Creates the control inside the new widget (see ctlhost::TypedControl).\n"
      << "    explicit " << name << "(" << parentType(request) << " parent = nullptr);\n"
      << "    /// Closes the control.\n"
      << "    ~" << name << "() override;\n";
    for (const Property& p : cls.properties) {
        h << "\n";
        if (!p.help.empty()) h << docLines(p.help, "    ") << "    ///\n";
        if (p.readable)
            h << "    /// The control's property " << p.name << ".\n";
        else
            h << "    /// The control's property " << p.name << ", which the control lets no one read: the\n"
              << "    /// value last written through this class, or " << p.type->cpp << "() before the first write.\n";
        h << "    " << p.type->cpp << " " << p.qt << "() const;\n";
    }
    h << "\npublic Q_SLOTS:\n";
    for (const Property& p : cls.properties) {
        if (!p.writable) continue;
        h << "    /// Writes the control's property " << p.name << ". \\return false when the control refuses\n"
          << "    /// the value (errorString() says why, and controlCategory() warns).\n"
          << "    bool set" << upperFirst(p.qt) << "(" << cppValueParam(*p.type, "value") << ");\n";
    }
    auto declareMethod = [&](const Method& m) {
        if (!m.help.empty()) h << docLines(m.help, "    ") << "    ///\n";
        h << "    /// Calls the control's method " << m.name << ".";
        if (m.byRef()) h << " Arguments passed by reference come back as the control\n    /// leaves them.";
        if (m.result)
            h << "\n    /// \\return its result; *ok (when given) is false when the call fails (see errorString()).\n";
        else
            h << "\n    /// \\return false when the call fails (see errorString()).\n";
        // QML passes no argument by reference: such a method stays a C++ member of an item.
        h << "    " << (m.byRef() && !request.quickItem ? "Q_INVOKABLE " : "") << signature(m, true) << ";\n";
    };
    for (const Method& m : cls.methods)
        if (!m.byRef()) declareMethod(m);
    if (std::any_of(cls.methods.begin(), cls.methods.end(), [](const Method& m) { return m.byRef(); })) {
        h << "\npublic:\n";
        for (const Method& m : cls.methods)
            if (m.byRef()) declareMethod(m);
    }
    h << "\nQ_SIGNALS:\n";
    for (const Property& p : cls.properties)
        h << "    /// The property " << p.name << " changed, or was written through this class.\n"
          << "    void " << p.qt << "Changed(" << cppValueParam(*p.type, p.qt) << ");\n";
    for (const Event& e : cls.events) {
        if (!e.help.empty()) h << docLines(e.help, "    ") << "    ///\n";
        h << "    /// The control raised its event " << e.name << ".\n"
          << "    void " << e.qt << "();\n";
    }
    h << "\nprotected:\n"
      << "    /// Emits the change signal of the control's property controlName.\n"
      << "    void changed(const QString& controlName) override;\n"
      << "    /// Emits the signal of the control's event controlName.\n"
      << "    void raised(const QString& controlName) override;\n"
      << "};\n";
    if (!request.nameSpace.empty()) h << "\n}  // namespace " << request.nameSpace << "\n";
}

void writeSource(const Class& cls, const Request& request, std::ostringstream& s)
{
    const std::string name = qualified(cls, request);
    s << "// The typed class of the control " << cls.progId << ", generated by `ctlhost wrap`: do not edit.\n\n"
      << "#include \"" << request.headerInclude << "\"\n\n";
    if (!request.nameSpace.empty()) s << "namespace " << request.nameSpace << " {\n\n";
    s << name << "::" << name << "(" << parentType(request) << " parent) : " << baseClass(request)
      << "(QStringLiteral(\"" << cls.progId
      << "\"), parent) {}\n"
      << name << "::~" << name << "() = default;\n";
    for (const Property& p : cls.properties) {
        const std::string read = p.readable ? "readControl(\"" + p.name + "\")" : "lastWritten(\"" + p.name + "\")";
        s << "\n" << p.type->cpp << " " << name << "::" << p.qt << "() const { return "
          << fromControl(*p.type, read) << "; }\n";
        if (p.writable)
            s << "bool " << name << "::set" << upperFirst(p.qt) << "(" << cppValueParam(*p.type, "value")
              << ")\n{\n    return writeControl(\"" << p.name << "\", " << forControl(*p.type, "value") << ");\n}\n";
    }
    for (const Method& m : cls.methods) {
        s << "\n" << (m.result ? std::string(m.result->cpp) : "bool") << " " << name << "::"
          << signature(m, false).substr(signature(m, false).find(' ') + 1) << "\n{\n"
          << "    QVariantList args{";
        for (std::size_t i = 0; i < m.params.size(); ++i)
            s << (i ? ", " : "") << forControl(*m.params[i].type, m.params[i].name);
        s << "};\n";
        s << (m.result ? "    QVariant result;\n" : "")
          << "    const bool done = invokeControl(\"" << m.name << "\", args, " << (m.result ? "&result" : "nullptr")
          << ");\n";
        if (m.byRef()) {
            s << "    if (done) {\n";
            for (std::size_t i = 0; i < m.params.size(); ++i)
                if (m.params[i].byRef)
                    s << "        " << m.params[i].name << " = "
                      << fromControl(*m.params[i].type, "args[" + std::to_string(i) + "]") << ";\n";
            s << "    }\n";
        }
        if (m.result)
            s << "    if (ok) *ok = done;\n    return " << fromControl(*m.result, "result") << ";\n";
        else
            s << "    return done;\n";
        s << "}\n";
    }
    s << "\nvoid " << name << "::changed(const QString& controlName)\n{\n";
    for (const Property& p : cls.properties)
        s << "    if (controlName.compare(QLatin1String(\"" << p.name << "\"), Qt::CaseInsensitive) == 0) Q_EMIT " << p.qt
          << "Changed(" << p.qt << "());\n";
    if (cls.properties.empty()) s << "    Q_UNUSED(controlName);\n";
    s << "}\n\nvoid " << name << "::raised(const QString& controlName)\n{\n";
    for (const Event& e : cls.events)
        s << "    if (controlName.compare(QLatin1String(\"" << e.name << "\"), Qt::CaseInsensitive) == 0) Q_EMIT " << e.qt
          << "();\n";
    if (cls.events.empty()) s << "    Q_UNUSED(controlName);\n";
    s << "}\n";
    if (!request.nameSpace.empty()) s << "\n}  // namespace " << request.nameSpace << "\n";
}

}  // namespace

std::string qtName(std::string_view controlName, const std::set<std::string>& reserved)
{
    const std::string name = lowerFirst(controlName);
    const bool keyword = std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords);
    const bool clashes = keyword || reserved.count(name) || reserved.count("set" + upperFirst(name)) ||
                         reserved.count(name + "Changed");
    return clashes ? "control" + upperFirst(controlName) : name;
}

bool generate(const Request& request, Output& output, std::string& error)
{
    rt::json::SyntaxFault syntax;
    const std::optional<Value> root = rt::json::parse(request.typeInfo, {}, syntax);
    if (!root) {
        error = "line " + std::to_string(syntax.line) + ", column " + std::to_string(syntax.column) + ": " +
                syntax.reason;
        return false;
    }
    try {
        if (!request.className.empty() && !isIdentifier(request.className))
            throw Fault("the class name " + rt::json::quote(request.className) + " is not a C++ name");
        Class cls = readClass(*root);
        nameMembers(cls, request.reserved);
        std::ostringstream header;
        std::ostringstream source;
        writeHeader(cls, request, header);
        writeSource(cls, request, source);
        output = {header.str(), source.str()};
        return true;
    } catch (const Fault& fault) {
        error = fault.what();
    } catch (const std::exception& e) {  // the JSON library's, on a value of another type
        error = e.what();
    }
    return false;
}

}  // namespace ctlhost::wrap
