#pragma once
// A deterministic host for tests and scripts: one form, a virtual clock, an explicit
// message queue, scripted popup choices and a log of everything the controls report.
//
//   headless::Host host;
//   host.setLocalTime(14 * 3600 + 30 * 60 + 15.5, {2026, 12, 18});
//   host.setUserMode(false);                                  // design mode from now on
//   auto& clock = host.create(module, clockClass, "Clock1");  // sited, initialised
//   clock.initNew();
//   clock.resize(3060, 2895);
//   clock.put("HourColor", host::Variant(host::Long{255}));
//   host.menuChoice(13);
//   clock.click();                                            // the popup chooses item 13
//   host.tick(3);                                             // three seconds of ticks
//   clock.surface().ops(); clock.label("lblZona").caption(); host.log();
//
// Everything runs on the caller's thread; nothing happens between calls.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "container/display/text_metrics.h"
#include "container/headless/calendar.h"
#include "container/headless/constituents.h"
#include "container/headless/control_site.h"
#include "container/headless/journal.h"
#include "host/ascii.h"
#include "runtime/description.h"
#include "runtime/interfaces.h"

namespace headless {

class Host {
public:
    // The virtual clock starts at the real local time; controls are created in run mode;
    // the form font is "MS Sans Serif" 8.25 pt.
    Host();
    // Closes every control, newest first.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // --- time
    // From now on the local time of day is secondsSinceMidnight (with its fraction) on date.
    void setLocalTime(double secondsSinceMidnight, host::CivilDate date);
    void setLocalTime(double secondsSinceMidnight);  // keeps the current date
    const VirtualClock& clock() const { return *clock_; }
    // Advances the clock by seconds x 1000 ms. Each time it passes a timer's due moment the
    // clock stops there, the tick is queued and the queue is run, so the handlers see the
    // time of their own tick.
    void tick(int seconds = 1) { advance(std::int64_t{seconds} * 1000); }
    void advance(std::int64_t milliseconds);

    // --- the form
    // Ambient UserMode of the controls created from now on (each control keeps its own,
    // see ControlSite::setUserMode).
    void setUserMode(bool runMode) { userMode_ = runMode; }
    bool userMode() const { return userMode_; }
    // The form's font; Ambient::font() hands each caller a new object with these attributes.
    void setFont(host::Font::Attributes font);
    const host::Font::Attributes& font() const { return font_; }
    // Text measurement for the surfaces of controls created from now on; must outlive them.
    void setTextMetrics(const display::TextMetrics& metrics) { metrics_ = &metrics; }
    const display::TextMetrics& textMetrics() const { return *metrics_; }

    // --- controls. Both throw host::Failure with the status when creating or siting fails
    // (the control is then closed and dropped), and std::invalid_argument for a name in use.
    // Names compare without regard to case: "Clock_1" and "CLOCK_1" are one name.
    // Creates an instance of cls directly from its module, sites it under name and runs its
    // initialise handler.
    ControlSite& create(const rt::ModuleDescription& module, const rt::ClassDescription& cls,
                        std::string name);
    // Sites an instance created elsewhere (by the loader).
    ControlSite& add(rt::Ref<rt::Control> control, std::string name);
    ControlSite* find(std::string_view name);
    const std::vector<std::unique_ptr<ControlSite>>& controls() const { return controls_; }
    // Closes the control and drops its site (safe from inside one of its handlers).
    void remove(std::string_view name);

    // --- messages
    using Message = std::function<void()>;
    // Queues a message for a later doEvents.
    void post(Message message);
    // Runs the messages that were queued when it was called, oldest first; a message posted
    // meanwhile waits for the next run, so a message that posts itself cannot loop forever.
    // Nested runs (a message that calls doEvents) are allowed down to a fixed depth, below
    // which doEvents runs nothing.
    host::Status doEvents();
    std::size_t pendingMessages() const { return queue_.size(); }
    static constexpr int kMaxNesting = 32;

    // --- popup menus: what the next popups do, in order (when nothing is queued a popup is
    // dismissed).
    void menuChoice(int index) { menus_->choices.emplace_back(index); }
    void menuDismiss() { menus_->choices.emplace_back(std::nullopt); }

    // --- the log of events, change notifications, popups and failed host-event handlers:
    // the newest Journal::kKept entries since the last clearLog, none while a listener is set.
    const std::vector<LogEntry>& log() const { return journal_->entries(); }
    void clearLog() { journal_->clear(); }
    // Sees each entry as it is logged, instead of the log keeping it.
    void setLogListener(std::function<void(const LogEntry&)> listener)
    {
        journal_->setListener(std::move(listener));
    }

    // For the sites.
    const std::shared_ptr<VirtualClock>& sharedClock() const { return clock_; }
    const std::shared_ptr<Journal>& journal() const { return journal_; }
    const std::shared_ptr<MenuScript>& menuScript() const { return menus_; }

private:
    struct Queued {
        std::uint64_t sequence;
        Message run;
    };
    // The earliest moment after now, up to limit, at which an enabled timer is due.
    bool nextDue(std::int64_t limit, std::int64_t& due);

    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<MenuScript> menus_;
    bool userMode_ = true;
    host::Font::Attributes font_;
    const display::TextMetrics* metrics_;
    std::vector<std::unique_ptr<ControlSite>> controls_;
    // The same by name, without regard to case as names compare, so that finding one does not
    // go through them all (a script may make thousands).
    std::unordered_map<std::string, ControlSite*, host::CaseBlindHash, host::CaseBlindEqual> byName_;
    std::vector<std::unique_ptr<ControlSite>> removed_;  // sites dropped while on the stack
    std::deque<Queued> queue_;
    std::uint64_t nextSequence_ = 0;
    int depth_ = 0;
};

}  // namespace headless
