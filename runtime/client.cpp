/*
 * Turns a member name and its arguments into one invoke on a control. get, put and the named call
 * share invokeNamed, which has resolve find the id and settle the invoke kind before it invokes;
 * the first failing status goes straight back to the caller. The type description is optional:
 * without one, findMember gives null and a put stays a plain Put.
 */
#include "runtime/client.h"

#include <algorithm>
#include <cstdio>

namespace rt {

using host::Status;

namespace {

Status invokeNamed(Dispatch& dispatch, host::StringView name, InvokeKind kind,
                   std::span<host::Variant> args, host::Variant* result)
{
    // Taken before the lookup, so one reference spans both resolve and invoke.
    Ref<Dispatch> keep(&dispatch);
    Target target;
    if (Status status = resolve(dispatch, name, kind, args, target); host::failed(status)) return status;
    return dispatch.invoke(target.id, target.kind, args, result);
}

}  // namespace

const ClassDescription* descriptionOf(Dispatch& dispatch)
{
    const ClassDescription* description = nullptr;
    if (host::failed(dispatch.typeInfo(description))) return nullptr;
    return description;
}

const Member* findMember(Dispatch& dispatch, host::StringView name)
{
    const ClassDescription* description = descriptionOf(dispatch);
    return description ? description->findMember(name) : nullptr;
}

const Member* findMember(Dispatch& dispatch, host::DispId id)
{
    const ClassDescription* description = descriptionOf(dispatch);
    return description ? description->findMember(id) : nullptr;
}

bool writesBack(const Member& member, InvokeKind kind)
{
    if (kind == InvokeKind::Get) return false;
    // A property's parameter describes the value of a put, which a Method invoke does not pass.
    if (member.kind == MemberKind::Property && kind == InvokeKind::Method) return false;
    std::span<const ParamInfo> params = member.parameters();
    return std::any_of(params.begin(), params.end(), [](const ParamInfo& p) { return p.byRef; });
}

InvokeKind putKind(const Member* member, const host::Variant& value)
{
    // A font object put to a Font property gives PutRef; the same object put to a String property,
    // or with member null, gives Put.
    bool byReference = value.type() == host::VarType::Dispatch && member && member->isObjectProperty();
    return byReference ? InvokeKind::PutRef : InvokeKind::Put;
}

Status resolve(Dispatch& dispatch, host::StringView name, InvokeKind kind,
               std::span<const host::Variant> args, Target& target)
{
    host::DispId id = 0;
    if (Status status = dispatch.idOfName(name, id); host::failed(status)) return status;
    if (kind == InvokeKind::Put && args.size() == 1) kind = putKind(findMember(dispatch, id), args[0]);
    target = {id, kind};
    return Status::Ok;
}

Status get(Dispatch& dispatch, host::StringView name, host::Variant& value)
{
    return invokeNamed(dispatch, name, InvokeKind::Get, {}, &value);
}

Status put(Dispatch& dispatch, host::StringView name, host::Variant value)
{
    // value is this function's own copy, so what a by-reference put writes back ends here and does
    // not reach the caller.
    return invokeNamed(dispatch, name, InvokeKind::Put, std::span<host::Variant>(&value, 1), nullptr);
}

Status call(Dispatch& dispatch, host::StringView name, std::span<host::Variant> args, host::Variant* result)
{
    return invokeNamed(dispatch, name, InvokeKind::Method, args, result);
}

Status call(Dispatch& dispatch, host::DispId id, std::span<host::Variant> args, host::Variant* result)
{
    Ref<Dispatch> keep(&dispatch);
    return dispatch.invoke(id, InvokeKind::Method, args, result);
}

std::string statusCode(Status status)
{
    // Prefix, eight digits and terminator take 11 of the 16 characters.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
    return code;
}

std::string statusText(Status status)
{
    return std::string(host::statusName(status)) + " (" + statusCode(status) + ")";
}

}  // namespace rt
