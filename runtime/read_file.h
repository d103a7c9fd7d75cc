#pragma once
// Reading a whole file a user named (a form document, a registry, a script, a saved bag)
// without trusting what the name leads to: only a regular file is read, and only up to a
// size limit, so a FIFO, a device such as /dev/zero or a huge file gives an error instead of
// a hang or an exhausted memory.

#include <cstddef>
#include <string>
#include "host/export.h"

namespace rt {

// The size limit readFile applies when its caller names none.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{64} << 20;  // 64 MiB

enum class ReadResult {
    Ok,
    Missing,  // there is no file of that name
    Failed,   // anything else: not a regular file, too large, an I/O error
};

// Reads the whole file at path into text. On failure leaves text as it was and sets error
// to one line naming the file and the cause ("PATH: cannot open: No such file or directory",
// "PATH: cannot read: it is a FIFO, not a regular file", "PATH: cannot read: the file is
// 83886080 bytes, more than the limit of 64 MiB"). Never blocks on a FIFO or a device: the
// file is opened without waiting and checked before anything is read.
CTL_RT_EXPORT ReadResult readFile(const std::string& path, std::size_t maxBytes, std::string& text,
                    std::string& error);

// The same with the default limit; true when the file was read.
CTL_RT_EXPORT bool readFile(const std::string& path, std::string& text, std::string& error);

// A size for messages: "512 bytes", "3.2 KiB", "64 MiB".
CTL_RT_EXPORT std::string sizeText(std::size_t bytes);

}  // namespace rt
