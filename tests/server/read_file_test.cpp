// readFile reads regular files whole and refuses, at once and with a clear message, whatever
// would hang it or exhaust memory: FIFOs, devices, folders, files past the limit.

#include "runtime/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/server/scratch.h"

namespace {

using server_test::ScratchDir;

TEST(ReadFile, ReadsARegularFileWhole)
{
    ScratchDir scratch;
    std::string file = scratch.file("a.json");
    std::string content(200000, 'x');  // more than one read
    content += "end";
    server_test::writeFile(file, content);
    std::string text, error;
    ASSERT_EQ(rt::readFile(file, 1 << 20, text, error), rt::ReadResult::Ok) << error;
    EXPECT_EQ(text, content);
}

TEST(ReadFile, ReadsFilesThatGiveNoSize)
{
    std::string text, error;
    ASSERT_TRUE(rt::readFile("/proc/self/status", text, error)) << error;
    EXPECT_NE(text.find("Umask:"), std::string::npos);
}

// None of these may block, or read more than the limit: each fails at once.
TEST(ReadFile, RefusesWhatIsNotARegularFileOrTooLarge)
{
    ScratchDir scratch;
    ASSERT_EQ(::mkfifo(scratch.file("fifo").c_str(), 0600), 0);
    server_test::writeFile(scratch.file("eleven"), "eleven byte");
    struct Row {
        std::string path;
        rt::ReadResult result;
        const char* said;
    };
    const Row rows[] = {
        {scratch.file("none"), rt::ReadResult::Missing, "cannot open: No such file or directory"},
        {scratch.file("fifo"), rt::ReadResult::Failed, "cannot read: it is a FIFO, not a regular file"},
        {"/dev/zero", rt::ReadResult::Failed, "cannot read: it is a character device, not a regular file"},
        {scratch.path().string(), rt::ReadResult::Failed, "cannot read: it is a folder, not a file"},
        {scratch.file("eleven"), rt::ReadResult::Failed, "cannot read: the file is 11 bytes, more than the limit of 10 bytes"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        std::string text = "untouched", error;
        EXPECT_EQ(rt::readFile(row.path, 10, text, error), row.result);
        EXPECT_EQ(error, row.path + ": " + row.said);
        EXPECT_EQ(text, "untouched");
    }
}

TEST(ReadFile, SizesReadAsPeopleWriteThem)
{
    const struct {
        std::size_t bytes;
        const char* text;
    } rows[] = {
        {1, "1 byte"}, {1023, "1023 bytes"}, {1024, "1 KiB"}, {1536, "1.5 KiB"},
        {std::size_t{64} << 20, "64 MiB"}, {(std::size_t{5} << 30) / 2, "2.5 GiB"},
    };
    for (const auto& row : rows) EXPECT_EQ(rt::sizeText(row.bytes), row.text);
}

}  // namespace
