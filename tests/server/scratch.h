/*
 * ScratchDir makes a fresh folder and owns it until destruction, handing out paths through file().
 * runCommand keeps a command's standard error in that folder and reads it back with readFile, so a
 * later listing of the folder shows stderr.txt as well. A file that cannot be opened reads as
 * empty text.
 */
#pragma once
// Helpers of the server tests: a scratch folder removed after each test, whole-file reads
// and writes, and running ctlhost as a user would.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace server_test {

class ScratchDir {
public:
    ScratchDir()
    {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string.
        std::string pattern = testing::TempDir() + "/server_test.XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~ScratchDir()
    {
        // A test may have taken away the owner's rights, without which the folder could not be
        // emptied. Errors are dropped because a destructor must not throw.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still used it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline ino_t inodeOf(const std::string& path)
{
    // stat follows symbolic links, so a link gives its target's inode; 0 means the call failed.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

inline std::string quote(const std::string& text)
{
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Run {
    // Stays -1 when the shell cannot be started; a shell ended by a signal also gives -1.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line, capturing its standard output and error.
inline Run runCommand(const std::string& commandLine, const ScratchDir& scratch)
{
    std::string errFile = scratch.file("stderr.txt");
    Run run;
    // The redirection binds to the last command only: in "a; b", the errors of a are not captured.
    FILE* pipe = ::popen((commandLine + " 2>" + quote(errFile)).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // pclose waits for the shell to end, so its exit status is known before the error file is
    // read.
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(errFile);
    return run;
}

}  // namespace server_test
