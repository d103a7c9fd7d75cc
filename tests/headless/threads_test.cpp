// Headless hosts on several threads at once, each with its own controls, script and SVG:
// nothing of one host may reach another. Under ThreadSanitizer (scripts/test.sh --tsan) any
// state they share without synchronisation shows here.

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "container/script/interpreter.h"
#include "runtime/server.h"
#include "tests/headless/pump_control.h"
#include "tests/support/test_control.h"

namespace {

// Runs one script on four threads at once, five rounds on each, and requires the same output from
// all of them. Each thread has its own streams and interpreters and shares only the constant
// script text and this resolver. A difference between outputs means that one host's state reached
// another.
host::Status resolve(std::string_view progId, rt::Ref<rt::Control>& control, std::string& error)
{
    if (progId == "Test.Gauge")
        return rt::createInstance(testing_support::kGaugeModule, testing_support::kGaugeClass, rt::Control::iid,
                                  control.put());
    if (progId == "Test.Pump")
        return rt::createInstance(headless_test::kPumpModule, headless_test::kPumpClass, rt::Control::iid,
                                  control.put());
    error = "no class '" + std::string(progId) + "'";
    return host::Status::ClassNotRegistered;
}

TEST(HeadlessThreads, HostsOnSeveralThreadsKeepToThemselves)
{
    // The script sets its own time first, so no line can depend on when a thread happens to run.
    const std::string script = R"(time 10:00:00 2026-12-18
new Test.Pump
put Running true
put YieldInTick true
size 3000 1500
call Draw
menu choose 1
click
tick 30
post tick
call Yield
new Test.Gauge Dial
put Font font:{"name":"Arial","size":9}
put Caption "°"
save
dump
)";
    // Sized before the threads start and never resized: each thread writes only its own element,
    // so no lock is needed.
    std::vector<std::string> outputs(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < outputs.size(); ++t)
        threads.emplace_back([&, t] {
            std::ostringstream out;
            std::istringstream in(script);
            for (int round = 0; round < 5; ++round) {
                script::Interpreter interpreter(resolve, out);
                // The previous round left the stream at its end with its fail state set, and seekg
                // does nothing on a failed stream, so clear must come first.
                in.clear();
                in.seekg(0);
                interpreter.run(in);
            }
            outputs[t] = out.str();
        });
    for (std::thread& thread : threads) thread.join();
    // Four outputs that all failed alike would still be equal, so the first must hold no error and
    // must have reached the dump.
    EXPECT_EQ(outputs[0].find("\"error\""), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("\"surface\""), std::string::npos);
    for (const std::string& output : outputs) EXPECT_EQ(output, outputs[0]);
}

}  // namespace
