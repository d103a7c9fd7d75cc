#pragma once
// Type descriptions are data: each control class declares one ClassDescription table, and
// the runtime derives registration, names to ids, invoke, type information and the event
// list from it. Parameter and result types come from the C++ signatures of the bound
// member functions, so nothing about a member is written twice.
//
//   constexpr rt::Member kMembers[] = {
//       rt::property<&Clock::TimerStart, &Clock::setTimerStart>("TimerStart", 0x68030036),
//       rt::method<&Clock::FMod>("FMod", 0x60030041, {"Number", "Divisor"}),
//   };
//
// A bound function may throw host::Failure; the generated thunk returns its status.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "host/design.h"
#include "host/export.h"
#include "host/site.h"
#include "host/status.h"
#include "host/variant.h"
#include "runtime/context.h"
#include "runtime/guid.h"

namespace rt {

// ---------------------------------------------------------------------------------------
// Types a member can take or return.

enum class TypeCode : std::uint8_t {
    Void, Boolean, Integer, Long, Single, Double, Date, String, Color, Picture, Font
};

CTL_RT_EXPORT std::string_view typeName(TypeCode t);  // "Boolean", "Integer", ..., "OLE_COLOR", "Picture"
CTL_RT_EXPORT host::VarType varTypeOf(TypeCode t);

template <typename T>
struct Traits;

template <>
struct Traits<void> {
    static constexpr TypeCode code = TypeCode::Void;
};
template <>
struct Traits<host::Boolean> {
    static constexpr TypeCode code = TypeCode::Boolean;
    static host::Boolean from(const host::Variant& v) { return host::toBoolean(v); }
    static host::Variant to(host::Boolean v) { return v; }
};
template <>
struct Traits<host::Integer> {
    static constexpr TypeCode code = TypeCode::Integer;
    static host::Integer from(const host::Variant& v) { return host::toInteger(v); }
    static host::Variant to(host::Integer v) { return v; }
};
template <>
struct Traits<host::Long> {
    static constexpr TypeCode code = TypeCode::Long;
    static host::Long from(const host::Variant& v) { return host::toLong(v); }
    static host::Variant to(host::Long v) { return v; }
};
template <>
struct Traits<host::Single> {
    static constexpr TypeCode code = TypeCode::Single;
    static host::Single from(const host::Variant& v) { return host::toSingle(v); }
    static host::Variant to(host::Single v) { return v; }
};
template <>
struct Traits<host::Double> {
    static constexpr TypeCode code = TypeCode::Double;
    static host::Double from(const host::Variant& v) { return host::toDouble(v); }
    static host::Variant to(host::Double v) { return v; }
};
template <>
struct Traits<host::Date> {
    static constexpr TypeCode code = TypeCode::Date;
    static host::Date from(const host::Variant& v) { return host::toDate(v); }
    static host::Variant to(host::Date v) { return v; }
};
template <>
struct Traits<host::String> {
    static constexpr TypeCode code = TypeCode::String;
    static host::String from(const host::Variant& v) { return host::toString(v); }
    static host::Variant to(host::String v) { return v; }
};
template <>
struct Traits<host::Color> {
    static constexpr TypeCode code = TypeCode::Color;
    static host::Color from(const host::Variant& v) { return host::toColor(v); }
    static host::Variant to(host::Color v) { return v; }
};

// Objects: an empty variant or a null object is "no object"; an object of another kind is
// a type mismatch.
template <typename T, host::ObjectKind Kind, TypeCode Code>
struct ObjectTraits {
    static constexpr TypeCode code = Code;
    static std::shared_ptr<T> from(const host::Variant& v)
    {
        if (v.isEmpty()) return nullptr;
        if (v.type() != host::VarType::Dispatch) throw host::Failure(host::Status::TypeMismatch);
        const host::ObjectRef& object = v.object();
        if (!object) return nullptr;
        if (object->kind() != Kind) throw host::Failure(host::Status::TypeMismatch);
        return std::static_pointer_cast<T>(object);
    }
    static host::Variant to(std::shared_ptr<T> v) { return host::ObjectRef(std::move(v)); }
};
template <>
struct Traits<host::PictureRef>
    : ObjectTraits<host::Picture, host::ObjectKind::Picture, TypeCode::Picture> {};
template <>
struct Traits<host::FontRef> : ObjectTraits<host::Font, host::ObjectKind::Font, TypeCode::Font> {};

// ---------------------------------------------------------------------------------------
// Member rows.

struct ParamInfo {
    std::string_view name;
    TypeCode type = TypeCode::Void;
    bool byRef = false;
};

using GetThunk = host::Status (*)(void* self, host::Variant& result);
// value is the put's argument; for a by-reference put it receives the value after the call.
using PutThunk = host::Status (*)(void* self, host::Variant& value);
using CallThunk = host::Status (*)(void* self, std::span<host::Variant> args,
                                   host::Variant* result);

enum class MemberKind : std::uint8_t { Property, Method };
inline constexpr std::size_t kMaxParams = 4;

struct Member {
    std::string_view name;
    host::DispId id = 0;
    MemberKind kind = MemberKind::Property;
    TypeCode type = TypeCode::Void;  // the property's type, or the method's result
    std::array<ParamInfo, kMaxParams> params{};  // a method's parameters, or a put's value
    std::size_t paramCount = 0;
    std::string_view help;  // UTF-8
    GetThunk get = nullptr;
    PutThunk put = nullptr;  // put, or putref for an object assigned by reference
    CallThunk call = nullptr;

    bool isObjectProperty() const { return type == TypeCode::Picture || type == TypeCode::Font; }
    std::span<const ParamInfo> parameters() const { return {params.data(), paramCount}; }
};

struct EventInfo {
    std::string_view name;
    host::DispId id = 0;
    std::string_view help;
};

// ---------------------------------------------------------------------------------------
// Thunks: generated per bound member function.

namespace detail {

template <typename F>
host::Status guarded(F&& body) noexcept
{
    try {
        body();
        return host::Status::Ok;
    } catch (const host::Failure& failure) {
        return failure.status();
    } catch (const std::bad_alloc&) {
        return host::Status::OutOfMemory;
    } catch (...) {
        return host::Status::Fail;
    }
}

template <typename F>
struct Signature;
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
    using Values = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr std::size_t arity = sizeof...(A);
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};

template <typename A>
constexpr bool isByRef = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template <typename A>
constexpr ParamInfo paramInfo()
{
    return {{}, Traits<std::remove_cvref_t<A>>::code, isByRef<A>};
}

// The value after the call, in the caller's own type where it converts.
inline void writeBack(host::Variant& arg, const host::Variant& value)
{
    host::Variant converted;
    if (arg.type() != host::VarType::Empty && host::succeeded(host::changeType(value, arg.type(), converted)))
        arg = std::move(converted);
    else
        arg = value;
}

template <typename S, std::size_t... I>
typename S::Values convertArgs([[maybe_unused]] std::span<host::Variant> args, std::index_sequence<I...>)
{
    return typename S::Values{
        Traits<std::tuple_element_t<I, typename S::Values>>::from(args[I])...};
}

template <typename S, std::size_t... I>
void writeBackArgs([[maybe_unused]] std::span<host::Variant> args, [[maybe_unused]] const typename S::Values& values,
                   std::index_sequence<I...>)
{
    (
        [&] {
            using A = std::tuple_element_t<I, typename S::Args>;
            if constexpr (isByRef<A>)
                writeBack(args[I], Traits<std::remove_cvref_t<A>>::to(std::get<I>(values)));
        }(),
        ...);
}

template <auto Fn>
host::Status callThunk(void* self, std::span<host::Variant> args, host::Variant* result)
{
    using S = Signature<decltype(Fn)>;
    using Index = std::make_index_sequence<S::arity>;
    return guarded([&] {
        if (args.size() != S::arity) throw host::Failure(host::Status::BadParamCount);
        auto values = convertArgs<S>(args, Index{});
        auto& object = *static_cast<typename S::Class*>(self);
        if constexpr (std::is_void_v<typename S::Result>) {
            std::apply([&](auto&... v) { (object.*Fn)(v...); }, values);
            writeBackArgs<S>(args, values, Index{});
            if (result) *result = host::Variant();
        } else {
            auto value = std::apply([&](auto&... v) { return (object.*Fn)(v...); }, values);
            writeBackArgs<S>(args, values, Index{});
            if (result) *result = Traits<std::remove_cvref_t<typename S::Result>>::to(value);
        }
    });
}

template <auto Getter>
host::Status getThunk(void* self, host::Variant& result)
{
    using S = Signature<decltype(Getter)>;
    return guarded([&] {
        auto& object = *static_cast<typename S::Class*>(self);
        result = Traits<std::remove_cvref_t<typename S::Result>>::to((object.*Getter)());
    });
}

template <auto Setter>
host::Status putThunk(void* self, host::Variant& value)
{
    using S = Signature<decltype(Setter)>;
    static_assert(S::arity == 1, "a property put takes exactly one value");
    return callThunk<Setter>(self, std::span<host::Variant>(&value, 1), nullptr);
}

template <auto Fn>
constexpr std::array<ParamInfo, kMaxParams> paramInfos()
{
    using S = Signature<decltype(Fn)>;
    static_assert(S::arity <= kMaxParams, "raise kMaxParams");
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<ParamInfo, kMaxParams>{
            paramInfo<std::tuple_element_t<I, typename S::Args>>()...};
    }(std::make_index_sequence<S::arity>{});
}

}  // namespace detail

// A property with a get and, optionally, a put (by value, by reference, or by reference
// assignment for an object type).
template <auto Getter, auto Setter = nullptr>
consteval Member property(std::string_view name, host::DispId id, std::string_view help = {})
{
    using G = detail::Signature<decltype(Getter)>;
    static_assert(G::arity == 0, "a property get takes no arguments");
    using Value = std::remove_cvref_t<typename G::Result>;
    Member m{.name = name, .id = id, .kind = MemberKind::Property, .type = Traits<Value>::code,
             .help = help};
    m.get = &detail::getThunk<Getter>;
    if constexpr (!std::is_same_v<decltype(Setter), std::nullptr_t>) {
        using P = detail::Signature<decltype(Setter)>;
        static_assert(std::is_same_v<std::remove_cvref_t<std::tuple_element_t<0, typename P::Values>>, Value>,
                      "get and put of a property must agree on its type");
        m.params = detail::paramInfos<Setter>();
        m.params[0].name = "value";
        m.paramCount = 1;
        m.put = &detail::putThunk<Setter>;
    }
    return m;
}

// A property that can only be written.
template <auto Setter>
consteval Member putOnly(std::string_view name, host::DispId id, std::string_view help = {})
{
    using P = detail::Signature<decltype(Setter)>;
    static_assert(P::arity == 1, "a property put takes exactly one value");
    Member m{.name = name, .id = id, .kind = MemberKind::Property,
             .type = Traits<std::remove_cvref_t<std::tuple_element_t<0, typename P::Args>>>::code,
             .help = help};
    m.params = detail::paramInfos<Setter>();
    m.params[0].name = "value";
    m.paramCount = 1;
    m.put = &detail::putThunk<Setter>;
    return m;
}

// A method; paramNames names every parameter of Fn, in order.
template <auto Fn>
consteval Member method(std::string_view name, host::DispId id,
                        std::initializer_list<std::string_view> paramNames = {},
                        std::string_view help = {})
{
    using S = detail::Signature<decltype(Fn)>;
    if (paramNames.size() != S::arity) throw "method: one name for every parameter";
    Member m{.name = name, .id = id, .kind = MemberKind::Method,
             .type = Traits<std::remove_cvref_t<typename S::Result>>::code, .help = help};
    m.params = detail::paramInfos<Fn>();
    std::size_t i = 0;
    for (auto paramName : paramNames) m.params[i++].name = paramName;
    m.paramCount = S::arity;
    m.call = &detail::callThunk<Fn>;
    return m;
}

// ---------------------------------------------------------------------------------------
// Classes and the module that serves them.

struct InterfaceInfo {
    std::string_view name;
    Guid iid;
    std::string_view flags;  // "dual hidden nonextensible", "dispatch source" ...
    Guid predecessor{};      // the identifier this interface replaces; zero when none
};

struct TypeLibraryInfo {
    std::string_view name;
    Guid id;
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    std::uint32_t locale = 0;
    std::string_view help;
};

// 16 x 15 pixels, one palette index (0-15) per pixel, row by row from the top.
struct ToolboxBitmap {
    std::uint32_t resourceId = 0;
    std::array<std::uint8_t, 16 * 15> pixels{};
};

// A timer of the design with the handler its ticks run.
struct TimerBinding {
    host::TimerDesign design;
    host::Status (*tick)(void* self) = nullptr;
};

struct Design {
    host::SurfaceDesign surface;
    std::span<const host::LabelDesign> labels;
    std::span<const host::LineDesign> lines;
    std::span<const TimerBinding> timers;
};

// The host events a class handles; a null entry is an event the class ignores.
struct Handlers {
    void* (*create)(Context& context) = nullptr;  // throws on failure
    void (*destroy)(void* self) = nullptr;
    host::Status (*initialize)(void* self) = nullptr;
    host::Status (*initProperties)(void* self) = nullptr;
    host::Status (*readProperties)(void* self, host::PropertyBag& bag) = nullptr;
    host::Status (*writeProperties)(void* self, host::PropertyBag& bag) = nullptr;
    host::Status (*resize)(void* self) = nullptr;
    host::Status (*click)(void* self) = nullptr;
    host::Status (*ambientChanged)(void* self, host::StringView name) = nullptr;
};

struct CTL_RT_EXPORT ClassDescription {
    std::string_view name;     // "Clock"
    Guid clsid;
    std::string_view progId;   // "Delvaro.Clock"
    bool isControl = true;
    std::string_view threadingModel = "Apartment";
    InterfaceInfo defaultInterface;
    InterfaceInfo eventInterface;
    std::uint32_t miscStatus = 0;
    const ToolboxBitmap* toolbox = nullptr;
    std::span<const Member> members;
    std::span<const EventInfo> events;
    Design design;
    Handlers handlers;

    const Member* findMember(host::DispId id) const;
    const Member* findMember(host::StringView name) const;  // case-insensitive
    const EventInfo* findEvent(host::DispId id) const;
};

// A control server's own module: its type library and classes, with the counts that
// DllCanUnloadNow reports.
struct ModuleDescription {
    TypeLibraryInfo typeLibrary;
    std::span<const ClassDescription* const> classes;
};

// ---------------------------------------------------------------------------------------
// Handlers and timers generated from a control class T. T is constructed from a Context&;
// the host events it handles are the members it has of these names.

namespace detail {
template <typename T, auto Fn>
host::Status eventThunk(void* self)
{
    return guarded([&] { (static_cast<T*>(self)->*Fn)(); });
}
}  // namespace detail

template <typename T, auto Handler>
constexpr TimerBinding timer(host::TimerDesign design)
{
    return {design, &detail::eventThunk<T, Handler>};
}

template <typename T>
constexpr Handlers handlersOf()
{
    Handlers h;
    h.create = [](Context& context) -> void* { return new T(context); };
    h.destroy = [](void* self) { delete static_cast<T*>(self); };
    if constexpr (requires(T t) { t.UserControl_Initialize(); })
        h.initialize = &detail::eventThunk<T, &T::UserControl_Initialize>;
    if constexpr (requires(T t) { t.UserControl_InitProperties(); })
        h.initProperties = &detail::eventThunk<T, &T::UserControl_InitProperties>;
    if constexpr (requires(T t, host::PropertyBag& bag) { t.UserControl_ReadProperties(bag); })
        h.readProperties = [](void* self, host::PropertyBag& bag) {
            return detail::guarded([&] { static_cast<T*>(self)->UserControl_ReadProperties(bag); });
        };
    if constexpr (requires(T t, host::PropertyBag& bag) { t.UserControl_WriteProperties(bag); })
        h.writeProperties = [](void* self, host::PropertyBag& bag) {
            return detail::guarded([&] { static_cast<T*>(self)->UserControl_WriteProperties(bag); });
        };
    if constexpr (requires(T t) { t.UserControl_Resize(); })
        h.resize = &detail::eventThunk<T, &T::UserControl_Resize>;
    if constexpr (requires(T t) { t.UserControl_Click(); })
        h.click = &detail::eventThunk<T, &T::UserControl_Click>;
    if constexpr (requires(T t, const host::String& name) { t.UserControl_AmbientChanged(name); })
        h.ambientChanged = [](void* self, host::StringView name) {
            return detail::guarded(
                [&] { static_cast<T*>(self)->UserControl_AmbientChanged(host::String(name)); });
        };
    return h;
}

}  // namespace rt
