// ctlhost [--registry FILE] COMMAND ...
//
// The options before COMMAND are ctlhost's own; everything after it belongs to the command
// (cmd_*.cpp), which parses it itself.

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/command_line.h"
#include "apps/ctlhost/translation.h"
#include "apps/ctlhost/version.h"

namespace {

// The parser in main() and the help text in usage() both work from this list, so an option added
// here is accepted and documented at once. Descriptions are only marked for translation here;
// usage() translates them as it prints.
std::vector<ctlhost::Option> globalOptions()
{
    return {
        {{QStringLiteral("registry")}, QStringLiteral("FILE"),
         QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "the registry to create controls from and to register in, "
                                                     "instead of the user's registry and the bundled one"))},
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "print ctlhost's version"))},
        ctlhost::helpOption(),
    };
}

// Prints the option table, then the command table. The stream also decides the exit status: help
// that was asked for goes to stdout and gives 0, help after a usage error goes to stderr and gives
// 2.
int usage(FILE* out)
{
    std::fprintf(out, "%s", qPrintable(ctlhost::translate("ctlhost",
                                                          "usage: ctlhost [--registry FILE] COMMAND [ARG...]\n"
                                                                 "       ctlhost COMMAND --help\n\noptions:\n")));
    std::vector<ctlhost::HelpRow> rows;
    for (const ctlhost::Option& option : globalOptions())
        rows.push_back({ctlhost::optionSyntax(option), ctlhost::translated(option.description)});
    ctlhost::printRows(out, rows, ctlhost::columnWidth(rows));

    std::fprintf(out, "\n%s\n", qPrintable(ctlhost::translate("ctlhost", "commands:")));
    // The vector is reused, so the option rows must go before the commands are added. The column
    // width is then computed again from the command rows alone.
    rows.clear();
    for (const ctlhost::Command* command : ctlhost::commands())
        rows.push_back({ctlhost::usage(*command), ctlhost::translated(command->summary)});
    ctlhost::printRows(out, rows, ctlhost::columnWidth(rows));
    return out == stdout ? 0 : 2;
}

}  // namespace

// Makes no application object itself: a command that needs one, such as renderOffscreen(), creates
// its own, and Qt allows only one at a time.
int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser line;
    // The first argument that is not an option names the command; the rest is the command's.
    line.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    QString why;
    if (!ctlhost::parseLine(line, globalOptions(), args, why)) {
        std::fprintf(stderr, "ctlhost: %s\n", why.toLocal8Bit().constData());
        return usage(stderr);
    }
    // Tested before a command is required, so `ctlhost --help` works alone. With both options
    // given, help wins over the version.
    if (line.isSet(QStringLiteral("help"))) return usage(stdout);
    if (line.isSet(QStringLiteral("version"))) {
        std::printf("ctlhost %s\n", ctlhost::kVersion);
        return 0;
    }
    // For `ctlhost --registry FILE render --png a.png` this holds render, --png and a.png.
    QStringList rest = line.positionalArguments();
    if (rest.isEmpty()) return usage(stderr);

    ctlhost::Options options;
    options.registry = line.value(QStringLiteral("registry")).toStdString();
    const QString name = rest.takeFirst();
    // The match is exact and case-sensitive. The name has already been taken off rest, so the
    // command gets only its own arguments, and its return value becomes the exit status.
    for (const ctlhost::Command* command : ctlhost::commands())
        if (command->name == name) return ctlhost::runCommand(*command, options, rest);
    std::fprintf(stderr, "ctlhost: %s\n",
                 qPrintable(ctlhost::translate("ctlhost", "unknown command '%1'").arg(name)));
    return usage(stderr);
}
