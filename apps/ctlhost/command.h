#pragma once
// The ctlhost command table. Each command registers itself from its own file with what it
// takes on the command line; ctlhost parses that, answers --help from it and hands the
// command the parsed line:
//
//   const ctlhost::Command kScript{"script", "run a script on the headless host, JSON out",
//                                  {{"[FILE|-]", "the script; standard input for - or none"}},
//                                  {}, &run};

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "apps/ctlhost/command_line.h"

namespace ctlhost {

struct Options {
    std::string registry;  // --registry FILE, empty when not given
};

using CommandFunction = int (*)(const Options& options, const QCommandLineParser& line);

struct Command {
    Command(QString name, QString summary, std::vector<Argument> arguments, std::vector<Option> options,
            CommandFunction run);
    QString name;
    QString summary;
    std::vector<Argument> arguments;
    std::vector<Option> options;  // --help comes with every command
    CommandFunction run;
};

const std::vector<const Command*>& commands();

// "render FORM|PROGID --png FILE [--svg FILE] ...": the command, its arguments, its options.
QString usage(const Command& command);

// Parses a command's own arguments (those after its name) and runs it. --help prints the
// command's help on stdout (status 0); an unknown option, an option without its value or a
// missing required option is a usage error (status 2).
int runCommand(const Command& command, const Options& options, const QStringList& args);

// Prints "ctlhost NAME: why" and the command's usage line on stderr; returns 2, the status
// of a usage error.
int usageError(const Command& command, const QString& why);

// 0 when path is a file; otherwise the usage error "no form document 'PATH'" (2), which every
// command that opens a form gives alike.
int requireFormFile(const Command& command, const QString& path);

// The registry files a command that creates controls searches: --registry alone when given,
// otherwise the user's registry, then the bundled one (rt::defaultRegistryFiles()).
std::vector<std::string> registrySearchPath(const Options& options);

}  // namespace ctlhost
