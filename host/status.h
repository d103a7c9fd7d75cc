#pragma once
// Status codes returned by every call that crosses a boundary between a container, the
// runtime and a control. Values follow the usual automation numbering so that tools and
// users who know it can read them at a glance.

#include <cstdint>
#include <exception>
#include <string_view>

#include "host/export.h"

namespace host {

enum class Status : std::uint32_t {
    Ok = 0x00000000,
    False = 0x00000001,                     // success, "no" (DllCanUnloadNow)
    NotImplemented = 0x80004001,
    NoInterface = 0x80004002,
    Pointer = 0x80004003,
    Fail = 0x80004005,
    Unexpected = 0x8000FFFF,                 // called in a state that does not allow it
    OutOfMemory = 0x8007000E,
    MemberNotFound = 0x80020003,
    TypeMismatch = 0x80020005,
    UnknownName = 0x80020006,
    BadParamCount = 0x8002000E,
    ClassNotAvailable = 0x80040111,
    ClassNotRegistered = 0x80040154,
    InvalidArgument = 0x800A0005,            // invalid procedure call or argument
    Overflow = 0x800A0006,
    DivisionByZero = 0x800A000B,
    InvalidPropertyValue = 0x800A017C,
    RegistryError = 0x80040150,              // registry file unreadable or unwritable
    LoadFailed = 0x8007007E,                 // library could not be opened
};

constexpr bool succeeded(Status s) { return static_cast<std::uint32_t>(s) < 0x80000000u; }
constexpr bool failed(Status s) { return !succeeded(s); }

// The name of a status ("Overflow"), or "Unknown" for a value not in the table.
CTL_RT_EXPORT std::string_view statusName(Status s);

// Thrown inside a library to end an operation at its first failing step; the runtime
// turns it back into the Status at the boundary. It never crosses a library boundary.
class CTL_RT_EXPORT Failure : public std::exception {
public:
    explicit Failure(Status status) : status_(status) {}
    Status status() const { return status_; }
    const char* what() const noexcept override;

private:
    Status status_;
};

// Ends the current operation when a host call failed.
inline void check(Status s)
{
    if (failed(s)) throw Failure(s);
}

}  // namespace host
