#pragma once
// A control's members as a container calls them: by name or by dispatch id, through the
// control's dispatch interface and its type description. What every container needs of it
// lives here once: finding a member, choosing between put and put-by-reference, knowing
// whether a call writes arguments back, and writing a status into a message.
//
//   host::Variant value;
//   if (host::failed(rt::get(dispatch, u"ClockTime", value))) ...
//   rt::put(dispatch, u"Font", host::Variant(host::ObjectRef(font)));  // by reference
//
// Each call holds a reference on the control while it runs, since a member may close the
// control or drop the container's last reference to it from inside.

#include <span>
#include <string>

#include "host/status.h"
#include "host/variant.h"
#include "runtime/description.h"
#include "runtime/interfaces.h"
#include "host/export.h"

namespace rt {

// The control's class description; null when the control gives none.
CTL_RT_EXPORT const ClassDescription* descriptionOf(Dispatch& dispatch);

// The member of the control's class with that name (in any case) or id; null when the
// class has none or the control gives no type description.
CTL_RT_EXPORT const Member* findMember(Dispatch& dispatch, host::StringView name);
CTL_RT_EXPORT const Member* findMember(Dispatch& dispatch, host::DispId id);

// Whether invoking member as kind writes arguments back to the caller: a method or a put
// with a by-reference parameter. A property read never does.
CTL_RT_EXPORT bool writesBack(const Member& member, InvokeKind kind);

// PutRef when value is an object written to an object property (a font or a picture is
// assigned by reference), else Put.
CTL_RT_EXPORT InvokeKind putKind(const Member* member, const host::Variant& value);

// What a call of name with args invokes: the member's id, and kind as asked except that a
// put takes putKind(). UnknownName for a name the class does not have.
struct Target {
    host::DispId id = 0;
    InvokeKind kind = InvokeKind::Method;
};
CTL_RT_EXPORT host::Status resolve(Dispatch& dispatch, host::StringView name, InvokeKind kind,
                     std::span<const host::Variant> args, Target& target);

// By name: UnknownName for a name the class does not have, else the status of the invoke.
CTL_RT_EXPORT host::Status get(Dispatch& dispatch, host::StringView name, host::Variant& value);
CTL_RT_EXPORT host::Status put(Dispatch& dispatch, host::StringView name, host::Variant value);
// By-reference arguments receive their values after the call.
CTL_RT_EXPORT host::Status call(Dispatch& dispatch, host::StringView name, std::span<host::Variant> args = {},
                  host::Variant* result = nullptr);
// By an id looked up once, for calls made over and over.
CTL_RT_EXPORT host::Status call(Dispatch& dispatch, host::DispId id, std::span<host::Variant> args = {},
                  host::Variant* result = nullptr);

// "Overflow (0x800A0006)": a status as messages show it.
CTL_RT_EXPORT std::string statusText(host::Status status);
// "0x800A0006".
CTL_RT_EXPORT std::string statusCode(host::Status status);

}  // namespace rt
