// ctlhost script [FILE|-]
//
// Runs a script of commands on the headless host (from FILE, or standard input for "-" or
// no FILE) and prints one JSON object per line. Exits 1 when any command failed, 2 when
// the script cannot be read. Controls are created through the loader from the registry
// search path. docs/script.md describes the language.

#include <cstdio>
#include <iostream>
#include <sstream>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/translation.h"
#include "container/script/interpreter.h"
#include "runtime/loader.h"
#include "runtime/read_file.h"

namespace ctlhost {
namespace {

int run(const Options& options, const QCommandLineParser& line);

const Command kScript{
    QStringLiteral("script"),
    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "run a script on the headless host, JSON out")),
    {{QStringLiteral("[FILE|-]"), QStringLiteral(QT_TRANSLATE_NOOP("ctlhost",
                                                                   "the script; standard input for - or none"))}},
    {},
    &run};

int run(const Options& options, const QCommandLineParser& line)
{
    const QStringList files = line.positionalArguments();
    if (files.size() > 1) return usageError(kScript, translate("ctlhost", "more than one FILE ('%1')").arg(files[1]));
    std::istringstream file;
    std::istream* in = &std::cin;
    if (!files.isEmpty() && files[0] != QStringLiteral("-")) {
        std::string text, error;
        if (!rt::readFile(files[0].toStdString(), text, error)) {
            std::fprintf(stderr, "ctlhost script: %s\n", error.c_str());
            return 2;
        }
        file.str(std::move(text));
        in = &file;
    }
    // The loader outlives the interpreter: its libraries stay loaded until every control
    // of the script is gone.
    rt::Loader loader(registrySearchPath(options));
    script::Interpreter interpreter(
        [&loader](std::string_view progId, rt::Ref<rt::Control>& control, std::string& error) {
            return loader.create(progId, control, error);
        },
        std::cout);
    return interpreter.run(*in) ? 0 : 1;
}

}  // namespace
}  // namespace ctlhost
