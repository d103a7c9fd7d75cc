/*
 * Guards a timer's interval with one rule, in check for a design and in setInterval for later
 * writes. The constructor tests nothing, so check comes first. Only setEnabled goes through
 * change, since it alone ignores an equal value.
 */
#include "container/display/timer_model.h"

#include "container/display/property_rules.h"

namespace display {

using host::Status;

Status TimerModel::check(const host::TimerDesign& design)
{
    return isInterval(design.interval) ? Status::Ok : Status::InvalidPropertyValue;
}

TimerModel::TimerModel(const host::TimerDesign& design)
    : name_(design.name), state_{design.interval, design.enabled}
{
}

Status TimerModel::setInterval(host::Long milliseconds)
{
    if (!isInterval(milliseconds)) return Status::InvalidPropertyValue;
    state_.interval = milliseconds;
    notify();  // the count starts again even when the interval stays
    return Status::Ok;
}

Status TimerModel::setEnabled(bool enabled) { return change(state_.enabled, enabled); }

}  // namespace display
