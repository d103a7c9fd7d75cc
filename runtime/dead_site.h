#pragma once
// The site a closed control sees: every operation fails with Unexpected, every reading is
// zero, so code that runs on after its control was closed ends at its next host call.

#include "host/site.h"

namespace rt {

host::Site& deadSite();

}  // namespace rt
