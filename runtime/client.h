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

namespace rt {

// The control's class description; null when the control gives none.
const ClassDescription* descriptionOf(Dispatch& dispatch);

// The member of the control's class with that name (in any case) or id; null when the
// class has none or the control gives no type description.
const Member* findMember(Dispatch& dispatch, host::StringView name);
const Member* findMember(Dispatch& dispatch, host::DispId id);

// Whether invoking member as kind writes arguments back to the caller: a method or a put
// with a by-reference parameter. A property read never does.
bool writesBack(const Member& member, InvokeKind kind);

// PutRef when value is an object written to an object property (a font or a picture is
// assigned by reference), else Put.
InvokeKind putKind(const Member* member, const host::Variant& value);

// What a call of name with args invokes: the member's id, and kind as asked except that a
// put takes putKind(). UnknownName for a name the class does not have.
struct Target {
    host::DispId id = 0;
    InvokeKind kind = InvokeKind::Method;
};
host::Status resolve(Dispatch& dispatch, host::StringView name, InvokeKind kind,
                     std::span<const host::Variant> args, Target& target);

// By name: UnknownName for a name the class does not have, else the status of the invoke.
host::Status get(Dispatch& dispatch, host::StringView name, host::Variant& value);
host::Status put(Dispatch& dispatch, host::StringView name, host::Variant value);
// By-reference arguments receive their values after the call.
host::Status call(Dispatch& dispatch, host::StringView name, std::span<host::Variant> args = {},
                  host::Variant* result = nullptr);
// By an id looked up once, for calls made over and over.
host::Status call(Dispatch& dispatch, host::DispId id, std::span<host::Variant> args = {},
                  host::Variant* result = nullptr);

// "Overflow (0x800A0006)": a status as messages show it.
std::string statusText(host::Status status);
// "0x800A0006".
std::string statusCode(host::Status status);

}  // namespace rt
