#pragma once
// Replacing a file (a registry, a form document, a rendered picture) so that a crash or a
// failure at any step leaves either the old file or the new one, never a mix, and never a
// temporary file for good.

#include <string>
#include <string_view>

#include "host/export.h"

namespace rt {

// Writes text to a temporary file beside the file path names, flushes it to the disk, gives
// it the old file's permissions (or the usual ones for a new file), renames it over the old
// file and flushes the folder. When path is a symbolic link, the file it points to is
// replaced and the link kept. Returns false with error naming the file and the failing
// step; the temporary file is then removed and the old file left as it was.
//
// The temporary file is ".NAME.tmp-PID-XXXXXX" (PID the writing process; NAME cut short
// when the whole would be longer than a file name may be). Each call first
// removes those of NAME that an interrupted write left behind: their process is gone, or
// they are older than a day.
CTL_RT_EXPORT bool replaceFile(const std::string& path, std::string_view text, std::string& error);

// The file path finally names: path itself, or the end of its chain of symbolic links
// (which need not exist yet). False with error when a link cannot be read or the chain is
// longer than 40 links.
CTL_RT_EXPORT bool resolveLinks(const std::string& path, std::string& target, std::string& error);

// Whether name is a temporary file that replaceFile of a file called base may leave.
CTL_RT_EXPORT bool isTemporaryOf(std::string_view name, std::string_view base);

}  // namespace rt
