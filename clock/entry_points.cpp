// The four exported entry points of libvarnolt.so.

#include "clock/clock_class.h"
#include "runtime/server.h"

CTL_SERVER_ENTRY_POINTS(varnolt::kModule)
