#pragma once
// What deliverable Varnolt serves: the Clock class (ProgID Delvaro.Clock) and the module
// with its type library, as the runtime and the container see them.

#include "runtime/description.h"

namespace varnolt {

extern const rt::ClassDescription kClockClass;
extern const rt::ModuleDescription kModule;

}  // namespace varnolt
