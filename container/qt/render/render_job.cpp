#include "container/qt/render/render_job.h"

#include <QFileInfo>

#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/render/render.h"
#include "container/qt/widgets/sample_form.h"

namespace qthost {

bool isFormPath(const QString& target)
{
    return QFileInfo(target).isFile() || target.contains(u'/') || target.endsWith(u".json");
}

namespace {

// The form or control as PNG and SVG. A side under one pixel leaves no picture to paint: that
// is said as such, in twips as the size was given.
template <typename Shown>
bool writeOutputs(Shown& widget, const std::string& svgText, const RenderJob& job, QString* error)
{
    if (!job.png.isEmpty() && widget.size().isEmpty()) {
        const QSizeF twips = job.size.value_or(widget.sizeInTwips());
        if (error)
            *error = QStringLiteral("%1: a picture of %2 x %3 twips is less than a pixel (%4 twips) on a side")
                         .arg(job.png)
                         .arg(twips.width())
                         .arg(twips.height())
                         .arg(widget.twipsPerPixel());
        return false;
    }
    if (!job.png.isEmpty() && !writePng(renderImage(widget, job.pixelRatio), job.png, error)) return false;
    if (!job.svg.isEmpty() && !writeText(svgText, job.svg, error)) return false;
    return true;
}

bool renderForm(const RenderJob& job, rt::Loader& loader, QString* error)
{
    FormWidget form;
    form.setTimeSource(job.time);
    if (job.timeReference) form.setTimeReference(*job.timeReference);
    if (job.target.isEmpty()) {
        if (!buildSampleForm(form, loader, false, error)) return false;
        turnSampleCompass(form);
    } else if (!form.loadFile(loader, job.target, error, job.timeReference)) {
        return false;
    }
    if (job.size) form.resizeInTwips(*job.size);
    return writeOutputs(form, formSvg(form), job, error);
}

bool renderControl(const RenderJob& job, rt::Loader& loader, QString* error)
{
    ControlWidget control;
    control.setTimeSource(job.time);
    if (job.timeReference) control.setTimeReference(*job.timeReference);
    if (!control.create(loader, job.target, error)) return false;
    if (job.size) control.resizeInTwips(*job.size);
    return writeOutputs(control, controlSvg(control), job, error);
}

}  // namespace

bool render(const RenderJob& job, rt::Loader& loader, QString* error)
{
    if (job.target.isEmpty() || isFormPath(job.target)) return renderForm(job, loader, error);
    return renderControl(job, loader, error);
}

}  // namespace qthost
