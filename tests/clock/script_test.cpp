// The clock driven by a script, as `ctlhost script` runs it: a new clock at a fixed time,
// its initial values, ticks that move the time, and the design-mode redraw rule.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

#include "clock/clock_class.h"
#include "container/script/interpreter.h"
#include "runtime/server.h"

namespace {

// Feeds a script to an interpreter that makes real clock objects, and hands back what it printed
// as separate lines for the tests to compare. The output stream is declared outside the inner
// block because the interpreter writes to it; the block ends the interpreter's life before the
// thread's data is released and the text is split. Each test therefore starts with a new
// interpreter and leaves no thread data to the next. One test compares the full output, the other
// parses just the last line, the dump.
std::vector<std::string> run(const std::string& text)
{
    std::ostringstream out;
    {
        // Turns the name given to `new` into an object. One name is known; another one leaves
        // `control` unset and reports both a text and a status.
        script::Interpreter interpreter(
            [](std::string_view progId, rt::Ref<rt::Control>& control, std::string& error) {
                if (progId != "Delvaro.Clock") {
                    error = "no class " + std::string(progId);
                    return host::Status::ClassNotRegistered;
                }
                return rt::createInstance(varnolt::kModule, varnolt::kClockClass, rt::Control::iid,
                                          control.put());
            },
            out);
        std::istringstream in(text);
        interpreter.run(in);
    }
    rt::releaseThreadData();
    std::vector<std::string> lines;
    std::istringstream split(out.str());
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

// At both ends of the years a Date holds the clock is made and keeps ticking: a new clock
// (FusoOrario 0, an hour back) at 1 January 100, 00:00:01, and one running into the year
// 10000; the read-out writes the moment it shows and the face is drawn.
TEST(ClockScript, TellsTheTimeAtBothEndsOfTheCalendar)
{
    struct Row {
        const char* script;
        const char* readOut;
    };
    const Row rows[] = {
        {"time 00:00:01 0100-01-01\nnew Delvaro.Clock\nsize 3060 2895\n", "31/12/0099 23:00:01"},
        {"time 23:59:50 9999-12-31\nnew Delvaro.Clock\nsize 3060 2895\nput FusoOrario 1\ntick 15\n",
         "01/01/10000 00:00:05"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        auto lines = run(std::string(row.script) + "dump\n");
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) EXPECT_EQ(line.find("\"error\""), std::string::npos) << line;
        const nlohmann::json dump = nlohmann::json::parse(lines.back());
        EXPECT_EQ(dump["labels"]["lblClockDigit"]["caption"], row.readOut);
        EXPECT_GT(dump["surface"]["ops"].size(), 60u) << "the face was cleared and not drawn again";
    }
}

TEST(ClockScript, ANewClockAtAFixedTime)
{
    // The time comes first so that the clock starts from it. Commands such as `tick` print nothing
    // on success, so the output has fewer lines than the script.
    auto lines = run(R"(time 14:30:15.5 2026-12-18
new Delvaro.Clock Clock1
init
size 3060 2895
get HourColor
get BackColor
get ShowLetters
get TimerStart
get FusoOrario
get ZonaFusoOrario
get ZonaVisible
get Seconds
get ClockTime
tick 2
get Seconds
get ClockTime
put ClockTime date:0.75
get Hours
call FMod r8:14.5 r8:12
call Sign r8:0
)");
    // ClockTime drops the half second that Seconds keeps: 5415 / 86400 is 01:30:15 while Seconds
    // reads 15.5. The failing call is the script's 20th line, counted from `time` as 1.
    const std::vector<std::string> expected = {
        R"({"propertyChanged":"BackColor"})",
        R"({"get":"HourColor","type":"OLE_COLOR","value":11513775})",
        R"({"get":"BackColor","type":"OLE_COLOR","value":2147483663})",
        R"({"get":"ShowLetters","type":"BOOL","value":true})",
        R"({"get":"TimerStart","type":"BOOL","value":false})",
        R"({"get":"FusoOrario","type":"I2","value":0})",
        R"({"get":"ZonaFusoOrario","type":"BSTR","value":""})",
        R"({"get":"ZonaVisible","type":"BOOL","value":false})",
        R"({"get":"Seconds","type":"R8","value":15.5})",
        R"({"get":"ClockTime","type":"DATE","value":0.06267361111111111})",  // 01:30:15
        R"({"get":"Seconds","type":"R8","value":17.5})",
        R"({"get":"ClockTime","type":"DATE","value":0.06269675925925926})",  // 01:30:17
        R"({"put":"ClockTime"})",
        R"({"get":"Hours","type":"R8","value":18.0})",
        R"({"call":"FMod","type":"R8","value":2.5,"args":[14.5,12.0]})",
        R"({"error":"Overflow","status":"0x800A0006","line":20,"command":"call Sign r8:0"})",
    };
    EXPECT_EQ(lines, expected);
}

// The hour hand after Hours is written: redrawn at once in design mode only.
TEST(ClockScript, DesignModeRedrawsAtOnce)
{
    struct Row {
        const char* mode;
        double tipX;
    };
    // Run mode still shows the last drawing: 13:30:15 on the dial, the zone offset being 0.
    const double before = (1 + 30.25 / 60) / 12 * 360 * 3.14159265358979 / 180;
    // 579.2 is 0.4 of the radius 1448, which is half of 2895 rounded to even. At 3 the hand points
    // right, so the tip is at 2109.2; at 1.504 hours the angle is 45.125 degrees and the tip is
    // near 1940.4.
    const Row rows[] = {{"design", 1530 + 579.2}, {"run", 1530 + 579.2 * std::sin(before)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        auto lines = run(std::string("time 14:30:15 2026-12-18\nmode ") + row.mode +
                         "\nnew Delvaro.Clock\ninit\nsize 3060 2895\nput Hours r8:3\ndump\n");
        ASSERT_FALSE(lines.empty());
        auto dump = nlohmann::json::parse(lines.back());
        const auto& hourHand = dump["surface"]["ops"][1];
        EXPECT_EQ(hourHand["op"], "line");
        EXPECT_NEAR(hourHand["x1"].get<double>(), row.tipX, 1e-3);
        // The caption is the same in both modes: writing Hours moves the hand at most, not the
        // digital text.
        EXPECT_EQ(dump["labels"]["lblClockDigit"]["caption"], "18/12/2026 13:30:15");
    }
}

}  // namespace
