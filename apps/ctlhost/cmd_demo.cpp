// ctlhost demo
//
// Runs a built-in script on the headless host and prints each command with its output: a
// clock at a fixed time in design and run mode, and a compass turned to 45 degrees.

#include <iostream>
#include <sstream>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/translation.h"
#include "container/script/interpreter.h"
#include "runtime/loader.h"

namespace ctlhost {
namespace {

constexpr const char* kDemoScript = R"(# The clock at a fixed moment, placed in the designer: every write redraws at once.
time 14:30:15 2026-12-18
mode design
new Delvaro.Clock Clock1
init
size 3060 2895
get Hours
get Minutes
get Seconds
get ZonaFusoOrario
get ClockTime
put HourColor 255
# The zone menu: choose item 13 of 25 on the next click.
menu choose 13
click
get FusoOrario
get ZonaFusoOrario
save
# The same clock at run time: the timer moves it on by itself.
mode run
new Delvaro.Clock Clock2
init
size 3060 2895
put TimerStart true
tick 3
get Seconds
# The compass turns its needle from north to 45 degrees, one degree per step.
new Sorvent.Bussola Compass1
size 2400 2400
put Delay 0
put ImpostaAnglo 45
call DisegnaLancetta
)";

int run(const Options& options, const QCommandLineParser& line);

const Command kDemo{QStringLiteral("demo"),
                    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "run the built-in demonstration script")),
                    {},
                    {},
                    &run};

int run(const Options& options, const QCommandLineParser& line)
{
    if (!line.positionalArguments().isEmpty())
        return usageError(kDemo, translate("ctlhost", "takes no arguments ('%1')").arg(line.positionalArguments()[0]));
    rt::Loader loader(registrySearchPath(options));
    script::Interpreter interpreter(
        [&loader](std::string_view progId, rt::Ref<rt::Control>& control, std::string& error) {
            return loader.create(progId, control, error);
        },
        std::cout);
    interpreter.setEcho(true);
    std::istringstream in(kDemoScript);
    return interpreter.run(in) ? 0 : 1;
}

}  // namespace
}  // namespace ctlhost
