/*
 * Gives timers a schedule that the host can read and popups a scripted outcome. A Timer copies its
 * model's interval and enabled state into the shared schedule at the start and at each reported
 * change; a Menu takes one choice from the script per popup and journals it before acting on it.
 */
#include "container/headless/constituents.h"

namespace headless {

using host::Status;

// --- Timer --------------------------------------------------------------------------------

Timer::Timer(const host::TimerDesign& design, std::function<Status()> onTick,
             std::shared_ptr<const VirtualClock> clock)
    : display::TimerModel(design),
      schedule_(std::make_shared<TimerSchedule>(TimerSchedule{.name = std::string(design.name),
                                                              .onTick = std::move(onTick)})),
      clock_(std::move(clock))
{
    startCount();
    setChangeListener([this] { startCount(); });
}

Timer::~Timer()
{
    // Others may still hold the schedule, so it is switched off as well as released; dueBy then
    // answers false.
    schedule_->enabled = false;
    schedule_->onTick = nullptr;
}

void Timer::startCount()
{
    schedule_->interval = interval();
    schedule_->enabled = enabled();
    // Counts afresh from now: a start at 250 ms with an interval of 1000 is due at 1250, and a
    // change at 900 moves that to 1900.
    schedule_->nextDue = clock_->elapsed() + interval();
}

// --- Menu ---------------------------------------------------------------------------------

Status Menu::addItem(host::String caption)
{
    items_.push_back(std::move(caption));
    return Status::Ok;
}

Status Menu::itemCaption(int index, host::String& caption) const
{
    if (index < 0 || index >= itemCount()) return Status::InvalidArgument;
    caption = items_[static_cast<std::size_t>(index)];
    return Status::Ok;
}

Status Menu::popup(const std::function<Status(host::Integer index)>& onChosen)
{
    std::optional<int> choice = script_->next();
    journal_->add({.kind = LogEntry::Kind::Popup, .items = itemCount(),
                   .chosen = choice});
    if (!choice) return Status::Ok;
    // The choice is in the journal even when it is refused here; with three items, 3 is already
    // outside.
    if (*choice < 0 || *choice >= itemCount()) return Status::InvalidArgument;
    return onChosen ? onChosen(static_cast<host::Integer>(*choice)) : Status::Ok;
}

}  // namespace headless
