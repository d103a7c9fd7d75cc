#pragma once
// A registered class's type information, as `ctlhost describe` prints it and `ctlhost wrap`
// reads it.

#include <functional>
#include <string>

#include "apps/ctlhost/command.h"
#include "runtime/description.h"

namespace ctlhost {

// Creates the class name (ProgID or class id) through the registry search path of options
// and writes its type information as JSON into json; then calls use (when given) while the
// class is still loaded. False with error set when a step fails (or use returns false).
bool describeClass(const Options& options, const std::string& name, std::string& json, std::string& error,
                   const std::function<bool(const rt::ClassDescription&)>& use = {});

}  // namespace ctlhost
