#include "runtime/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/posix_file.h"

namespace rt {
namespace {



}  // namespace

std::string sizeText(std::size_t bytes)
{
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    if (value == static_cast<double>(static_cast<std::size_t>(value)))
        std::snprintf(text, sizeof text, "%zu %s", static_cast<std::size_t>(value), units[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

ReadResult readFile(const std::string& path, std::size_t maxBytes, std::string& text,
                    std::string& error)
{
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer. It changes
    // nothing for a regular file, and anything else is refused below before a read.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        int cause = errno;
        error = path + ": cannot open: " + std::strerror(cause);
        return cause == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = path + ": cannot read: " + std::strerror(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": cannot read: it is " + fileKind(info.st_mode) +
                (S_ISDIR(info.st_mode) ? ", not a file" : ", not a regular file");
        return ReadResult::Failed;
    }
    auto tooLarge = [&](std::size_t size) {
        error = path + ": cannot read: the file is " + std::to_string(size) + " bytes, more than the limit of " +
                sizeText(maxBytes);
        return ReadResult::Failed;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return tooLarge(static_cast<std::size_t>(info.st_size));

    // The size is a hint only (files in /proc say 0, a file may grow while it is read):
    // read until the end, but never past the limit.
    std::string out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = path + ": cannot read: " + std::strerror(errno);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes)
            return tooLarge(out.size() + static_cast<std::size_t>(n));
        out.append(buffer, static_cast<std::size_t>(n));
    }
    text = std::move(out);
    return ReadResult::Ok;
}

bool readFile(const std::string& path, std::string& text, std::string& error)
{
    return readFile(path, kDefaultReadLimit, text, error) == ReadResult::Ok;
}

}  // namespace rt
