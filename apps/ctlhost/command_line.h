#pragma once
// ctlhost's command lines on top of QCommandLineParser: options described as data, parsing
// with messages in the words the user typed, and the rows of a help text.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <vector>

namespace ctlhost {

// A positional argument as the usage line shows it ("[FORM]", "FORM|PROGID") and what it is.
struct Argument {
    QString syntax;
    QString description;
};

// An option: its names ("png"; a one-letter name is used with one dash), the name of its
// value (empty for a switch), what it does, and whether the command needs it.
struct Option {
    QStringList names;
    QString valueName;
    QString description;
    bool required = false;
};

// -h, --help, which every command line takes.
Option helpOption();

// Parses args (args[0] is the program's name) with options. On a fault returns false and
// sets why to what was wrong, naming the option as the user typed it: "unknown option '-x'",
// "--png needs a value". Whether required options are there is left to the caller, as
// --help needs none.
bool parseLine(QCommandLineParser& parser, const std::vector<Option>& options, const QStringList& args,
               QString& why);

// "--png FILE", "-h, --help"; as a usage line shows it, the first name only ("--png FILE").
QString optionSyntax(const Option& option);
QString optionUsage(const Option& option);

// The rows of a help text: the left column padded to a common width, then the right one,
// broken between words to fit 80 columns. A left entry wider than kWidestLeft takes a line of
// its own, its right text on the next.
struct HelpRow {
    QString left;
    QString right;
};
inline constexpr qsizetype kWidestLeft = 30;
inline constexpr qsizetype kLineWidth = 80;
qsizetype columnWidth(const std::vector<HelpRow>& rows);
void printRows(FILE* out, const std::vector<HelpRow>& rows, qsizetype width);

}  // namespace ctlhost
