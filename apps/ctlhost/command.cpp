/*
 * Collects the program's commands in one table, and parses, checks and runs the one that is asked
 * for. Each Command adds its own address to the table while it is constructed, so the list fills
 * during static initialisation, before main. runCommand then parses the arguments, answers help,
 * checks required options and calls the command's function. Usage lines and help text are built
 * from the same option data that the parser receives.
 */
#include "apps/ctlhost/command.h"

#include <QFileInfo>
#include <cstdio>

#include "apps/ctlhost/translation.h"
#include "runtime/registry_search.h"

namespace ctlhost {

namespace {

std::vector<const Command*>& table()
{
    // A local static is built on first use, so a Command constructed in another source file can
    // register whatever order the files are initialised in.
    static std::vector<const Command*> commands;
    return commands;
}

void printHelp(const Command& command)
{
    std::printf("%s\n\n%s\n", qPrintable(translate("ctlhost",
                                                   "usage: ctlhost [--registry FILE] %1").arg(usage(command))),
                qPrintable(translated(command.summary)));
    std::vector<HelpRow> arguments;
    for (const Argument& argument : command.arguments)
        arguments.push_back({argument.syntax, translated(argument.description)});
    std::vector<HelpRow> options;
    for (const Option& option : command.options) options.push_back({optionSyntax(option),
                                                                    translated(option.description)});
    // Help is not in command.options, so it is added here for display, as runCommand adds it for
    // parsing.
    options.push_back({optionSyntax(helpOption()), translated(helpOption().description)});

    // One column width for both lists, so that they read as one table.
    std::vector<HelpRow> all = arguments;
    all.insert(all.end(), options.begin(), options.end());
    const qsizetype width = columnWidth(all);
    if (!arguments.empty()) {
        std::printf("\n%s\n", qPrintable(translate("ctlhost", "arguments:")));
        printRows(stdout, arguments, width);
    }
    std::printf("\n%s\n", qPrintable(translate("ctlhost", "options:")));
    printRows(stdout, options, width);
}

}  // namespace

Command::Command(QString name_, QString summary_, std::vector<Argument> arguments_, std::vector<Option> options_,
                 CommandFunction run_)
    : name(std::move(name_)),
      summary(std::move(summary_)),
      arguments(std::move(arguments_)),
      options(std::move(options_)),
      run(run_)
{
    // The table keeps this pointer without owning it, so a Command must live as long as the table
    // is read; a copy would not register.
    table().push_back(this);
}

const std::vector<const Command*>& commands() { return table(); }

QString usage(const Command& command)
{
    QStringList parts{command.name};
    for (const Argument& argument : command.arguments) parts << argument.syntax;
    // Brackets mark what may be left out: wrap gives "--header FILE" but "[--class NAME]".
    for (const Option& option : command.options)
        parts << (option.required ? optionUsage(option) : u'[' + optionUsage(option) + u']');
    return parts.join(u' ');
}

int runCommand(const Command& command, const Options& options, const QStringList& args)
{
    std::vector<Option> accepted = command.options;
    accepted.push_back(helpOption());
    QCommandLineParser line;
    QString why;
    // The parser takes the first entry as the program name, hence "ctlhost wrap" before the user's
    // arguments.
    if (!parseLine(line, accepted, QStringList{QStringLiteral("ctlhost ") + command.name} + args, why))
        return usageError(command, why);
    // Tested before the required options, so "render --help" works without --png.
    if (line.isSet(QStringLiteral("help"))) {
        printHelp(command);
        return 0;
    }
    for (const Option& option : command.options)
        if (option.required && !line.isSet(option.names.last()))
            return usageError(command, translate("ctlhost", "no %1").arg(optionUsage(option)));
    return command.run(options, line);
}

int usageError(const Command& command, const QString& why)
{
    std::fprintf(stderr, "ctlhost %s: %s\n%s\n", command.name.toLocal8Bit().constData(), why.toLocal8Bit().constData(),
                 qPrintable(translate("ctlhost", "usage: ctlhost [--registry FILE] %1").arg(usage(command))));
    return 2;
}

int requireFormFile(const Command& command, const QString& path)
{
    // A directory fails this test too, as does a missing path.
    if (QFileInfo(path).isFile()) return 0;
    return usageError(command, translate("ctlhost", "no form document '%1'").arg(path));
}

std::vector<std::string> registrySearchPath(const Options& options)
{
    if (!options.registry.empty()) return {options.registry};
    return rt::defaultRegistryFiles();
}

}  // namespace ctlhost
