// ctlhost's command line as a user meets it: --help of ctlhost and of every command,
// --version, and usage errors that name what was wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/server/scratch.h"

namespace {

using server_test::quote;

// GoogleTest builds a new fixture for each test, so scratch_ and the data folder in it belong to
// one test. The runs within a test share them, and a later command can find what an earlier one
// wrote.
class CtlhostOptions : public testing::Test {
protected:
    // Runs ctlhost with the user's data folder inside the scratch folder.
    server_test::Run ctlhost(const std::string& args)
    {
        // args reaches the shell as written, which splits it into words and handles redirections;
        // ScriptReadsStandardInputForADash relies on that. A caller must therefore quote the paths
        // it puts into args.
        return server_test::runCommand("XDG_DATA_HOME=" + quote(scratch_.file("data")) + " " + quote(CTLHOST) +
                                           " " + args,
                                       scratch_);
    }

    server_test::ScratchDir scratch_;
};

// The line of text that contains piece, or "" when none does.
std::string lineWith(const std::string& text, const std::string& piece)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(piece) != std::string::npos) return line;
    return "";
}

// A help row "  --png FILE   the PNG file to write": the syntax, then a description after it.
void expectDescribedRow(const std::string& help, const std::string& syntax)
{
    // The two spaces in front tell a row from the usage line, where the same words follow one
    // space or a bracket: "run [FORM] [--time HH:MM:SS]" matches neither "[FORM]" nor "--time
    // HH:MM:SS" as a row. A failed ASSERT leaves only this helper, so the caller goes on to its
    // next row.
    std::string line = lineWith(help, "  " + syntax + " ");
    ASSERT_FALSE(line.empty()) << "no row for '" << syntax << "' in:\n" << help;
    // For "  --png FILE   the PNG file" this leaves "   the PNG file". A row with nothing but
    // spaces after the syntax fails the check below.
    std::string after = line.substr(line.find(syntax) + syntax.size());
    EXPECT_NE(after.find_first_not_of(' '), std::string::npos) << "'" << syntax << "' has no description";
}

TEST_F(CtlhostOptions, HelpListsTheOptionsAndEveryCommand)
{
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        server_test::Run run = ctlhost(help);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // rfind from position 0 can match only at the start, so the usage line has to be the first
        // thing printed.
        EXPECT_EQ(run.out.rfind("usage: ctlhost [--registry FILE] COMMAND [ARG...]\n", 0), 0u) << run.out;
        for (const char* option : {"--registry FILE", "-v, --version", "-h, --help"})
            expectDescribedRow(run.out, option);
        // Two spaces again: "  register LIB" does not occur in "  unregister LIB", so neither
        // command can stand in for the other. Only the start of the row is checked here, not its
        // description.
        for (const char* command :
             {"run [FORM]", "design [FORM]", "render FORM|PROGID", "script [FILE|-]", "demo", "register LIB",
              "unregister LIB", "list", "describe PROGID|CLSID"})
            EXPECT_FALSE(lineWith(run.out, std::string("  ") + command).empty()) << command << " not in:\n" << run.out;
    }
}

TEST_F(CtlhostOptions, EveryCommandHasHelpThatDescribesItsOptions)
{
    struct Row {
        const char* command;
        const char* usage;  // after "usage: ctlhost [--registry FILE] "
        std::vector<std::string> rows;
    };
    // usage is compared to the end of its line, so a new option has to be added both there and in
    // rows. The -h row is common to every command and is checked in the loop, which is why demo
    // and list have no rows here.
    const Row rows[] = {
        {"run",
         "run [FORM] [--time HH:MM:SS] [--time-reference local|zones] [--png FILE] [--svg FILE] [--pixel-ratio R] "
         "[--quit-after MS]",
         {"[FORM]", "--time HH:MM:SS", "--time-reference local|zones", "--png FILE", "--svg FILE", "--pixel-ratio R",
          "--quit-after MS"}},
        {"design",
         "design [FORM] [--save FILE] [--time HH:MM:SS] [--time-reference local|zones] [--select NAME[,NAME...]] "
         "[--screenshot PNGFILE]",
         {"[FORM]", "--save FILE", "--time HH:MM:SS", "--time-reference local|zones", "--select NAME[,NAME...]",
          "--screenshot PNGFILE"}},
        {"render",
         "render FORM|PROGID --png FILE [--svg FILE] [--size WxH] [--time HH:MM:SS] [--time-reference local|zones] "
         "[--pixel-ratio R]",
         {"FORM|PROGID", "--png FILE", "--svg FILE", "--size WxH", "--time HH:MM:SS", "--time-reference local|zones",
          "--pixel-ratio R"}},
        {"script", "script [FILE|-]", {"[FILE|-]"}},
        {"demo", "demo", {}},
        {"register", "register LIB", {"LIB"}},
        {"unregister", "unregister LIB", {"LIB"}},
        {"list", "list", {}},
        {"describe", "describe PROGID|CLSID [--toolbox PNGFILE]", {"PROGID|CLSID", "--toolbox PNGFILE"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        // Help comes before anything the command would do: no window, no file, no registry.
        server_test::Run run = ctlhost(std::string(row.command) + " --help");
        // Help wins over missing arguments: a bare describe or register exits with 2 in
        // UsageErrorsNameWhatWasWrong, but with --help it exits with 0.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("usage: ctlhost [--registry FILE] " + std::string(row.usage) + "\n", 0), 0u) << run.out;
        for (const std::string& syntax : row.rows) expectDescribedRow(run.out, syntax);
        expectDescribedRow(run.out, "-h, --help");
    }
}

TEST_F(CtlhostOptions, VersionIsTheProjectVersion)
{
    for (const char* version : {"--version", "-v"}) {
        SCOPED_TRACE(version);
        server_test::Run run = ctlhost(version);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // CTL_VERSION is joined to the literals beside it, so it has to be a string literal
        // itself. The whole output is compared, newline included.
        EXPECT_EQ(run.out, "ctlhost " CTL_VERSION "\n");
    }
}

TEST_F(CtlhostOptions, UsageErrorsNameWhatWasWrong)
{
    struct Row {
        std::string args;
        std::string says;  // on stderr, which also shows the usage line
    };
    // The words before the colon tell who refused: "--bogus list" is refused by ctlhost itself,
    // "list --bogus" by the command, as "ctlhost list:". Values are case-sensitive, so Zones is
    // refused where zones is accepted, and a value given with an equals sign meets the same check.
    const Row rows[] = {
        {"--registry", "ctlhost: --registry needs a value"},
        {"--bogus list", "ctlhost: unknown option '--bogus'"},
        {"-x list", "ctlhost: unknown option '-x'"},
        {"", "usage: ctlhost [--registry FILE] COMMAND"},
        {"nothing", "ctlhost: unknown command 'nothing'"},
        {"list --bogus", "ctlhost list: unknown option '--bogus'"},
        {"list extra", "ctlhost list: takes no arguments ('extra')"},
        {"render Delvaro.Clock --png", "ctlhost render: --png needs a value"},
        {"render Delvaro.Clock --svg a.svg", "ctlhost render: no --png FILE"},
        {"render --png a.png", "ctlhost render: no FORM or PROGID"},
        {"render Delvaro.Clock --png a.png --size", "ctlhost render: --size needs a value"},
        {"render Delvaro.Clock --png a.png --size 3x", "ctlhost render: --size '3x' is not WIDTHxHEIGHT in twips"},
        {"render Delvaro.Clock --png a.png --time 25:00", "ctlhost render: --time '25:00' is not HH:MM:SS"},
        {"run --quit-after", "ctlhost run: --quit-after needs a value"},
        {"run --pixel-ratio 9", "ctlhost run: --pixel-ratio '9' is not a number from 0.5 to 8"},
        {"run --time-reference", "ctlhost run: --time-reference needs a value"},
        {"run --time-reference utc", "ctlhost run: --time-reference 'utc' is not local or zones"},
        {"render Delvaro.Clock --png a.png --time-reference Zones",
         "ctlhost render: --time-reference 'Zones' is not local or zones"},
        {"design --time-reference=gmt", "ctlhost design: --time-reference 'gmt' is not local or zones"},
        {"design --save", "ctlhost design: --save needs a value"},
        {"describe Delvaro.Clock --toolbox", "ctlhost describe: --toolbox needs a value"},
        {"describe", "ctlhost describe: no PROGID or CLSID"},
        {"register", "ctlhost register: no LIB"},
        {"unregister a.so b.so", "ctlhost unregister: more than one LIB ('b.so')"},
        {"script a b", "ctlhost script: more than one FILE ('b')"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        server_test::Run run = ctlhost(row.args);
        // A wrong command line exits with 2, while the size in RenderRefusesASizeUnderAPixel is
        // well formed and exits with 1. These checks do not stop the loop, so every row is tried.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: ctlhost [--registry FILE] "), std::string::npos) << run.err;
    }
}

// A size under a pixel on a side leaves nothing to paint: render says so in its own words,
// with the size as given, instead of passing on Qt's complaints about an empty image.
TEST_F(CtlhostOptions, RenderRefusesASizeUnderAPixel)
{
    struct Row {
        std::string args;
        std::string says;
    };
    // One short side is enough: 1 x 1 is short on both, while 7 x 3000 is 200 pixels high (3000 /
    // 15) but less than half a pixel wide (7 / 15). says begins at the file name, which leaves the
    // scratch folder's path out of the comparison.
    const Row rows[] = {
        {"Delvaro.Clock --size 1x1", "a.png: a picture of 1 x 1 twips is less than a pixel (15 twips) on a side"},
        {"Sorvent.Bussola --size 7x3000", "a.png: a picture of 7 x 3000 twips is less than a pixel (15 twips) on a side"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        server_test::Run run = ctlhost("render " + row.args + " --png " + quote(scratch_.file("a.png")));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("ctlhost render: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("QPainter"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Image is empty"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(scratch_.file("a.png")));
    }
}

TEST_F(CtlhostOptions, ARegistryGivenWithAnEqualsSignIsUsed)
{
    // The shell joins the quoted path to --registry=, so ctlhost receives a single argument.
    // Registering and listing are separate processes, so the gauge can be listed only if the first
    // run saved it.
    server_test::Run run = ctlhost("--registry=" + quote(scratch_.file("registry.json")) + " register " +
                                   quote(GAUGE_SERVER));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = ctlhost("--registry=" + quote(scratch_.file("registry.json")) + " list");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Test.ServedGauge"), std::string::npos) << run.out;
}

TEST_F(CtlhostOptions, ScriptReadsStandardInputForADash)
{
    std::string script = scratch_.file("time.script");
    server_test::writeFile(script, "time 14:30:15\nnew Delvaro.Clock\nget Hours\n");
    server_test::Run run = ctlhost("script - < " + quote(script));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The text searched for stops after three decimals, so later digits do not matter. The
    // fraction agrees with 30 minutes 15 seconds as part of an hour: 1815 / 3600 = 0.504167.
    EXPECT_NE(run.out.find(R"({"get":"Hours","type":"R8","value":1.504)"), std::string::npos) << run.out;
}

}  // namespace
