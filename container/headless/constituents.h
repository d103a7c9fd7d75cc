#pragma once
// The headless host's labels, lines, timers and popup menus. Labels and lines are the
// models of container/display as they are: the host reads their state for dumps and
// tests. A timer is its model and a schedule on the host's virtual clock, kept apart from
// the control's object so that a tick already queued finds out when its timer is gone.
// Each stays safe to use after the site is gone.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "container/display/label_model.h"
#include "container/display/line_model.h"
#include "container/display/timer_model.h"
#include "container/headless/calendar.h"
#include "container/headless/journal.h"
#include "host/constituents.h"
#include "host/design.h"

namespace headless {

using Label = display::LabelModel;
using LabelState = display::LabelState;
using Line = display::LineModel;
using LineState = display::LineState;

// --- timers -------------------------------------------------------------------------------

// When a timer ticks on the virtual clock: at each multiple of its interval counted from
// the moment its count last started (see display::TimerModel). An interval of 0 never
// ticks.
struct TimerSchedule {
    std::string name;
    host::Long interval = 0;
    bool enabled = false;
    std::int64_t nextDue = 0;              // virtual milliseconds of the next tick
    std::function<host::Status()> onTick;  // cleared when the control's timer goes

    // Whether a tick is due at or before ms.
    bool dueBy(std::int64_t ms) const { return enabled && interval > 0 && onTick && nextDue <= ms; }
};

class Timer final : public display::TimerModel {
public:
    Timer(const host::TimerDesign& design, std::function<host::Status()> onTick,
          std::shared_ptr<const VirtualClock> clock);
    // Its schedule never ticks again.
    ~Timer() override;

    const std::shared_ptr<TimerSchedule>& schedule() const { return schedule_; }

private:
    void startCount();

    std::shared_ptr<TimerSchedule> schedule_;
    std::shared_ptr<const VirtualClock> clock_;
};

// --- popup menus --------------------------------------------------------------------------

// What the next popups do, in order: choose an index, or dismiss (an empty optional).
// When nothing is queued a popup is dismissed.
struct MenuScript {
    std::deque<std::optional<int>> choices;
    std::optional<int> next()
    {
        if (choices.empty()) return std::nullopt;
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }
};

// A menu whose popup takes the next scripted choice and logs it. A choice outside the
// items makes popup fail with InvalidArgument without running anything.
class Menu final : public host::Menu {
public:
    Menu(std::shared_ptr<MenuScript> script, std::shared_ptr<Journal> journal)
        : script_(std::move(script)), journal_(std::move(journal)) {}

    host::Status addItem(host::String caption) override;
    int itemCount() const override { return static_cast<int>(items_.size()); }
    host::Status itemCaption(int index, host::String& caption) const override;
    host::Status popup(const std::function<host::Status(host::Integer index)>& onChosen) override;

private:
    std::shared_ptr<MenuScript> script_;
    std::shared_ptr<Journal> journal_;
    std::vector<host::String> items_;
};

}  // namespace headless
