#pragma once
// A timer as every host keeps it: its Interval and Enabled, their rules, and the change
// listener through which the host's scheduler (the shared Qt timers, the scripted host's
// virtual clock) hears when to count again.
//
// Rules: Interval is not negative (0 never ticks), else InvalidPropertyValue and nothing
// changes; Enabled takes any value. The listener runs whenever the count towards the next
// tick starts again: after every write of Interval (of the value it has too) and after each
// change of Enabled. Setting Enabled to what it is runs nothing.

#include <string>

#include "container/display/change_notifier.h"
#include "host/constituents.h"
#include "host/design.h"

namespace display {

struct TimerState {
    host::Long interval = 0;
    bool enabled = false;
};

class TimerModel : public host::Timer, public ChangeNotifier {
public:
    // The design against the rules above: InvalidPropertyValue when it breaks one.
    static host::Status check(const host::TimerDesign& design);

    explicit TimerModel(const host::TimerDesign& design);

    const std::string& name() const { return name_; }
    const TimerState& state() const { return state_; }
    // Whether it ticks now: enabled, with an interval above 0.
    bool ticking() const { return state_.enabled && state_.interval > 0; }

    host::Long interval() const final { return state_.interval; }
    host::Status setInterval(host::Long milliseconds) final;
    bool enabled() const final { return state_.enabled; }
    host::Status setEnabled(bool enabled) final;

private:
    std::string name_;
    TimerState state_;
};

}  // namespace display
