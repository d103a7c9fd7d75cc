// The files a script reads and writes: `load @FILE` reads only a regular file (a FIFO or a
// device fails at once), and `svg FILE` replaces its file whole or not at all.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "container/script/interpreter.h"
#include "runtime/server.h"
#include "tests/support/test_control.h"

namespace {

namespace fs = std::filesystem;

// Runs short scripts against real files and checks both the JSON they print and what is left on
// disk. The resolver hands out the same gauge class for any name, and run feeds the script to an
// interpreter working on string streams. The fixture gives each test its own temporary folder,
// removed afterwards.
host::Status resolve(std::string_view, rt::Ref<rt::Control>& control, std::string&)
{
    return rt::createInstance(testing_support::kGaugeModule, testing_support::kGaugeClass, rt::Control::iid,
                              control.put());
}

// The JSON lines a script prints.
std::vector<script::Json> run(const std::string& text)
{
    std::ostringstream out;
    std::istringstream in(text);
    {
        script::Interpreter interpreter(resolve, out);
        interpreter.run(in);
    }
    std::vector<script::Json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(script::Json::parse(line));
    return lines;
}

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ScriptFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so it needs this writable string; folder_ takes the
        // path only once the folder exists.
        std::string pattern = (fs::temp_directory_path() / "script-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(ScriptFiles, LoadReadsOnlyRegularFiles)
{
    // Nothing writes to this FIFO, so a load that opened it in the ordinary blocking way would
    // hang here instead of failing.
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    const struct {
        std::string file;
        std::string said;
    } rows[] = {
        {(folder_ / "fifo").string(), ": cannot read: it is a FIFO, not a regular file"},
        {"/dev/zero", ": cannot read: it is a character device, not a regular file"},
        {folder_.string(), ": cannot read: it is a folder, not a file"},
        {(folder_ / "none").string(), ": cannot open: No such file or directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        auto lines = run("new Test.Gauge\nload @" + row.file + "\n");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["error"], "Fail");
        EXPECT_EQ(lines.back()["message"], row.file + row.said);
    }
}

TEST_F(ScriptFiles, AFullDiskLeavesTheOldSvg)
{
    const fs::path file = folder_ / "gauge.svg";
    std::ofstream(file) << "the old picture";
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, a write past the limit fails with EFBIG, which
    // reads "File too large".
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops, so it can be raised again. It holds for the whole process, hence
    // the restore before any check can return early.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto lines = run("new Test.Gauge\nsvg " + file.string() + "\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["error"], "Fail");
    EXPECT_NE(lines.back()["message"].get<std::string>().find("File too large"), std::string::npos) << lines.back();
    EXPECT_EQ(contentOf(file), "the old picture");
    // One entry means no half-written temporary file stayed beside the old picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
