#include "container/headless/control_site.h"

#include <stdexcept>

#include "container/headless/host.h"
#include "runtime/description.h"

namespace headless {

using host::Status;

ControlSite::ControlSite(Host& host, std::string name, bool userMode)
    : host_(host),
      name_(std::move(name)),
      userMode_(userMode),
      surface_(host.textMetrics()),
      timeSource_(*host.sharedClock())
{
    surface_.setResizeHandler([this] {
        if (control_) reportHandler("UserControl_Resize", control_->onResize());
    });
}

ControlSite::~ControlSite() { close(); }

Status ControlSite::attach(rt::Ref<rt::Control> control)
{
    if (!control) return Status::Pointer;
    control_ = std::move(control);
    dispatch_ = rt::query<rt::Dispatch>(control_);
    if (!dispatch_) return Status::NoInterface;
    return control_->setSite(this);
}

void ControlSite::close()
{
    if (!control_) return;
    rt::Ref<rt::Control> control = std::move(control_);
    control->setSite(nullptr);
    // The tick handlers refer to this site: no tick may run once it is closed.
    for (auto& state : timerStates_) {
        state->enabled = false;
        state->onTick = nullptr;
    }
}

// --- the control's life ---------------------------------------------------------------------

namespace {
Status closedStatus() { return Status::Unexpected; }
}  // namespace

Status ControlSite::initNew() { return control_ ? control_->initNew() : closedStatus(); }
Status ControlSite::load(host::PropertyBag& bag) { return control_ ? control_->load(bag) : closedStatus(); }
Status ControlSite::save(host::PropertyBag& bag) { return control_ ? control_->save(bag) : closedStatus(); }

Saved ControlSite::save()
{
    Saved saved;
    saved.status = save(saved.bag);
    return saved;
}

Status ControlSite::resize(host::Single width, host::Single height)
{
    if (!control_) return closedStatus();
    surface_.setOuterSize(width, height);
    return control_->onResize();
}

Status ControlSite::click() { return control_ ? control_->onClick() : closedStatus(); }

// --- dispatch -------------------------------------------------------------------------------

bool ControlSite::memberTakesByRef(host::DispId id, rt::InvokeKind kind)
{
    const rt::ClassDescription* description = nullptr;
    if (!dispatch_ || host::failed(dispatch_->typeInfo(description)) || !description) return false;
    const rt::Member* member = description->findMember(id);
    if (!member) return false;
    if (kind == rt::InvokeKind::Get) return false;
    if (member->kind == rt::MemberKind::Property && kind == rt::InvokeKind::Method) return false;
    for (const rt::ParamInfo& param : member->parameters())
        if (param.byRef) return true;
    return false;
}

Result ControlSite::invoke(host::DispId id, rt::InvokeKind kind, std::vector<host::Variant> args)
{
    Result result;
    if (!dispatch_) {
        result.status = closedStatus();
        return result;
    }
    rt::Ref<rt::Dispatch> dispatch = dispatch_;  // the call may close this site's control
    result.byRef = memberTakesByRef(id, kind);
    result.status = dispatch->invoke(id, kind, args, kind == rt::InvokeKind::Put ? nullptr : &result.value);
    result.args = std::move(args);
    return result;
}

namespace {
Result unknownName()
{
    Result result;
    result.status = Status::UnknownName;
    return result;
}
}  // namespace

Result ControlSite::get(std::string_view name)
{
    host::DispId id = 0;
    if (!dispatch_) return invoke(0, rt::InvokeKind::Get);
    if (host::failed(dispatch_->idOfName(host::fromUtf8(name), id))) return unknownName();
    return invoke(id, rt::InvokeKind::Get);
}

Result ControlSite::put(std::string_view name, host::Variant value)
{
    host::DispId id = 0;
    if (!dispatch_) return invoke(0, rt::InvokeKind::Put);
    if (host::failed(dispatch_->idOfName(host::fromUtf8(name), id))) return unknownName();
    std::vector<host::Variant> args;
    args.push_back(std::move(value));
    return invoke(id, rt::InvokeKind::Put, std::move(args));
}

Result ControlSite::call(std::string_view name, std::vector<host::Variant> args)
{
    host::DispId id = 0;
    if (!dispatch_) return invoke(0, rt::InvokeKind::Method);
    if (host::failed(dispatch_->idOfName(host::fromUtf8(name), id))) return unknownName();
    return invoke(id, rt::InvokeKind::Method, std::move(args));
}

// --- what the control shows ------------------------------------------------------------------

namespace {
template <typename T>
const T& findNamed(const std::vector<std::pair<std::string, T>>& list, std::string_view name,
                   std::string_view kind, const std::string& control)
{
    for (const auto& [entry, object] : list)
        if (entry == name) return object;
    throw std::out_of_range("no " + std::string(kind) + " named '" + std::string(name) + "' in " + control);
}
}  // namespace

const Label& ControlSite::label(std::string_view name) const { return findNamed(labels_, name, "label", name_); }
const Line& ControlSite::line(std::string_view name) const { return findNamed(lines_, name, "line", name_); }
const Timer& ControlSite::timer(std::string_view name) const { return findNamed(timers_, name, "timer", name_); }

// --- host::Site -------------------------------------------------------------------------------

Status ControlSite::FormAmbient::userMode(bool& runMode) const
{
    if (host::failed(site_.userModeStatus_)) return site_.userModeStatus_;
    runMode = site_.userMode_;
    return Status::Ok;
}

host::FontRef ControlSite::FormAmbient::font() const
{
    return std::make_shared<host::Font>(site_.host_.font());
}

Status ControlSite::propertyChanged(host::StringView name)
{
    host_.journal()->add({.kind = LogEntry::Kind::PropertyChanged, .control = name_,
                          .name = host::toUtf8(name)});
    return Status::Ok;
}

Status ControlSite::raiseEvent(host::DispId, host::StringView name)
{
    std::string event = host::toUtf8(name);
    host_.journal()->add({.kind = LogEntry::Kind::Event, .control = name_, .name = event});
    if (eventHandler_) return eventHandler_(event);
    return Status::Ok;
}

Status ControlSite::doEvents() { return host_.doEvents(); }

Status ControlSite::createMenu(std::unique_ptr<host::Menu>& menu)
{
    menu = std::make_unique<Menu>(host_.menuScript(), host_.journal());
    return Status::Ok;
}

host::FontRef ControlSite::fontFor(const host::FontDesign& design) const
{
    if (design.name.empty()) return std::make_shared<host::Font>(host_.font());
    return host::Font::make(host::String(design.name), design.size, design.bold);
}

Status ControlSite::initSurface(const host::SurfaceDesign& design)
{
    for (host::Color color : {design.backColor, design.foreColor, design.fillColor})
        if (!host::isValidColor(color)) return Status::InvalidPropertyValue;
    surface_.applyDesign(design, fontFor(design.font));
    return Status::Ok;
}

Status ControlSite::createLabel(const host::LabelDesign& design, std::unique_ptr<host::Label>& label)
{
    if (!host::isValidColor(design.backColor) || !host::isValidColor(design.foreColor) ||
        (design.backStyle != 0 && design.backStyle != 1))
        return Status::InvalidPropertyValue;
    auto state = Label::fromDesign(design, fontFor(design.font));
    labels_.emplace_back(std::string(design.name), Label(state));
    label = std::make_unique<Label>(std::move(state));
    return Status::Ok;
}

Status ControlSite::createLine(const host::LineDesign& design, std::unique_ptr<host::Line>& line)
{
    if (!host::isValidColor(design.color)) return Status::InvalidPropertyValue;
    auto state = Line::fromDesign(design);
    lines_.emplace_back(std::string(design.name), Line(state));
    line = std::make_unique<Line>(std::move(state));
    return Status::Ok;
}

Status ControlSite::createTimer(const host::TimerDesign& design, std::function<Status()> onTick,
                                std::unique_ptr<host::Timer>& timer)
{
    if (design.interval < 0) return Status::InvalidPropertyValue;
    std::string timerName(design.name);
    auto tick = [this, timerName, onTick = std::move(onTick)] {
        return reportHandler(timerName, onTick());
    };
    auto state = Timer::fromDesign(design, std::move(tick), host_.sharedClock());
    timerStates_.push_back(state);
    timers_.emplace_back(timerName, Timer(state, false));
    timer = std::make_unique<Timer>(std::move(state), true);
    return Status::Ok;
}

Status ControlSite::reportHandler(std::string_view handler, Status status)
{
    if (host::failed(status))
        host_.journal()->add({.kind = LogEntry::Kind::HandlerFailed, .control = name_,
                              .name = std::string(handler), .status = status});
    return status;
}

}  // namespace headless
