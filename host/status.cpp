#include "host/status.h"

#include <array>
#include <utility>

namespace host {
namespace {

constexpr std::array<std::pair<Status, std::string_view>, 20> kNames{{
    {Status::Ok, "Ok"},
    {Status::False, "False"},
    {Status::NotImplemented, "NotImplemented"},
    {Status::NoInterface, "NoInterface"},
    {Status::Pointer, "Pointer"},
    {Status::Fail, "Fail"},
    {Status::Unexpected, "Unexpected"},
    {Status::OutOfMemory, "OutOfMemory"},
    {Status::MemberNotFound, "MemberNotFound"},
    {Status::TypeMismatch, "TypeMismatch"},
    {Status::UnknownName, "UnknownName"},
    {Status::BadParamCount, "BadParamCount"},
    {Status::ClassNotAvailable, "ClassNotAvailable"},
    {Status::ClassNotRegistered, "ClassNotRegistered"},
    {Status::InvalidArgument, "InvalidArgument"},
    {Status::Overflow, "Overflow"},
    {Status::DivisionByZero, "DivisionByZero"},
    {Status::InvalidPropertyValue, "InvalidPropertyValue"},
    {Status::RegistryError, "RegistryError"},
    {Status::LoadFailed, "LoadFailed"},
}};

}  // namespace

std::string_view statusName(Status s)
{
    for (const auto& [status, name] : kNames)
        if (status == s) return name;
    return "Unknown";
}

const char* Failure::what() const noexcept { return statusName(status_).data(); }

}  // namespace host
