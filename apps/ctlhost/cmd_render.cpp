// ctlhost render FORM|PROGID --png FILE [--svg FILE] [--size WxH] [--time HH:MM:SS]
//                [--pixel-ratio R]
//
// Opens a form document, or creates one control by its ProgID or class id (initialised,
// first-time properties, sized), off screen with Qt's offscreen platform, and writes what it
// shows as PNG and, when asked, SVG. --size is the outer size in twips (of the control, or
// of the form); --time fixes the clock the controls read; --pixel-ratio paints the PNG at a
// device pixel ratio (2 for a high-density picture of the same size in logical pixels).

#include <QRegularExpression>
#include <cstdio>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/render_options.h"
#include "container/qt/render/render_job.h"

namespace ctlhost {
namespace {

constexpr const char* kUsage =
    "render FORM|PROGID --png FILE [--svg FILE] [--size WxH] [--time HH:MM:SS] [--pixel-ratio R]";

int usageError(const std::string& why)
{
    std::fprintf(stderr, "ctlhost render: %s\nusage: ctlhost [--registry FILE] %s\n", why.c_str(), kUsage);
    return 2;
}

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

int run(const Options& options, const std::vector<std::string>& args)
{
    qthost::RenderJob job;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        if (readRenderOption(args, i, job, error)) {
            if (!error.empty()) return usageError(error);
        } else if (arg == "--size") {
            if (i + 1 >= args.size()) return usageError(arg + " needs a value");
            job.size = parseSize(QString::fromStdString(args[++i]));
            if (!job.size) return usageError("--size '" + args[i] + "' is not WIDTHxHEIGHT in twips");
        } else if (arg.rfind("--", 0) == 0) {
            return usageError("unknown option '" + arg + "'");
        } else if (job.target.isEmpty()) {
            job.target = QString::fromStdString(arg);
        } else {
            return usageError("more than one FORM or PROGID ('" + arg + "')");
        }
    }
    if (job.target.isEmpty()) return usageError("no FORM or PROGID");
    if (job.png.isEmpty()) return usageError("no --png FILE");
    return renderOffscreen(options, job, "render");
}

const Command kRender{"render", kUsage, "render a form or a control to PNG (and SVG) off screen", &run};

}  // namespace
}  // namespace ctlhost
