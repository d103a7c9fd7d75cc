#pragma once
// What the loader checks of a library file before it hands it to dlopen: that it is a
// regular file holding a complete ELF shared object for this machine. dlopen maps the
// file's segments and touches them, so a truncated copy dies of SIGBUS inside it, and a
// FIFO or a device makes it wait or read for ever; these are refused here with a reason.
//
// The check reads only the file's own headers (with pread, never through a mapping) and
// opens it without blocking, so it cannot hang or crash on any file.

#include <string>
#include "host/export.h"

namespace rt {

// What is wrong with the file at path as a shared object ("not a regular file (a FIFO)",
// "truncated: segment 2 ends at byte 81920 of a 40960-byte file"), or an empty string
// when it may be opened.
CTL_RT_EXPORT std::string sharedObjectFault(const std::string& path);

}  // namespace rt
