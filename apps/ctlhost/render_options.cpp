/*
 * Defines the command-line options that describe a picture, turns their parsed values into a
 * render job, and runs that job without a display. The readers treat a missing option as success
 * and leave its target untouched, so whatever the caller put there stays in force. A bad value
 * makes them return false with a translated reason, which the caller has to report. Rendering
 * comes last and sets up its own application object and control loader.
 */
#include "apps/ctlhost/render_options.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "apps/ctlhost/translation.h"
#include "container/qt/services/application.h"
#include "container/qt/services/time_services.h"
#include "runtime/loader.h"

namespace ctlhost {

Option pngOption(const QString& description, bool required)
{
    return {{QStringLiteral("png")}, QStringLiteral("FILE"), description, required};
}

Option svgOption(const QString& description) { return {{QStringLiteral("svg")}, QStringLiteral("FILE"), description}; }

Option timeOption()
{
    return {{QStringLiteral("time")}, QStringLiteral("HH:MM:SS"),
            QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "fix the controls' time: HH:MM:SS or YYYY-MM-DD HH:MM:SS"))};
}

Option timeReferenceOption()
{
    return {{QStringLiteral("time-reference")}, QStringLiteral("local|zones"),
            QStringLiteral(QT_TRANSLATE_NOOP("ctlhost",
                                             "the time the controls read as local: the computer's (local) or "
                                             "UTC + 1 hour, so that every zone shows its own time (zones); "
                                             "default: the form's"))};
}

bool readFixedTime(const QCommandLineParser& line, std::shared_ptr<host::TimeSource>& time, QString& why)
{
    if (!line.isSet(QStringLiteral("time"))) return true;
    const QString value = line.value(QStringLiteral("time"));
    std::optional<QDateTime> at = qthost::parseFixedTime(value);
    if (!at) {
        why = translate("ctlhost", "--time '%1' is not HH:MM:SS or YYYY-MM-DD HH:MM:SS").arg(value);
        return false;
    }
    // Replaces the caller's clock only once the value has parsed, so a bad --time leaves the old
    // one in place.
    time = std::make_shared<qthost::FixedTime>(*at);
    return true;
}

bool readTimeReference(const QCommandLineParser& line, std::optional<qthost::TimeReference>& reference,
                       QString& why)
{
    if (!line.isSet(QStringLiteral("time-reference"))) return true;
    const QString value = line.value(QStringLiteral("time-reference"));
    // Assigned before the check: unlike readFixedTime(), an unknown name leaves reference empty,
    // not at its former value.
    reference = doc::timeReferenceNamed(value.toStdString());
    if (!reference) why = translate("ctlhost", "--time-reference '%1' is not local or zones").arg(value);
    return reference.has_value();
}

Option pixelRatioOption()
{
    return {{QStringLiteral("pixel-ratio")}, QStringLiteral("R"),
            QStringLiteral(QT_TRANSLATE_NOOP("ctlhost", "the PNG's device pixel ratio, 0.5 to 8 (2: high density)"))};
}

// Stops at the first bad value, with the options read before it already stored in job, so a job is
// not to be used after false.
bool readRenderOptions(const QCommandLineParser& line, qthost::RenderJob& job, QString& why)
{
    if (line.isSet(QStringLiteral("png"))) job.png = line.value(QStringLiteral("png"));
    if (line.isSet(QStringLiteral("svg"))) job.svg = line.value(QStringLiteral("svg"));
    if (!readFixedTime(line, job.time, why)) return false;
    if (!readTimeReference(line, job.timeReference, why)) return false;
    if (line.isSet(QStringLiteral("pixel-ratio"))) {
        QString value = line.value(QStringLiteral("pixel-ratio"));
        bool ok = false;
        job.pixelRatio = value.toDouble(&ok);
        // Both ends of the range are accepted: 0.5 and 8 pass, 0.4 and 8.1 do not. Text that is no
        // number clears ok.
        if (!ok || job.pixelRatio < 0.5 || job.pixelRatio > 8) {
            why = translate("ctlhost", "--pixel-ratio '%1' is not a number from 0.5 to 8").arg(value);
            return false;
        }
    }
    return true;
}

int renderOffscreen(const Options& options, const qthost::RenderJob& job, const char* command)
{
    // Has to come before the QApplication below, because Qt chooses its platform plugin while that
    // object is constructed.
    qthost::useOffscreenPlatform();
    // QApplication keeps references to argc and argv, so these locals are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "ctlhost";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QString error;
    bool done = false;
    {
        // The inner block destroys the loader while the application object still exists and before
        // any result is reported; done and error are declared outside it to survive.
        rt::Loader loader(registrySearchPath(options));
        done = qthost::render(job, loader, &error);
    }
    if (!done) {
        std::fprintf(stderr, "ctlhost %s: %s\n", command, error.toLocal8Bit().constData());
        return 1;
    }
    // An empty path means that format was not requested. The PNG's path is printed before the
    // SVG's.
    for (const QString& file : {job.png, job.svg})
        if (!file.isEmpty())
            std::printf("%s\n", QFileInfo(file).absoluteFilePath().toLocal8Bit().constData());
    return 0;
}

}  // namespace ctlhost
