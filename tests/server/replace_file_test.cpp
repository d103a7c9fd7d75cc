// replaceFile through symbolic links, and the temporary files an interrupted write leaves:
// recognisable by name, and removed by the next write of the same file once their writer is
// gone.

#include "runtime/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "tests/server/scratch.h"

namespace {

namespace fs = std::filesystem;
using server_test::ScratchDir;

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The id of a process that has ended (and been reaped), so no process has it now.
pid_t endedProcess()
{
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void replace(const std::string& path, const std::string& text)
{
    std::string error;
    ASSERT_TRUE(rt::replaceFile(path, text, error)) << error;
}

TEST(ReplaceFile, ThroughASymbolicLinkWritesItsTargetAndKeepsTheLink)
{
    ScratchDir scratch;
    fs::create_directory(scratch.file("real"));
    server_test::writeFile(scratch.file("real/form.json"), "old");
    ASSERT_EQ(::chmod(scratch.file("real/form.json").c_str(), 0640), 0);
    fs::create_symlink("real/form.json", scratch.file("relative"));
    fs::create_symlink(scratch.file("relative"), scratch.file("chain"));  // a link to a link
    fs::create_symlink("real/new.json", scratch.file("dangling"));

    for (const char* link : {"relative", "chain"}) {
        SCOPED_TRACE(link);
        replace(scratch.file(link), std::string("through ") + link);
        EXPECT_TRUE(fs::is_symlink(scratch.file(link)));
        EXPECT_EQ(server_test::readFile(scratch.file("real/form.json")), std::string("through ") + link);
        EXPECT_EQ(fs::status(scratch.file("real/form.json")).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    replace(scratch.file("dangling"), "created");
    EXPECT_TRUE(fs::is_symlink(scratch.file("dangling")));
    EXPECT_EQ(server_test::readFile(scratch.file("real/new.json")), "created");
    EXPECT_EQ(namesIn(scratch.file("real")), (std::set<std::string>{"form.json", "new.json"}));
}

// The temporary name adds to the file's; a name near the longest a file may have still saves.
TEST(ReplaceFile, TheLongestFileNamesStillSave)
{
    ScratchDir scratch;
    std::string name(255, 'n');
    replace(scratch.file(name), "first");
    replace(scratch.file(name), "second");
    EXPECT_EQ(server_test::readFile(scratch.file(name)), "second");
    EXPECT_EQ(namesIn(scratch.path()), std::set<std::string>{name});
}

TEST(ReplaceFile, ALoopOfLinksIsAnError)
{
    ScratchDir scratch;
    fs::create_symlink("b", scratch.file("a"));
    fs::create_symlink("a", scratch.file("b"));
    std::string error;
    EXPECT_FALSE(rt::replaceFile(scratch.file("a"), "text", error));
    EXPECT_EQ(error, scratch.file("a") + ": more than 40 symbolic links in a row");
}

TEST(ReplaceFile, TemporaryFilesAreNamedForTheirFileAndWriter)
{
    const struct {
        const char* name;
        bool temporary;
    } rows[] = {
        {".form.json.tmp-1234-a1B2c3", true},
        {".form.json.tmp-1-zzzzzz", true},
        {".form.json.tmp-1234-a1B2c", false},   // not six characters
        {".form.json.tmp--1-a1B2c3", false},    // no process id
        {".form.json.tmp-0-a1B2c3", false},
        {".form.json.tmp-12x4-a1B2c3", false},
        {".other.json.tmp-1234-a1B2c3", false},  // another file's
        {".form.json.a1B2c3", false},            // what older versions wrote
        {"form.json", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rt::isTemporaryOf(row.name, "form.json"), row.temporary);
    }
}

// What a write killed half way leaves behind goes at the next write of the same file; what
// a running writer (this process) or another file owns stays.
TEST(ReplaceFile, TheNextWriteRemovesTemporaryFilesOfEndedWriters)
{
    ScratchDir scratch;
    const std::string gone = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    const std::string stale[] = {".form.json.tmp-" + gone + "-abcdef", ".form.json.tmp-" + alive + "-oldday"};
    const std::string kept[] = {".form.json.tmp-" + alive + "-ghijkl", ".other.json.tmp-" + gone + "-abcdef",
                                ".form.json.abcdef", "form.json"};
    for (const auto& name : stale) server_test::writeFile(scratch.file(name), "half a docu");
    for (const auto& name : kept) server_test::writeFile(scratch.file(name), "kept");
    // Older than a day: its process id may since belong to another process.
    auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(scratch.file(stale[1]), twoDaysAgo);

    replace(scratch.file("form.json"), "new");
    EXPECT_EQ(namesIn(scratch.path()), std::set<std::string>(std::begin(kept), std::end(kept)));
    EXPECT_EQ(server_test::readFile(scratch.file("form.json")), "new");
}

}  // namespace
