#pragma once
// Where a container looks for control classes when nobody names a registry file: the
// user's registry first, then the registry bundled with the build or the installation that
// this runtime belongs to. A widget made from a form description (uic code, QUiLoader, Qt
// Designer) has only a ProgID to go on, so this is the search path it uses.

#include <string>
#include <vector>

namespace rt {

// The user's registry (userRegistryPath(), whether it exists or not), then the first
// bundled registry.json that exists of:
//   - the one beside the running executable (ctlhost's own, or an application's);
//   - the one beside this runtime library (a build keeps everything in one folder);
//   - the one an installation keeps in bin/, found from the runtime's lib/controls/.
// The bundled entry is left out when none of them exists.
std::vector<std::string> defaultRegistryFiles();

}  // namespace rt
