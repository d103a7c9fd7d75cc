#include "runtime/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rt {
namespace {

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fail(const std::string& path, std::string_view step, int err)
{
    return path + ": " + std::string(step) + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// 0666 less the process's umask. The umask is read from /proc rather than by setting it,
// which would race with other threads creating files.
mode_t modeForNewFile()
{
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view text, std::string& error)
{
    struct stat old {};
    bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        error = path + ": exists and is not a regular file";
        return false;
    }

    std::string slashless = path.substr(path.find_last_of('/') + 1);
    std::string temp = folderOf(path) + "/." + slashless + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = fail(path, "cannot create a temporary file in " + folderOf(path), errno);
        return false;
    }
    temp.assign(name.data());

    auto abandon = [&](std::string_view step) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        error = fail(path, step, err);
        return false;
    };

    if (!writeAll(fd, text)) return abandon("cannot write " + temp);
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : modeForNewFile()) != 0)
        return abandon("cannot set the permissions of " + temp);
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
    int closing = ::close(fd);
    fd = -1;
    if (closing != 0) return abandon("cannot close " + temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot rename " + temp);

    // The rename itself lives in the folder; flush it so the new name survives a crash.
    // The file is in place by now, so a folder that cannot be flushed is not a failure.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool readFile(const std::string& path, std::string& text, std::string& error)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        error = fail(path, "cannot open", errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = path + ": is a folder, not a document";
        return false;
    }
    std::string out;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            error = fail(path, "cannot read", err);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    text = std::move(out);
    return true;
}

}  // namespace rt
