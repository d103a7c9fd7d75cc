#pragma once
// Replacing a file (a registry, a form document) so that a crash or a failure at any step leaves either the old file or
// the new one, never a mix.

#include <string>
#include <string_view>

#include "host/export.h"

namespace rt {

// Writes text to a temporary file in path's folder, flushes it to the disk, gives it the
// old file's permissions (or the usual ones for a new file), renames it over path and
// flushes the folder. Returns false with error naming the file and the failing step; the
// temporary file is then removed and path is left as it was.
CTL_RT_EXPORT bool replaceFile(const std::string& path, std::string_view text, std::string& error);

// The whole content of the file; false with error naming the file and the cause.
CTL_RT_EXPORT bool readFile(const std::string& path, std::string& text, std::string& error);

}  // namespace rt
