#pragma once
// The registry files a container searches when its user names none, so that no application
// writes a path:
//
//   rt::Loader loader(rt::defaultRegistryFiles());
//
// First the user's registry ($XDG_DATA_HOME/controls/registry.json), then the registry of
// the controls that come with this runtime. That one is found from where this runtime
// library itself was loaded: an installed copy reads <libdir>/../share/ctlhost/registry.json
// (the installed layout's relative path), a copy in a build tree the registry the build
// writes beside the library.

#include <string>
#include <vector>

#include "host/export.h"

namespace rt {

// The user's registry (none without an absolute HOME or XDG_DATA_HOME, userRegistryPath()),
// then bundledRegistryPath().
CTL_RT_EXPORT std::vector<std::string> defaultRegistryFiles();

// The registry of the bundled controls for this copy of the runtime: the one beside the
// library when there is one (a build tree), otherwise the installed layout's. Empty when
// the library cannot tell where it was loaded from.
CTL_RT_EXPORT std::string bundledRegistryPath();

}  // namespace rt
