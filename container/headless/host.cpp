/*
 * Runs the form: it owns the sites, the message queue and the virtual clock, and moves time only
 * when advance is called. A control enters controls_ and byName_ together in add and leaves both
 * together, before its site is closed. advance goes from one due moment to the next, posts the
 * ticks as messages and has doEvents deliver them, so handlers run from the queue at their own
 * time. Sites refer back to the host, so the destructor closes them while the clock, journal and
 * queue still exist.
 */
#include "container/headless/host.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/server.h"

namespace headless {

using host::Status;

Host::Host()
    : clock_(std::make_shared<VirtualClock>()),
      journal_(std::make_shared<Journal>()),
      menus_(std::make_shared<MenuScript>()),
      metrics_(&display::fixedTextMetrics())
{
}

Host::~Host()
{
    // Menus and controls may outlive the host; nothing they do may reach a listener of ours.
    journal_->setListener(nullptr);
    while (!controls_.empty()) {
        std::unique_ptr<ControlSite> site = std::move(controls_.back());
        controls_.pop_back();
        // The erase needs the name to be there, which holds because add and remove change both
        // containers together. The site is out of both before close, so code that runs during the
        // close cannot find it.
        byName_.erase(byName_.find(site->name()));
        site->close();
    }
    queue_.clear();
    removed_.clear();
}

void Host::setLocalTime(double secondsSinceMidnight, host::CivilDate date)
{
    clock_->setLocal(secondsSinceMidnight, date);
}

void Host::setLocalTime(double secondsSinceMidnight) { clock_->setLocal(secondsSinceMidnight); }

void Host::setFont(host::Font::Attributes font)
{
    font_ = std::move(font);
    // Reaches the controls already on the form as well, unlike setUserMode, which only counts for
    // later ones.
    for (auto& site : controls_) site->ambient().setFont(font_);
}

// --- controls ------------------------------------------------------------------------------

ControlSite& Host::create(const rt::ModuleDescription& module, const rt::ClassDescription& cls,
                          std::string name)
{
    rt::Ref<rt::Control> control;
    Status status = rt::createInstance(module, cls, rt::Control::iid, control.put());
    if (host::failed(status)) throw host::Failure(status);
    return add(std::move(control), std::move(name));
}

ControlSite& Host::add(rt::Ref<rt::Control> control, std::string name)
{
    if (find(name)) throw std::invalid_argument("a control named '" + name + "' exists already");
    controls_.push_back(std::make_unique<ControlSite>(*this, std::move(name), userMode_));
    ControlSite* site = controls_.back().get();
    // Registered before attach, so that code run by the initialise handler can already find the
    // control. The name was moved into the site, hence site->name() from here on.
    byName_.emplace(site->name(), site);
    Status status = site->attach(std::move(control));
    if (host::failed(status)) {
        remove(site->name());
        throw host::Failure(status);
    }
    return *site;
}

ControlSite* Host::find(std::string_view name)
{
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void Host::remove(std::string_view name)
{
    auto named = byName_.find(name);
    if (named == byName_.end()) return;
    // Must come before the map entry is erased, because the search reads named->second.
    auto it = std::ranges::find_if(controls_, [&](const auto& site) { return site.get() == named->second; });
    byName_.erase(named);
    std::unique_ptr<ControlSite> site = std::move(*it);
    controls_.erase(it);
    site->close();
    // One of its calls may still be on the stack; the site goes with the host.
    removed_.push_back(std::move(site));
}

// --- messages ------------------------------------------------------------------------------

void Host::post(Message message) { queue_.push_back({nextSequence_++, std::move(message)}); }

Status Host::doEvents()
{
    if (depth_ >= kMaxNesting) return Status::Ok;
    ++depth_;
    // With 5 and 6 queued the limit is 7, so a message posted by 5 gets number 7 and waits. If 5
    // calls doEvents itself, that nested run takes the limit 8 and delivers 6 and 7.
    const std::uint64_t limit = nextSequence_;
    while (!queue_.empty() && queue_.front().sequence < limit) {
        // Taken off the queue before it runs: the message may post others or start a nested run,
        // which must not meet it again.
        Message message = std::move(queue_.front().run);
        queue_.pop_front();
        message();
    }
    --depth_;
    return Status::Ok;
}

// --- time ----------------------------------------------------------------------------------

bool Host::nextDue(std::int64_t limit, std::int64_t& due)
{
    // Of several timers due at the same moment the first one found sets due; when none is due, due
    // is left as it was.
    bool found = false;
    for (auto& site : controls_)
        for (const auto& schedule : site->timerSchedules())
            if (schedule->dueBy(limit) && (!found || schedule->nextDue < due)) {
                due = schedule->nextDue;
                found = true;
            }
    return found;
}

void Host::advance(std::int64_t milliseconds)
{
    // A negative span counts as 0. With timers of 400 and 1000 ms started at 0, advance(1000)
    // stops at 400, 800 and 1000, and the first timer is next due at 1200.
    const std::int64_t target = clock_->elapsed() + std::max<std::int64_t>(milliseconds, 0);
    std::int64_t due = 0;
    while (nextDue(target, due)) {
        clock_->advanceTo(due);
        // Queue every tick due now, each timer once, then let the queue deliver them.
        for (auto& site : controls_)
            for (const auto& schedule : site->timerSchedules())
                if (schedule->dueBy(clock_->elapsed())) {
                    // Moved on when the tick is queued, not when it is delivered, so the outer
                    // loop gets past this moment whatever the handlers do. Adding the interval to
                    // the old due time keeps ticks on its multiples.
                    schedule->nextDue += schedule->interval;
                    post([schedule] {
                        // Tested at delivery, because a message that ran earlier may have stopped
                        // the timer or closed its control.
                        if (!schedule->enabled || !schedule->onTick) return;
                        auto onTick = schedule->onTick;  // the handler may clear the schedule's copy
                        onTick();
                    });
                }
        doEvents();
    }
    clock_->advanceTo(target);
}

}  // namespace headless
