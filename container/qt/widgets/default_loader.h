#pragma once
// The loader that a control widget uses when all it is given is a ProgID: a widget made
// from a form description (uic code, QUiLoader, Qt Designer) creates its control through it.
// One per process, over rt::defaultRegistryFiles().

#include "host/export.h"
#include "runtime/loader.h"

namespace qthost {

// Made at the first call, on the user-interface thread. It is never destroyed: the control
// libraries it opened stay loaded until the process ends, so no control that outlives
// main() is left without its code.
CTL_QT_EXPORT rt::Loader& defaultLoader();

}  // namespace qthost
