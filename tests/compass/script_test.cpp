// The compass driven as a user drives it: ctlhost script creates Sorvent.Bussola from the
// registry the build writes beside ctlhost, turns it and writes what it shows as SVG.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A path that cannot be opened gives an empty string, so a missing output file shows up as a
// failed search in the checks.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CompassScript, CreatesTurnsFailsAt1000AndWritesSvg)
{
    // mkdtemp writes the name it chose over the six X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char folder[] = "/tmp/compass_script.XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string svg = dir + "/compass.svg";
    {
        // The inner block closes the stream, so the whole script is on disk before ctlhost opens
        // it.
        std::ofstream script(dir + "/turn.script");
        script << "new Sorvent.Bussola Bussola1\n"
                  "put Delay 300000\n"
                  "put Delay 0\n"
                  "put ImpostaAnglo 45\n"
                  "size 3000 2000\n"
                  "svg " << svg << "\n"
                  "put ImpostaAnglo 1000\n"
                  "call StartStop\n";
    }
    const std::string command = std::string(CTLHOST) + " --registry " + BUNDLED_REGISTRY + " script " + dir + "/turn.script > " + dir +
                                "/out.txt 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = readAll(dir + "/out.txt");
    EXPECT_NE(status, 0) << "the failed call makes the script fail";
    // The 300000 that was put comes back as 214000: the setter limits its argument and the caller
    // sees the changed value.
    EXPECT_NE(out.find(R"({"put":"Delay","args":[214000]})"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("error":"InvalidArgument")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("line":8)"), std::string::npos) << out;

    const std::string picture = readAll(svg);
    ASSERT_NE(picture.find("<svg"), std::string::npos) << picture.substr(0, 80);
    // The last text is "45" and the degree sign in UTF-8, two bytes.
    for (const char* text : {"NE", "315", "45\xC2\xB0"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(picture.find(text), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
