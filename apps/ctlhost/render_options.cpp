#include "apps/ctlhost/render_options.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "container/qt/services/application.h"
#include "container/qt/services/time_services.h"
#include "runtime/loader.h"

namespace ctlhost {

bool readRenderOption(const std::vector<std::string>& args, std::size_t& i,
                      qthost::RenderJob& job, std::string& error)
{
    const std::string& arg = args[i];
    if (arg != "--png" && arg != "--svg" && arg != "--time" && arg != "--pixel-ratio") return false;
    if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return true;
    }
    const std::string& value = args[++i];
    if (arg == "--png") {
        job.png = QString::fromStdString(value);
    } else if (arg == "--svg") {
        job.svg = QString::fromStdString(value);
    } else if (arg == "--time") {
        std::optional<QDateTime> at = qthost::parseFixedTime(QString::fromStdString(value));
        if (!at) error = "--time '" + value + "' is not HH:MM:SS or YYYY-MM-DD HH:MM:SS";
        else job.time = std::make_shared<qthost::FixedTime>(*at);
    } else {
        bool ok = false;
        job.pixelRatio = QString::fromStdString(value).toDouble(&ok);
        if (!ok || job.pixelRatio < 0.5 || job.pixelRatio > 8)
            error = "--pixel-ratio '" + value + "' is not a number from 0.5 to 8";
    }
    return true;
}

int renderOffscreen(const Options& options, const qthost::RenderJob& job, const char* command)
{
    qthost::useOffscreenPlatform();
    int argc = 1;
    char name[] = "ctlhost";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QString error;
    bool done = false;
    {
        rt::Loader loader(registrySearchPath(options));
        done = qthost::render(job, loader, &error);
    }
    if (!done) {
        std::fprintf(stderr, "ctlhost %s: %s\n", command, error.toLocal8Bit().constData());
        return 1;
    }
    for (const QString& file : {job.png, job.svg})
        if (!file.isEmpty())
            std::printf("%s\n", QFileInfo(file).absoluteFilePath().toLocal8Bit().constData());
    return 0;
}

}  // namespace ctlhost
