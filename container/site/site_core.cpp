/*
 * Answers the requests and reports a control sends to its site. Surface set-up and each create
 * call first run the matching check and return its failure with the output untouched. Only then is
 * the design applied, or handed to a virtual maker that the derived host site supplies. Reports go
 * to a single listener held as a raw pointer, tested for null at each call.
 */
#include "container/site/site_core.h"

#include "container/display/label_model.h"
#include "container/display/line_model.h"
#include "container/display/timer_model.h"

namespace siting {

using host::Status;

SiteCore::SiteCore(const display::TextMetrics& metrics, FormAmbient ambient)
    : surface_(metrics), ambient_(std::move(ambient))
{
}

Status SiteCore::propertyChanged(host::StringView name)
{
    if (listener_) listener_->onPropertyChanged(host::toUtf8(name));
    return Status::Ok;
}

Status SiteCore::raiseEvent(host::DispId id, host::StringView name)
{
    return listener_ ? listener_->onEvent(id, host::toUtf8(name)) : Status::Ok;
}

host::FontRef SiteCore::fontFor(const host::FontDesign& design) const
{
    // An empty name drops the design's size and bold as well, because the ambient font replaces
    // the whole font.
    if (design.name.empty()) return ambient_.font();
    return host::Font::make(host::String(design.name), design.size, design.bold);
}

Status SiteCore::initSurface(const host::SurfaceDesign& design)
{
    // Checked before applyDesign, so a refused design leaves the surface's earlier settings in
    // place.
    if (Status status = display::RecordingSurface::check(design); host::failed(status)) return status;
    surface_.applyDesign(design, fontFor(design.font));
    return Status::Ok;
}

Status SiteCore::createLabel(const host::LabelDesign& design, std::unique_ptr<host::Label>& label)
{
    if (Status status = display::LabelModel::check(design); host::failed(status)) return status;
    label = makeLabel(design, fontFor(design.font));
    return Status::Ok;
}

Status SiteCore::createLine(const host::LineDesign& design, std::unique_ptr<host::Line>& line)
{
    if (Status status = display::LineModel::check(design); host::failed(status)) return status;
    line = makeLine(design);
    return Status::Ok;
}

Status SiteCore::createTimer(const host::TimerDesign& design, std::function<Status()> onTick,
                             std::unique_ptr<host::Timer>& timer)
{
    if (Status status = display::TimerModel::check(design); host::failed(status)) return status;
    timer = makeTimer(design, std::move(onTick));
    return Status::Ok;
}

}  // namespace siting
