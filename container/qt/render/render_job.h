#pragma once
// What `ctlhost render` and `ctlhost run` without a display do: open a form document, a
// class by ProgID or the sample form off screen, after the controls' own start-up, and
// write it as PNG and SVG.

#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "container/qt/services/time_services.h"
#include "host/site.h"
#include "runtime/loader.h"

namespace qthost {

struct RenderJob {
    // A form document's path, a ProgID or class id, or empty for the sample form.
    QString target;
    QString png;  // written when not empty
    QString svg;  // written when not empty
    // Outer size in twips: of the control for a class, of the form for a form; none keeps
    // the design size (the document's for a form).
    std::optional<QSizeF> size;
    std::shared_ptr<host::TimeSource> time;  // null: the system clock
    // Which time the controls read from the system clock; none: the form's own (a new
    // form's zones, a document's field), or local time for a control on its own.
    std::optional<TimeReference> timeReference;
    qreal pixelRatio = 1;                    // device pixels per logical pixel in the PNG
};

// Whether target names a form document rather than a class: an existing file, or text that
// looks like a path.
bool isFormPath(const QString& target);

// Runs the job in the current QApplication. False with error naming the target or the file
// on the first failure.
bool render(const RenderJob& job, rt::Loader& loader, QString* error);

}  // namespace qthost
