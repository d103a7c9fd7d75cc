#include "runtime/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "runtime/read_file.h"

namespace rt {
namespace {

constexpr int kMaxLinks = 40;
constexpr std::time_t kStaleAfterSeconds = 24 * 60 * 60;

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string fail(const std::string& path, std::string_view step, int err)
{
    return path + ": " + std::string(step) + ": " + std::strerror(err);
}

// ".NAME.tmp-", with NAME cut so that the whole temporary name stays within the 255 bytes
// a file name may take.
std::string temporaryPrefix(std::string_view base)
{
    constexpr std::size_t kLongestBase = 255 - std::string_view(".tmp-4194304-XXXXXX.").size();
    return "." + std::string(base.substr(0, kLongestBase)) + ".tmp-";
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
    std::string status, error;
    if (readFile("/proc/self/status", 1 << 16, status, error) == ReadResult::Ok) {
        if (auto at = status.find("\nUmask:"); at != std::string::npos) {
            unsigned value = 0;
            if (std::sscanf(status.c_str() + at, "\nUmask: %o", &value) == 1) mask = static_cast<mode_t>(value);
        }
    }
    return 0666 & ~mask;
}

// The process id in a temporary file's name ".NAME.tmp-PID-XXXXXX", or 0.
pid_t writerOf(std::string_view name, std::string_view base)
{
    std::string prefix = temporaryPrefix(base);
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc{} || pid <= 0 || end == name.data() + name.size() || *end != '-') return 0;
    return std::string_view(end + 1).size() == 6 ? pid : 0;
}

bool isRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Temporary files of base in folder whose writer is gone (killed during a write, or the
// machine went down) or that are older than a day (their process id taken by another).
void removeStaleTemporaries(const std::string& folder, const std::string& base)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;  // the write itself will say what is wrong with the folder
    std::vector<std::string> stale;
    std::time_t now = std::time(nullptr);
    while (dirent* entry = ::readdir(dir)) {
        pid_t writer = writerOf(entry->d_name, base);
        if (writer == 0) continue;
        std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (!isRunning(writer) || now - info.st_mtime > kStaleAfterSeconds) stale.push_back(std::move(path));
    }
    ::closedir(dir);
    for (const std::string& path : stale) ::unlink(path.c_str());
}

}  // namespace

bool isTemporaryOf(std::string_view name, std::string_view base) { return writerOf(name, base) != 0; }

bool resolveLinks(const std::string& path, std::string& target, std::string& error)
{
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            // Nothing there yet: the file will be created under this name.
            if (errno == ENOENT || errno == ENOTDIR) {
                target = current;
                return true;
            }
            error = fail(path, "cannot look up " + current, errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = current;
            return true;
        }
        std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1);
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            error = n < 0 ? fail(path, "cannot read the symbolic link " + current, errno)
                          : path + ": the symbolic link " + current + " changed while it was read";
            return false;
        }
        std::string to(link.data(), static_cast<std::size_t>(n));
        current = to.starts_with('/') ? to : folderOf(current) + "/" + to;
    }
    error = path + ": more than " + std::to_string(kMaxLinks) + " symbolic links in a row";
    return false;
}

bool replaceFile(const std::string& path, std::string_view text, std::string& error)
{
    std::string file;
    if (!resolveLinks(path, file, error)) return false;
    struct stat old {};
    bool exists = ::stat(file.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        error = file + ": exists and is not a regular file";
        return false;
    }

    const std::string folder = folderOf(file);
    const std::string base = baseOf(file);
    removeStaleTemporaries(folder, base);

    std::string temp = folder + "/" + temporaryPrefix(base) + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = fail(file, "cannot create a temporary file in " + folder, errno);
        return false;
    }
    temp.assign(name.data());

    auto abandon = [&](std::string_view step) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        error = fail(file, step, err);
        return false;
    };

    if (!writeAll(fd, text)) return abandon("cannot write " + temp);
    if (::fchmod(fd, exists ? (old.st_mode & 07777) : modeForNewFile()) != 0)
        return abandon("cannot set the permissions of " + temp);
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
    int closing = ::close(fd);
    fd = -1;
    if (closing != 0) return abandon("cannot close " + temp);
    if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("cannot rename " + temp);

    // The rename itself lives in the folder; flush it so the new name survives a crash.
    // The file is in place by now, so a folder that cannot be flushed is not a failure.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace rt
