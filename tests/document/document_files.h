/*
 * Gives a test its own uniquely named folder in the system's temporary directory. Paths hang on
 * the folder that SetUp creates, so a fixture that overrides SetUp has to call this one before it
 * builds a path.
 */
#pragma once
// A fresh folder per test for document files, removed afterwards.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace doc_test {

class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ctl-doc-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so pattern must be a writable buffer and
        // holds the folder's path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        // A test may have taken away write access to the folder, and without it remove_all could
        // not delete the files inside.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    static void write(const std::string& path, std::string_view text)
    {
        // The temporary stream closes at the end of the statement, so the text has been handed to
        // the file when write returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Names of the files in the folder, to see that no temporary file is left behind.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no particular order, and the tests compare with sorted lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

}  // namespace doc_test
