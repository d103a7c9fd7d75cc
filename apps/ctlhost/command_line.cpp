#include "apps/ctlhost/command_line.h"

#include <algorithm>

#include "apps/ctlhost/translation.h"

namespace ctlhost {

Option helpOption() { return {{QStringLiteral("h"), QStringLiteral("help")}, {},
                              QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "show this help"))}; }

namespace {

QString dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

// An argument's option name: "--png=a.png" and "-png" name "png"; "" for a positional one.
QString nameIn(const QString& arg)
{
    if (arg.size() < 2 || !arg.startsWith(u'-')) return {};
    QString name = arg.mid(arg.startsWith(QStringLiteral("--")) ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

// The option name as the user typed it ("-x" or "--x"), as far as the arguments show it.
QString typed(const QStringList& args, const QString& name)
{
    for (const QString& arg : args.mid(1)) {
        if (arg == QStringLiteral("--")) break;
        if (nameIn(arg) == name) return arg.left(arg.indexOf(u'='));
    }
    return dashed(name);
}

const Option* findOption(const std::vector<Option>& options, const QString& name)
{
    auto named = [&](const Option& option) { return option.names.contains(name); };
    auto found = std::find_if(options.begin(), options.end(), named);
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

bool parseLine(QCommandLineParser& parser, const std::vector<Option>& options, const QStringList& args,
               QString& why)
{
    // "-registry" is --registry, not -r -e -g ...: no option here is a bundle of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& option : options)
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    if (parser.parse(args)) return true;

    if (!parser.unknownOptionNames().isEmpty()) {
        why = translate("ctlhost", "unknown option '%1'").arg(typed(args, parser.unknownOptionNames().first()));
        return false;
    }
    // The parser takes the argument after an option as its value whatever it is, so an option
    // can only be left without one at the end of the line.
    QString last = args.size() > 1 ? nameIn(args.last()) : QString();
    const Option* option = last.isEmpty() ? nullptr : findOption(options, last);
    if (option && !option->valueName.isEmpty() && !args.last().contains(u'='))
        why = translate("ctlhost", "%1 needs a value").arg(args.last());
    else
        why = parser.errorText();
    return false;
}

QString optionSyntax(const Option& option)
{
    QStringList names;
    for (const QString& name : option.names) names << dashed(name);
    QString syntax = names.join(QStringLiteral(", "));
    return option.valueName.isEmpty() ? syntax : syntax + u' ' + option.valueName;
}

QString optionUsage(const Option& option)
{
    QString name = dashed(option.names.last());
    return option.valueName.isEmpty() ? name : name + u' ' + option.valueName;
}

qsizetype columnWidth(const std::vector<HelpRow>& rows)
{
    qsizetype width = 0;
    for (const HelpRow& row : rows)
        if (row.left.size() <= kWidestLeft) width = std::max(width, row.left.size());
    return width;
}

void printRows(FILE* out, const std::vector<HelpRow>& rows, qsizetype width)
{
    const qsizetype indent = 2 + width + 2;
    const qsizetype room = std::max<qsizetype>(kLineWidth - indent, 30);
    for (const HelpRow& row : rows) {
        // The right column, broken between words to fit the line.
        QStringList lines{QString()};
        for (const QString& word : row.right.split(u' ', Qt::SkipEmptyParts)) {
            if (!lines.last().isEmpty() && lines.last().size() + 1 + word.size() > room) lines << QString();
            lines.last() += (lines.last().isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        if (row.left.size() > width) {
            std::fprintf(out, "  %s\n", row.left.toLocal8Bit().constData());
            std::fprintf(out, "%*s%s\n", static_cast<int>(indent), "", lines.takeFirst().toLocal8Bit().constData());
        } else {
            std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), row.left.toLocal8Bit().constData(),
                         lines.takeFirst().toLocal8Bit().constData());
        }
        for (const QString& line : lines)
            std::fprintf(out, "%*s%s\n", static_cast<int>(indent), "", line.toLocal8Bit().constData());
    }
}

}  // namespace ctlhost
