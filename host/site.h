#pragma once
// What a control's host gives it besides its surface and constituents: the property bag,
// the ambient properties, change notification, event raising, message pumping, menus, the
// time source and date text.

#include <memory>

#include "host/constituents.h"
#include "host/design.h"
#include "host/objects.h"
#include "host/status.h"
#include "host/surface.h"
#include "host/types.h"
#include "host/variant.h"

namespace host {

// The container's store of a control's saved properties.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // The saved value for name, or defaultValue when the bag has no such entry.
    virtual Status readProperty(StringView name, const Variant& defaultValue, Variant& value) = 0;
    // Saves value under name unless it equals defaultValue (numbers compared by value).
    virtual Status writeProperty(StringView name, const Variant& value,
                                 const Variant& defaultValue) = 0;
};

class Ambient {
public:
    virtual ~Ambient() = default;
    // False in the designer, true at run time; may fail before the control is sited.
    virtual Status userMode(bool& runMode) const = 0;
    virtual FontRef font() const = 0;  // the container's font
};

// The local clock, which tests and scripts can fix.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Seconds since local midnight with their fraction, read anew at each call; rounded
    // down to a Single, never up, so never ahead of the clock (23:59:59.999 is not 86400).
    virtual Single secondsSinceMidnight() = 0;
    // The current local date and time.
    virtual Date now() = 0;
};

// A Date as the user's locale writes it: short date, a blank, long time; the date alone
// when the time of day is exactly midnight.
class DateText {
public:
    virtual ~DateText() = default;
    virtual Status format(Date date, String& text) const = 0;
};

class Site {
public:
    virtual ~Site() = default;

    // The control's surface: the same object for the whole life of the site.
    virtual Surface& surface() = 0;
    virtual Ambient& ambient() = 0;
    virtual TimeSource& timeSource() = 0;
    virtual DateText& dateText() = 0;

    // Marks a property for the next save.
    virtual Status propertyChanged(StringView name) = 0;
    // Runs the container's handler for the event before returning.
    virtual Status raiseEvent(DispId id, StringView name) = 0;
    // Runs pending messages: paints, input, ticks, queued calls. Handlers of the same
    // control may run inside it.
    virtual Status doEvents() = 0;
    // Asked now and then during a long busy pause of the control (the compass's count
    // between two needle steps). A failure tells the control to stop there, as a failing
    // yield does: a host that ends a control's work early (its window closed, the
    // application quitting) looks at its pending input here. By default the work goes on.
    virtual Status keepWorking() { return Status::Ok; }
    // A new hidden menu form's menu; it may outlive this site.
    virtual Status createMenu(std::unique_ptr<Menu>& menu) = 0;

    // Building the control's design when it is sited: the surface settings, then each
    // constituent. Constituents stay safe to call (and do nothing visible) after the site
    // that made them is gone, since a control may outlive its site briefly.
    virtual Status initSurface(const SurfaceDesign& design) = 0;
    virtual Status createLabel(const LabelDesign& design, std::unique_ptr<Label>& label) = 0;
    virtual Status createLine(const LineDesign& design, std::unique_ptr<Line>& line) = 0;
    // onTick is the timer's tick handler; its status goes back to the host.
    virtual Status createTimer(const TimerDesign& design, std::function<Status()> onTick,
                               std::unique_ptr<Timer>& timer) = 0;
};

}  // namespace host
