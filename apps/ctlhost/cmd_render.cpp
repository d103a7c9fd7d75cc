// ctlhost render FORM|PROGID --png FILE [--svg FILE] [--size WxH] [--time HH:MM:SS]
//                [--time-reference local|zones] [--pixel-ratio R]
//
// Opens a form document, or creates one control by its ProgID or class id (initialised,
// first-time properties, sized), off screen with Qt's offscreen platform, and writes what it
// shows as PNG and, when asked, SVG. --size is the outer size in twips (of the control, or
// of the form); --time fixes the clock the controls read; --time-reference decides which
// time they read as local from the system clock; --pixel-ratio paints the PNG at a
// device pixel ratio (2 for a high-density picture of the same size in logical pixels).

#include <QRegularExpression>
#include <cstdio>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/translation.h"
#include "apps/ctlhost/render_options.h"
#include "container/qt/render/render_job.h"

namespace ctlhost {
namespace {

int run(const Options& options, const QCommandLineParser& line);

const Command kRender{
    QStringLiteral("render"),
    QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "render a form or a control to PNG (and SVG) off screen")),
    {{QStringLiteral("FORM|PROGID"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "a form document, or the ProgID or class id of one control"))}},
    {pngOption(QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "the PNG file to write")), true),
     svgOption(QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "also write the picture as SVG to FILE"))),
     {{QStringLiteral("size")}, QStringLiteral("WxH"),
      QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "the outer size in twips, of the control or of the form"))},
     timeOption(),
     timeReferenceOption(),
     pixelRatioOption()},
    &run};

// "3060x2895" in twips, both sides above 0.
std::optional<QSizeF> parseSize(const QString& text)
{
    static const QRegularExpression pattern(u"^(\\d+(?:\\.\\d+)?)[xX](\\d+(?:\\.\\d+)?)$"_qs);
    QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    QSizeF size(match.captured(1).toDouble(), match.captured(2).toDouble());
    if (size.width() <= 0 || size.height() <= 0 || size.width() > 1e6 || size.height() > 1e6)
        return std::nullopt;
    return size;
}

int run(const Options& options, const QCommandLineParser& line)
{
    qthost::RenderJob job;
    QString why;
    if (!readRenderOptions(line, job, why)) return usageError(kRender, why);
    if (line.isSet(QStringLiteral("size"))) {
        QString value = line.value(QStringLiteral("size"));
        job.size = parseSize(value);
        if (!job.size)
            return usageError(kRender, translate("ctlhost", "--size '%1' is not WIDTHxHEIGHT in twips").arg(value));
    }
    const QStringList targets = line.positionalArguments();
    if (targets.isEmpty()) return usageError(kRender, translate("ctlhost", "no FORM or PROGID"));
    if (targets.size() > 1)
        return usageError(kRender, translate("ctlhost", "more than one FORM or PROGID ('%1')").arg(targets[1]));
    job.target = targets[0];
    if (qthost::isFormPath(job.target))
        if (int status = requireFormFile(kRender, job.target)) return status;
    return renderOffscreen(options, job, "render");
}

}  // namespace
}  // namespace ctlhost
