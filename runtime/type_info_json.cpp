/*
 * Turns a class description into indented JSON text. typeInfoJson builds the events array itself,
 * takes the class, interface and member parts from helpers that each return a JSON value, and
 * serialises the whole tree once at the end. The ordered JSON type keeps keys in the order they
 * are inserted, so reordering an initialiser here reorders the text. Facts from the registry go in
 * only when a registration is passed. Nothing is kept between calls.
 */
#include "runtime/type_info_json.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "runtime/hex_text.h"

namespace rt {
namespace {

using Json = nlohmann::ordered_json;

// Miscellaneous status bits a container reads to decide how to embed a control.
constexpr std::pair<std::uint32_t, std::string_view> kMiscStatusBits[] = {
    {0x00000001, "recomposeOnResize"},
    {0x00000002, "onlyIconic"},
    {0x00000004, "insertNotReplace"},
    {0x00000008, "static"},
    {0x00000010, "cantLinkInside"},
    {0x00000020, "canLinkByOle1"},
    {0x00000040, "isLinkObject"},
    {0x00000080, "insideOut"},
    {0x00000100, "activateWhenVisible"},
    {0x00000200, "renderingIsDeviceIndependent"},
    {0x00000400, "invisibleAtRuntime"},
    {0x00000800, "alwaysRun"},
    {0x00001000, "actsLikeButton"},
    {0x00002000, "actsLikeLabel"},
    {0x00004000, "noUIActivate"},
    {0x00008000, "alignable"},
    {0x00010000, "simpleFrame"},
    {0x00020000, "setClientSiteFirst"},
    {0x00040000, "imeMode"},
    {0x00080000, "ignoreActivateWhenVisible"},
    {0x00100000, "wantsToMenuMerge"},
    {0x00200000, "supportsMultiLevelUndo"},
};

Json parameter(const ParamInfo& p)
{
    return {{"name", p.name}, {"type", typeName(p.type)}, {"byRef", p.byRef}};
}

// type is passed apart from m.type because a put entry reports Void whatever the property's type
// is. Without withParams the entry still gets an empty "params" array, so a reader finds the key
// in every entry.
Json memberEntry(const Member& m, std::string_view kind, TypeCode type, bool withParams)
{
    Json params = Json::array();
    if (withParams)
        for (const ParamInfo& p : m.parameters()) params.push_back(parameter(p));
    return {{"name", m.name},         {"dispid", dispIdText(m.id)}, {"kind", kind},
            {"type", typeName(type)}, {"params", std::move(params)}, {"help", m.help}};
}

Json members(const ClassDescription& cls)
{
    Json list = Json::array();
    for (const Member& m : cls.members) {
        if (m.kind == MemberKind::Method) {
            list.push_back(memberEntry(m, "method", m.type, true));
            continue;
        }
        // Two separate tests, not an else: a property with both accessors gives two entries, the
        // read first, and a write-only one gives just the put.
        if (m.get) list.push_back(memberEntry(m, "get", m.type, false));
        if (m.put) list.push_back(memberEntry(m, m.isObjectProperty() ? "putref" : "put", TypeCode::Void, true));
    }
    return list;
}

Json interfaceEntry(const InterfaceInfo& i, std::string_view role)
{
    Json j{{"name", i.name}, {"iid", i.iid.toString()}, {"flags", i.flags}, {"role", role}};
    // A default Guid stands for no predecessor; the key is then left out rather than written with
    // a null value.
    if (i.predecessor != Guid{}) j["predecessor"] = i.predecessor.toString();
    return j;
}

Json classEntry(const ClassDescription& cls, const RegisteredClass* registration)
{
    Json j{
        {"name", cls.name},
        {"clsid", cls.clsid.toString()},
        {"progId", cls.progId},
        {"control", cls.isControl},
        {"threadingModel", cls.threadingModel},
        {"defaultInterface", cls.defaultInterface.name},
        {"eventInterface", cls.eventInterface.name},
    };
    // registration may be null; "library" and "typeLibrary" are then absent, unlike "toolbox",
    // which is written as null when the class has none.
    if (registration) {
        const RegisteredTypeLibrary& lib = registration->typeLibrary;
        j["library"] = registration->library;
        j["typeLibrary"] = {{"name", lib.name},
                            {"id", lib.id.toString()},
                            {"version", std::to_string(lib.majorVersion) + "." +
                                            std::to_string(lib.minorVersion)},
                            {"locale", lib.locale},
                            {"help", lib.help}};
    }
    j["miscStatus"] = {{"value", hex32(cls.miscStatus)}, {"flags", miscStatusNames(cls.miscStatus)}};
    if (cls.toolbox)
        j["toolbox"] = {{"bitmap", cls.toolbox->resourceId}, {"width", 16}, {"height", 15}, {"colors", 16}};
    else
        j["toolbox"] = nullptr;
    return j;
}

}  // namespace

std::string dispIdText(host::DispId id)
{
    // Both bounds are exclusive: 65535 gives "65535", while 0x10000 gives "0x00010000". The cast
    // below keeps the bit pattern of a large negative id.
    if (id > -0x10000 && id < 0x10000) return std::to_string(id);
    return hex32(static_cast<std::uint32_t>(id));
}

std::vector<std::string> miscStatusNames(std::uint32_t bits)
{
    std::vector<std::string> names;
    // Shifting the top bit out leaves 0, which ends the loop after 32 rounds. For example,
    // 0x00400003 gives "recomposeOnResize", "onlyIconic" and then "0x00400000", since the table
    // ends at 0x00200000.
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1) {
        if (!(bits & bit)) continue;
        std::string name = hex32(bit);
        for (const auto& [value, text] : kMiscStatusBits)
            if (value == bit) name = text;
        names.push_back(std::move(name));
    }
    return names;
}

std::string typeInfoJson(const ClassDescription& cls, const RegisteredClass* registration)
{
    Json events = Json::array();
    for (const EventInfo& e : cls.events)
        events.push_back({{"name", e.name}, {"dispid", dispIdText(e.id)}, {"help", e.help}});
    Json root{
        {"class", classEntry(cls, registration)},
        {"interfaces",
         Json::array({interfaceEntry(cls.defaultInterface, "default"),
                      interfaceEntry(cls.eventInterface, "events")})},
        {"members", members(cls)},
        {"events", std::move(events)},
    };
    // Help texts are UTF-8 from the class tables; a stray byte must not make describe fail.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace rt
