// One control instance: the generic Dispatch and Control interfaces built from the class's
// description, and the guarded Context its code sees.

#include "runtime/instance.h"

#include <stdexcept>
#include <string>

#include "runtime/dead_site.h"
#include "runtime/module_counts.h"

namespace rt {

using host::Status;

// The new instance already carries one reference, which belongs to whoever created it.
Instance::Instance(const ModuleDescription& module, const ClassDescription& cls)
    : module_(module), class_(cls)
{
    moduleCounts(module_).instanceCreated();
}

Instance::~Instance()
{
    // The class's destroy handler runs while the module still counts this instance. After an
    // earlier close this finds nothing left to do.
    destroyObject();
    moduleCounts(module_).instanceDestroyed();
}

// --- Unknown ----------------------------------------------------------------------------

Status Instance::queryInterface(const Guid& iid, void** out)
{
    if (!out) return Status::Pointer;
    *out = nullptr;
    // Dispatch and Control each contain their own Unknown, so the cast decides which pointer the
    // caller gets. The Unknown id is answered with the Dispatch side each time, which lets clients
    // compare those pointers to tell whether two interfaces belong to one object.
    if (iid == Dispatch::iid || iid == kUnknownIid || iid == class_.defaultInterface.iid)
        *out = static_cast<Dispatch*>(this);
    else if (iid == Control::iid)
        *out = static_cast<Control*>(this);
    else
        return Status::NoInterface;
    addRef();
    return Status::Ok;
}

std::uint32_t Instance::addRef() { return ++refs_; }

std::uint32_t Instance::release()
{
    // The count is copied out because refs_ no longer exists once the instance has deleted itself.
    std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

// --- Dispatch ---------------------------------------------------------------------------

Status Instance::idOfName(host::StringView name, host::DispId& id)
{
    const Member* member = class_.findMember(name);
    if (!member) return Status::UnknownName;
    id = member->id;
    return Status::Ok;
}

Status Instance::invoke(host::DispId id, InvokeKind kind, std::span<host::Variant> args,
                        host::Variant* result)
{
    // Taken before the state check, so that a member which releases the caller's last reference or
    // closes the control still returns into a living instance.
    Call call(*this);
    // object_ is null until setSite has created the object, and again after it is destroyed;
    // closed_ covers the time between closing and destroying.
    if (!object_ || closed_) return Status::Unexpected;
    const Member* member = class_.findMember(id);
    if (!member) return Status::MemberNotFound;
    // Clients that do not know whether a name is a property or a method ask for either.
    if (kind == kGetOrCall) kind = member->kind == MemberKind::Method ? InvokeKind::Method : InvokeKind::Get;

    // A kind that is none of the four cases, such as Get and Put combined, drops out of the switch
    // to InvalidArgument.
    switch (kind) {
    case InvokeKind::Get:
        if (member->kind != MemberKind::Property || !member->get) return Status::MemberNotFound;
        if (!args.empty()) return Status::BadParamCount;
        return readInto(*member, result);
    case InvokeKind::Put:
    case InvokeKind::PutRef:
        if (member->kind != MemberKind::Property || !member->put) return Status::MemberNotFound;
        // PutRef is limited to object properties, while a plain Put is accepted for those too and
        // goes to the same setter.
        if (kind == InvokeKind::PutRef && !member->isObjectProperty()) return Status::MemberNotFound;
        if (args.size() != 1) return Status::BadParamCount;
        return member->put(object_, args[0]);
    case InvokeKind::Method:
        if (member->kind != MemberKind::Method) {
            // A property read written as a call, as automation clients allow.
            if (!args.empty() || !member->get) return Status::MemberNotFound;
            return readInto(*member, result);
        }
        // The count must match exactly; a caller cannot leave out trailing arguments.
        if (args.size() != member->paramCount) return Status::BadParamCount;
        return callInto(*member, args, result);
    }
    return Status::InvalidArgument;
}

Status Instance::readInto(const Member& member, host::Variant* result)
{
    // The getter writes to a local, so a failing one that has already stored something leaves the
    // caller's result alone. A null result just drops the value.
    host::Variant value;
    Status status = member.get(object_, value);
    if (host::succeeded(status) && result) *result = std::move(value);
    return status;
}

Status Instance::callInto(const Member& member, std::span<host::Variant> args,
                          host::Variant* result)
{
    // Works as readInto does, and also gives the member a valid place for its result when the
    // caller passed null.
    host::Variant value;
    Status status = member.call(object_, args, &value);
    if (host::succeeded(status) && result) *result = std::move(value);
    return status;
}

Status Instance::typeInfo(const ClassDescription*& description)
{
    // Needs neither a site nor an object, so it answers before siting and after closing as well.
    description = &class_;
    return Status::Ok;
}

// --- Control ----------------------------------------------------------------------------

Status Instance::setSite(host::Site* site)
{
    if (!site) {
        close();
        return Status::Ok;
    }
    // An instance takes one site in its life: a second site, or one offered after closing, is
    // refused.
    if (site_ || closed_) return Status::Unexpected;
    Call call(*this);
    site_ = site;
    surface_ = &site->surface();  // asked for at nearly every step of a drawing
    // The labels, lines and timers must exist before the object does, because create receives this
    // instance as its Context and may look them up by name.
    Status status = buildDesign();
    if (host::failed(status)) return status;
    // Exceptions from creating the object become statuses here, since none may cross the
    // interface.
    try {
        // object_ stays null until create returns, so a timer tick or resize arriving meanwhile
        // gets Unexpected instead of reaching a half-built object.
        object_ = class_.handlers.create(*this);
    } catch (const host::Failure& failure) {
        return failure.status();
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    } catch (...) {
        return Status::Fail;
    }
    // If the control was closed during create, this returns Unexpected and the end of the guard
    // above destroys the new object.
    return runHandler(class_.handlers.initialize);
}

// Stops at the first failure; what was made until then stays in the lists until destroyObject
// clears them.
Status Instance::buildDesign()
{
    const Design& design = class_.design;
    Status status = site_->initSurface(design.surface);
    if (host::failed(status)) return status;
    for (const host::LabelDesign& label : design.labels) {
        std::unique_ptr<host::Label> made;
        status = site_->createLabel(label, made);
        if (host::failed(status)) return status;
        // The list keeps a view of the name, not a copy, so the class description has to outlive
        // the instance.
        labels_.emplace_back(label.name, std::move(made));
    }
    for (const host::LineDesign& line : design.lines) {
        std::unique_ptr<host::Line> made;
        status = site_->createLine(line, made);
        if (host::failed(status)) return status;
        lines_.emplace_back(line.name, std::move(made));
    }
    for (const TimerBinding& timer : design.timers) {
        std::unique_ptr<host::Timer> made;
        auto tick = timer.tick;
        // The callback holds a bare this and adds no reference; it depends on the timer being
        // owned by this instance. Going through runHandler gives a tick the same guard and state
        // checks as a call from the container.
        status = site_->createTimer(timer.design, [this, tick] { return runHandler(tick); }, made);
        if (host::failed(status)) return status;
        timers_.emplace_back(timer.design.name, std::move(made));
    }
    return Status::Ok;
}

Status Instance::initNew() { return runHandler(class_.handlers.initProperties); }

Status Instance::load(host::PropertyBag& bag)
{
    Call call(*this);
    if (!object_ || closed_) return Status::Unexpected;
    // A class without this handler has nothing to read, which counts as success.
    if (!class_.handlers.readProperties) return Status::Ok;
    return class_.handlers.readProperties(object_, bag);
}

Status Instance::save(host::PropertyBag& bag)
{
    Call call(*this);
    if (!object_ || closed_) return Status::Unexpected;
    if (!class_.handlers.writeProperties) return Status::Ok;
    return class_.handlers.writeProperties(object_, bag);
}

Status Instance::onResize() { return runHandler(class_.handlers.resize); }
Status Instance::onClick() { return runHandler(class_.handlers.click); }

Status Instance::onAmbientChanged(host::StringView name)
{
    Call call(*this);
    if (!object_ || closed_) return Status::Unexpected;
    if (!class_.handlers.ambientChanged) return Status::Ok;
    return class_.handlers.ambientChanged(object_, name);
}

Status Instance::runHandler(host::Status (*handler)(void*))
{
    // The state check comes before the test for a handler, so a closed control reports Unexpected
    // even for an event its class does not handle.
    Call call(*this);
    if (!object_ || closed_) return Status::Unexpected;
    if (!handler) return Status::Ok;
    return handler(object_);
}

void Instance::close()
{
    if (closed_) return;
    // Set before the timers are touched, so a call that arrives while they are being stopped is
    // already refused.
    closed_ = true;
    // From here the Context functions answer from the dead site, so code still running on the
    // stack keeps valid references to ask for.
    site_ = nullptr;
    surface_ = nullptr;
    // Timers stop now; the rest goes with the object once no call of it is running.
    for (auto& [name, timer] : timers_) timer->setEnabled(false);
    if (depth_ == 0) destroyObject();
}

void Instance::destroyObject()
{
    if (object_) {
        // object_ is cleared before the handler runs, so entering this function again cannot
        // destroy the object twice. The constituents go afterwards, which leaves them available to
        // the handler.
        void* object = object_;
        object_ = nullptr;
        class_.handlers.destroy(object);
    }
    timers_.clear();
    lines_.clear();
    labels_.clear();
}

Instance::Call::Call(Instance& instance) : instance_(instance)
{
    // The reference comes first and is given back last, so the depth counter is never touched on a
    // deleted instance.
    instance_.addRef();
    ++instance_.depth_;
}

Instance::Call::~Call()
{
    // Suppose invoke runs a method that yields in doEvents and the container passes a null site
    // there. close() sees depth 1 and leaves the object; when the method returns, the depth falls
    // to 0 here and the object is destroyed. The release must follow, as it may delete the
    // instance.
    if (--instance_.depth_ == 0 && instance_.closed_) instance_.destroyObject();
    instance_.release();
}

// --- Context ----------------------------------------------------------------------------

host::Site& Instance::site() { return site_ ? *site_ : deadSite(); }

// Uses the cached pointer instead of going through site(); close() clears both pointers together.
host::Surface& Instance::surface() { return surface_ ? *surface_ : deadSite().surface(); }
host::Ambient& Instance::ambient() { return site().ambient(); }
host::TimeSource& Instance::timeSource() { return site().timeSource(); }
host::DateText& Instance::dateText() { return site().dateText(); }

template <typename T>
T& Instance::find(std::vector<std::pair<std::string_view, std::unique_ptr<T>>>& list,
                  std::string_view name)
{
    // Names are compared exactly, case included. An unknown name is a mistake in the class's code,
    // hence an exception rather than a status.
    for (auto& [entry, object] : list)
        if (entry == name) return *object;
    throw std::logic_error("no constituent named " + std::string(name) + " in the design of " +
                           std::string(class_.name));
}

host::Label& Instance::label(std::string_view name) { return find(labels_, name); }
host::Line& Instance::line(std::string_view name) { return find(lines_, name); }
host::Timer& Instance::timer(std::string_view name) { return find(timers_, name); }

Status Instance::propertyChanged(host::StringView name) { return site().propertyChanged(name); }

Status Instance::raiseEvent(host::DispId id)
{
    // An id the class does not declare is refused before it reaches the site.
    const EventInfo* event = class_.findEvent(id);
    if (!event) return Status::MemberNotFound;
    return site().raiseEvent(id, host::fromUtf8(event->name));
}

Status Instance::doEvents()
{
    Status status = site().doEvents();
    // The container may have closed the control while events ran. That outweighs the site's own
    // status, so the caller learns that it has to stop.
    if (closed_) return Status::Unexpected;
    return status;
}

Status Instance::keepWorking()
{
    Status status = site().keepWorking();
    if (closed_) return Status::Unexpected;
    return status;
}

Status Instance::createMenu(std::unique_ptr<host::Menu>& menu) { return site().createMenu(menu); }

// Adds no reference; a caller that keeps the result must add one.
Dispatch& Instance::self() { return *this; }

}  // namespace rt
