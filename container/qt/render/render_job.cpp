/*
 * Renders one target off screen to PNG, SVG or both. render() picks the form or the control path;
 * each sets the time, loads or creates its widget, applies the job's size and hands the widget and
 * its SVG text to writeOutputs(). That function checks the picture's size before painting and
 * writes the PNG before the SVG. The first failure ends the job, with its cause in error.
 */
#include "container/qt/render/render_job.h"

#include <QFileInfo>
#include <cstdint>

#include "container/document/limits.h"

#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/render/render.h"
#include "container/qt/widgets/sample_form.h"

namespace qthost {

bool isFormPath(const QString& target)
{
    // An existing file counts whatever its name. A missing "clock.json" counts too, so its error
    // comes from loading a form and not from looking up a class; "Delvaro.Clock" is a class unless
    // a file of that name exists.
    return QFileInfo(target).isFile() || target.contains(u'/') || target.endsWith(u".json");
}

namespace {

// The budget of one render: the PNG's pixels at its pixel ratio, before any is painted.
bool withinRenderBudget(const QWidget& widget, const RenderJob& job, const QString& what, QString* error)
{
    const QSize pixels = widget.size() * job.pixelRatio;
    // Widened to 64 bits before multiplying, as 70000 by 70000 pixels would overflow 32. A widget
    // of 300 by 200 at ratio 2 counts as 600 by 400, or 240000 pixels.
    if (std::uint64_t(pixels.width()) * std::uint64_t(pixels.height()) <= doc::limits::kRenderPixels) return true;
    if (error)
        *error = QStringLiteral("%1: %2 would be %3x%4 pixels at pixel ratio %5, more than the limit of %6 pixels of one render")
                     .arg(job.png, what)
                     .arg(pixels.width())
                     .arg(pixels.height())
                     .arg(job.pixelRatio)
                     .arg(doc::limits::kRenderPixels);
    return false;
}

// The form or control as PNG and SVG. A side under one pixel leaves no picture to paint: that
// is said as such, in twips as the size was given.
template <typename Shown>
bool writeOutputs(Shown& widget, const std::string& svgText, const RenderJob& job, QString* error)
{
    // Asked only for a PNG: an SVG is in twips and needs no whole pixel.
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
    const QString what = job.target.isEmpty() ? QStringLiteral("the sample form")
                         : isFormPath(job.target) ? QStringLiteral("the form '%1'").arg(job.target)
                                                  : QStringLiteral("control %1").arg(job.target);
    // Must come before renderImage(), which allocates the full picture.
    if (!job.png.isEmpty() && !withinRenderBudget(widget, job, what, error)) return false;
    if (!job.png.isEmpty() && !writePng(renderImage(widget, job.pixelRatio), job.png, error)) return false;
    // When this fails, a PNG written just before stays on disk.
    if (!job.svg.isEmpty() && !writeText(svgText, job.svg, error)) return false;
    return true;
}

bool renderForm(const RenderJob& job, rt::Loader& loader, QString* error)
{
    FormWidget form;
    form.setTimeSource(job.time);
    // Passed to loadFile() below as well, since a document has a field of its own for the time
    // reference.
    if (job.timeReference) form.setTimeReference(*job.timeReference);
    if (job.target.isEmpty()) {
        if (!buildSampleForm(form, loader, false, error)) return false;
    } else if (!form.loadFile(loader, job.target, error, job.timeReference)) {
        return false;
    }
    // What the form shows once open: its code has run Form_Load.
    form.startCode(loader, job.target.isEmpty() ? QStringLiteral("sample") : job.target,
                   FormWidget::CodeStart::LoadNow);
    // Comes after loading and Form_Load, so the job's size has the last word, and before
    // formSvg(), so that PNG and SVG show the same size.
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
    // The empty target needs its own test: isFormPath() is false for it, and it would otherwise be
    // created as a class.
    if (job.target.isEmpty() || isFormPath(job.target)) return renderForm(job, loader, error);
    return renderControl(job, loader, error);
}

}  // namespace qthost
