#pragma once
// One control placed on the headless host's form: the host::Site the control sees, and the
// handle tests and scripts drive it with. The host owns it; it closes its control when it
// goes (the control may live on if someone else holds a reference, answering Unexpected).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "container/bag/memory_bag.h"
#include "container/headless/calendar.h"
#include "container/headless/constituents.h"
#include "container/site/site_core.h"
#include "runtime/interfaces.h"

namespace headless {

class Host;

// What a get, put, call or invoke gave back.
struct Result {
    host::Status status = host::Status::Ok;
    host::Variant value;              // the result; empty for a put or a method with none
    std::vector<host::Variant> args;  // every argument after the call (by-ref write-back)
    bool byRef = false;               // whether the member takes any argument by reference
    bool ok() const { return host::succeeded(status); }
};

struct Saved {
    host::Status status = host::Status::Ok;
    bag::MemoryBag bag;
};

class ControlSite final : public siting::SiteCore, private siting::SiteListener {
public:
    ControlSite(Host& host, std::string name, bool userMode);
    ~ControlSite() override;

    // Sites control (builds its design here and runs its initialise handler). Called once
    // by the host.
    host::Status attach(rt::Ref<rt::Control> control);
    // Closes the control: it drops this site and its later calls fail with Unexpected.
    void close();

    const std::string& name() const { return name_; }
    rt::Control& control() { return *control_; }
    rt::Dispatch& dispatch() { return *dispatch_; }

    // --- the control's life, as a container drives it; each returns the handler's status.
    host::Status initNew();
    host::Status load(host::PropertyBag& bag);
    host::Status save(host::PropertyBag& bag);
    Saved save();
    // Sets the outer size (twips) and runs the resize handler, even for the same size.
    host::Status resize(host::Single width, host::Single height);
    host::Status click();
    // A click at (x, y), in twips from the control's corner: a visible label's there (which
    // does nothing), otherwise the control's, as click().
    host::Status clickAt(double x, double y);

    // --- through the dispatch interface. By name: UnknownName for a name the class lacks;
    // a put of an object to an object property goes by reference.
    Result get(std::string_view name);
    Result put(std::string_view name, host::Variant value);
    Result call(std::string_view name, std::vector<host::Variant> args = {});
    Result invoke(host::DispId id, rt::InvokeKind kind, std::vector<host::Variant> args = {});

    // --- ambient UserMode of this control's form: false designs, true runs.
    void setUserMode(bool runMode) { ambient().setRunMode(runMode); }
    bool userMode() const { return ambient().runMode(); }
    // Makes reading UserMode fail with status (Ok to answer again).
    void setUserModeStatus(host::Status status) { ambient().setUserModeStatus(status); }

    // Runs for every event the control raises, after it was logged (RaiseEvent runs the
    // container's handler before it returns); its status goes back to the control.
    void setEventHandler(std::function<host::Status(std::string_view event)> handler)
    {
        eventHandler_ = std::move(handler);
    }

    // --- what the control shows, while it is sited (nothing once it is closed). Unknown
    // names throw std::out_of_range.
    const Label& label(std::string_view name) const;
    const Line& line(std::string_view name) const;
    const Timer& timer(std::string_view name) const;
    const std::vector<std::pair<std::string, const Label*>>& labels() const { return labels_; }
    const std::vector<std::pair<std::string, const Line*>>& lines() const { return lines_; }
    const std::vector<std::pair<std::string, const Timer*>>& timers() const { return timers_; }
    // When the timers tick, for the host's clock.
    const std::vector<std::shared_ptr<TimerSchedule>>& timerSchedules() const { return timerSchedules_; }

    // --- host::Site
    host::TimeSource& timeSource() override { return timeSource_; }
    host::DateText& dateText() override { return dateText_; }
    host::Status doEvents() override;
    host::Status createMenu(std::unique_ptr<host::Menu>& menu) override;

private:
    // siting::SiteCore: the models themselves, listed here for dumps and tests, and timers
    // on the host's virtual clock.
    std::unique_ptr<host::Label> makeLabel(const host::LabelDesign& design, host::FontRef font) override;
    std::unique_ptr<host::Line> makeLine(const host::LineDesign& design) override;
    std::unique_ptr<host::Timer> makeTimer(const host::TimerDesign& design,
                                           std::function<host::Status()> onTick) override;
    // siting::SiteListener: the host's log, and the event handler.
    void onPropertyChanged(std::string_view property) override;
    host::Status onEvent(host::DispId id, std::string_view event) override;

    Result byName(std::string_view name, rt::InvokeKind kind, std::vector<host::Variant> args);
    // Logs a host event handler's failure; returns status.
    host::Status reportHandler(std::string_view handler, host::Status status);

    Host& host_;
    std::string name_;
    rt::Ref<rt::Control> control_;
    rt::Ref<rt::Dispatch> dispatch_;
    ClockTimeSource timeSource_;
    FixedDateText dateText_;
    std::vector<std::pair<std::string, const Label*>> labels_;
    std::vector<std::pair<std::string, const Line*>> lines_;
    std::vector<std::pair<std::string, const Timer*>> timers_;
    std::vector<std::shared_ptr<TimerSchedule>> timerSchedules_;
    std::function<host::Status(std::string_view)> eventHandler_;
};

}  // namespace headless
