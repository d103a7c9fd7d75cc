// The four exported entry points of libsorvent.so.

#include "compass/module.h"
#include "runtime/server.h"

CTL_SERVER_ENTRY_POINTS(sorvent::kModule)
