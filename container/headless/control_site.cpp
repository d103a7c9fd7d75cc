/*
 * Joins one control to the host: it answers what the control asks of its site and lets a test
 * drive the control. Lifecycle calls go straight to control_, while property and method access
 * goes through byName and invoke to dispatch_. As the control is sited, the make functions hand it
 * labels, lines and timers and keep plain pointers to them for lookup, which close must drop
 * before the control lets go of them. Change notices, events and failed handlers go the other way,
 * into the host's journal. attach has to come first, and once close has run the lifecycle calls
 * answer Unexpected.
 */
#include "container/headless/control_site.h"

#include <stdexcept>

#include "container/headless/host.h"
#include "runtime/client.h"

namespace headless {

using host::Status;

ControlSite::ControlSite(Host& host, std::string name, bool userMode)
    : siting::SiteCore(host.textMetrics(), siting::FormAmbient(userMode, host.font())),
      host_(host),
      name_(std::move(name)),
      timeSource_(*host.sharedClock())
{
    setListener(this);
    // The surface can change size while no control is attached, before attach or after close,
    // hence the test of control_. Nobody receives a status here, so a failure is only seen through
    // the log entry reportHandler makes.
    surface().setResizeHandler([this] {
        if (control_) reportHandler("UserControl_Resize", control_->onResize());
    });
}

ControlSite::~ControlSite() { close(); }

Status ControlSite::attach(rt::Ref<rt::Control> control)
{
    // On failure control_ may already be set, as with NoInterface. Host::add then calls remove,
    // whose close releases it. setSite comes last because the control can call back into this site
    // while it is being sited.
    if (!control) return Status::Pointer;
    control_ = std::move(control);
    dispatch_ = rt::query<rt::Dispatch>(control_);
    if (!dispatch_) return Status::NoInterface;
    return control_->setSite(this);
}

void ControlSite::close()
{
    if (!control_) return;
    // Emptying control_ first makes a nested or second close, such as the destructor's after
    // Host::remove, return at once. The local reference keeps the control alive until
    // setSite(nullptr) has returned.
    rt::Ref<rt::Control> control = std::move(control_);
    // The constituents may go with the control in setSite(nullptr): forget them first. The
    // tick handlers refer to this site: no tick may run once it is closed.
    labels_.clear();
    lines_.clear();
    timers_.clear();
    // A tick that Host::advance has already queued shares the schedule, so clearing the list alone
    // would not stop it. The queued message tests these two fields when it runs.
    for (auto& schedule : timerSchedules_) {
        schedule->enabled = false;
        schedule->onTick = nullptr;
    }
    timerSchedules_.clear();
    control->setSite(nullptr);
}

// --- the control's life ---------------------------------------------------------------------

namespace {
// The answer whenever control_ is empty, before attach as well as after close.
Status closedStatus() { return Status::Unexpected; }
}  // namespace

Status ControlSite::initNew() { return control_ ? control_->initNew() : closedStatus(); }
Status ControlSite::load(host::PropertyBag& bag) { return control_ ? control_->load(bag) : closedStatus(); }
Status ControlSite::save(host::PropertyBag& bag) { return control_ ? control_->save(bag) : closedStatus(); }

Saved ControlSite::save()
{
    // The bag comes back even when saving fails and may then be partly filled, so look at status
    // before using it.
    Saved saved;
    saved.status = save(saved.bag);
    return saved;
}

Status ControlSite::resize(host::Single width, host::Single height)
{
    if (!control_) return closedStatus();
    surface().setOuterSize(width, height);
    return control_->onResize();
}

Status ControlSite::click() { return control_ ? control_->onClick() : closedStatus(); }

Status ControlSite::clickAt(double x, double y)
{
    // The order of the labels does not matter: whichever one takes the point, the click ends here
    // and onClick does not run.
    for (const auto& [name, label] : labels_)
        if (label->takesClickAt(x, y)) return control_ ? Status::Ok : closedStatus();
    return click();
}

// --- dispatch -------------------------------------------------------------------------------

Result ControlSite::invoke(host::DispId id, rt::InvokeKind kind, std::vector<host::Variant> args)
{
    Result result;
    if (!dispatch_) {
        result.status = closedStatus();
        return result;
    }
    rt::Ref<rt::Dispatch> dispatch = dispatch_;  // the call may close this site's control
    // An id without a member leaves byRef false, but the call is still made, so the status is the
    // control's own answer.
    const rt::Member* member = rt::findMember(*dispatch, id);
    result.byRef = member && rt::writesBack(*member, kind);
    bool put = kind == rt::InvokeKind::Put || kind == rt::InvokeKind::PutRef;
    // A put passes no place for a result, so value stays empty. The control works on args itself,
    // and moving it into the result afterwards shows the caller what by-ref arguments were changed
    // to.
    result.status = dispatch->invoke(id, kind, args, put ? nullptr : &result.value);
    result.args = std::move(args);
    return result;
}

Result ControlSite::byName(std::string_view name, rt::InvokeKind kind, std::vector<host::Variant> args)
{
    // Borrows invoke's answer for a site without a dispatch interface; the id 0 is not looked at
    // there.
    if (!dispatch_) return invoke(0, kind);
    rt::Target target;
    if (Status status = rt::resolve(*dispatch_, host::fromUtf8(name), kind, args, target); host::failed(status))
        return {.status = status};
    // Uses the kind that resolve settled on, not the one asked for: a Put of an object may have
    // become a PutRef. When resolve fails, the result carries only the status and no args.
    return invoke(target.id, target.kind, std::move(args));
}

Result ControlSite::get(std::string_view name) { return byName(name, rt::InvokeKind::Get, {}); }

Result ControlSite::put(std::string_view name, host::Variant value)
{
    std::vector<host::Variant> args;
    args.push_back(std::move(value));
    return byName(name, rt::InvokeKind::Put, std::move(args));
}

Result ControlSite::call(std::string_view name, std::vector<host::Variant> args)
{
    return byName(name, rt::InvokeKind::Method, std::move(args));
}

// --- what the control shows ------------------------------------------------------------------

namespace {
template <typename T>
const T& findNamed(const std::vector<std::pair<std::string, const T*>>& list, std::string_view name,
                   std::string_view kind, const std::string& control)
{
    // Unlike control names in the host, these must match in case. If two entries share a name, the
    // first one made is returned.
    for (const auto& [entry, object] : list)
        if (entry == name) return *object;
    throw std::out_of_range("no " + std::string(kind) + " named '" + std::string(name) + "' in " + control);
}
}  // namespace

const Label& ControlSite::label(std::string_view name) const { return findNamed(labels_, name, "label", name_); }
const Line& ControlSite::line(std::string_view name) const { return findNamed(lines_, name, "line", name_); }
const Timer& ControlSite::timer(std::string_view name) const { return findNamed(timers_, name, "timer", name_); }

// --- host::Site -------------------------------------------------------------------------------

void ControlSite::onPropertyChanged(std::string_view property)
{
    host_.journal()->add({.kind = LogEntry::Kind::PropertyChanged, .control = name_,
                          .name = std::string(property)});
}

Status ControlSite::onEvent(host::DispId, std::string_view event)
{
    host_.journal()->add({.kind = LogEntry::Kind::Event, .control = name_, .name = std::string(event)});
    if (eventHandler_) return eventHandler_(event);
    return Status::Ok;
}

Status ControlSite::doEvents() { return host_.doEvents(); }

Status ControlSite::createMenu(std::unique_ptr<host::Menu>& menu)
{
    // Menus of all controls take their choices from the host's one script, in the order the popups
    // open. Sharing the script and the journal lets a menu outlive the host.
    menu = std::make_unique<Menu>(host_.menuScript(), host_.journal());
    return Status::Ok;
}

std::unique_ptr<host::Label> ControlSite::makeLabel(const host::LabelDesign& design, host::FontRef font)
{
    auto label = std::make_unique<Label>(design, std::move(font));
    // Ownership goes to the caller with the return; the listed pointer still names the same object
    // and is valid until the control drops it.
    labels_.emplace_back(label->name(), label.get());
    return label;
}

std::unique_ptr<host::Line> ControlSite::makeLine(const host::LineDesign& design)
{
    auto line = std::make_unique<Line>(design);
    lines_.emplace_back(line->name(), line.get());
    return line;
}

std::unique_ptr<host::Timer> ControlSite::makeTimer(const host::TimerDesign& design,
                                                    std::function<Status()> onTick)
{
    std::string timerName(design.name);
    // The wrapper logs a failing tick under the timer's name. It refers to this site, which is why
    // close clears onTick in each schedule.
    auto tick = [this, timerName, onTick = std::move(onTick)] { return reportHandler(timerName, onTick()); };
    auto timer = std::make_unique<Timer>(design, std::move(tick), host_.sharedClock());
    timerSchedules_.push_back(timer->schedule());
    timers_.emplace_back(timerName, timer.get());
    return timer;
}

Status ControlSite::reportHandler(std::string_view handler, Status status)
{
    if (host::failed(status))
        host_.journal()->add({.kind = LogEntry::Kind::HandlerFailed, .control = name_,
                              .name = std::string(handler), .status = status});
    return status;
}

}  // namespace headless
