// A control server for tests: the four entry points for the served gauge.

#include "runtime/server.h"
#include "tests/server/served_gauge.h"

CTL_SERVER_ENTRY_POINTS(served::kModule)
