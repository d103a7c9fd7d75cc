// ctlhost without a display, as on a server or in CI: run renders only the files asked for,
// design --screenshot says nothing but its own output, and a missing form is the same usage
// error whichever command was to open it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/server/scratch.h"

namespace {

using server_test::quote;

class CtlhostWithoutDisplay : public testing::Test {
protected:
    // Runs ctlhost in the scratch folder, with no display and no platform chosen.
    server_test::Run ctlhost(const std::string& args)
    {
        return server_test::runCommand("cd " + quote(scratch_.path().string()) +
                                           " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME=" +
                                           quote(scratch_.file("data")) + " " + quote(CTLHOST) + " " + args,
                                       scratch_);
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(scratch_.file(name)); }
    // The absolute path ctlhost prints for a file it wrote in the scratch folder.
    std::string printed(const std::string& name) const
    {
        return (std::filesystem::canonical(scratch_.path()) / name).string();
    }

    server_test::ScratchDir scratch_;
};

TEST_F(CtlhostWithoutDisplay, RunWritesOnlyTheFilesAskedFor)
{
    const struct {
        const char* args;
        std::vector<const char*> written;
        std::vector<const char*> notWritten;
    } kRows[] = {
        {"--png x.png", {"x.png"}, {"out"}},
        {"--svg y.svg", {"y.svg"}, {"out"}},
        {"--png both.png --svg both.svg", {"both.png", "both.svg"}, {"out"}},
        {"", {"out/sample-form.png", "out/sample-form.svg"}, {}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.args);
        std::filesystem::remove_all(scratch_.file("out"));
        server_test::Run run = ctlhost(std::string("run --time 10:08:30 ") + row.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const char* name : row.written) {
            EXPECT_TRUE(exists(name)) << name;
            EXPECT_NE(run.out.find(printed(name)), std::string::npos) << run.out;
        }
        for (const char* name : row.notWritten) EXPECT_FALSE(exists(name)) << name;
        EXPECT_EQ(run.err.find("QCommandLineParser"), std::string::npos) << run.err;
    }
}

TEST_F(CtlhostWithoutDisplay, DesignScreenshotSaysOnlyWhatItDid)
{
    server_test::Run run = ctlhost("design --time 10:08:30 --time-reference zones --screenshot shot.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(exists("shot.png"));
    EXPECT_EQ(run.out, "screenshot " + printed("shot.png") + "\n");
    EXPECT_EQ(run.err.find("QCommandLineParser"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("not defined"), std::string::npos) << run.err;
}

TEST_F(CtlhostWithoutDisplay, AMissingFormIsTheSameUsageErrorForEveryCommand)
{
    const std::string missing = scratch_.file("missing.json");
    for (const std::string command : {"run", "design", "design --screenshot shot.png", "render --png x.png"}) {
        SCOPED_TRACE(command);
        server_test::Run run = ctlhost(command + " " + quote(missing));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::string name = command.substr(0, command.find(' '));
        EXPECT_NE(run.err.find("ctlhost " + name + ": no form document '" + missing + "'"), std::string::npos)
            << run.err;
        EXPECT_FALSE(exists("x.png"));
        EXPECT_FALSE(exists("shot.png"));
    }
}

}  // namespace
