#pragma once
// What `run` and `render` share: the options that describe a picture of a form, and
// rendering it off screen.

#include <QCommandLineParser>
#include <QString>
#include <memory>
#include <optional>

#include "apps/ctlhost/command.h"
#include "container/qt/render/render_job.h"

namespace ctlhost {

// --png FILE and --svg FILE, described as the command uses them; --time HH:MM:SS,
// --time-reference local|zones and --pixel-ratio R.
Option pngOption(const QString& description, bool required);
Option svgOption(const QString& description);
Option timeOption();
Option timeReferenceOption();
Option pixelRatioOption();

// Reads --time from line when it is there, as a clock that stands still. Returns false and
// sets why when its value is no time.
bool readFixedTime(const QCommandLineParser& line, std::shared_ptr<host::TimeSource>& time, QString& why);

// Reads --time-reference from line when it is there. Returns false and sets why when its
// value names no time reference.
bool readTimeReference(const QCommandLineParser& line, std::optional<qthost::TimeReference>& reference,
                       QString& why);

// Reads those of --png, --svg, --time, --time-reference and --pixel-ratio that line holds
// into job. Returns false and sets why when a value is bad.
bool readRenderOptions(const QCommandLineParser& line, qthost::RenderJob& job, QString& why);

// Renders job on Qt's offscreen platform, creating controls through the registry search
// path, and prints the absolute paths of the files written. Returns the exit status; a
// failure is reported on stderr as "ctlhost COMMAND: ...".
int renderOffscreen(const Options& options, const qthost::RenderJob& job, const char* command);

}  // namespace ctlhost
