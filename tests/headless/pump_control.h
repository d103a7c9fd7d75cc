/*
 * Defines a small control and the constant tables from which the runtime builds and dispatches it.
 * Calls arrive through the member table or the handlers, work through the context, and report back
 * as numbered events. Most context calls are wrapped in host::check, so a failing status ends the
 * handler at that point and later steps do not run. The numbers in the tables and in the
 * raiseEvent calls must agree, as must the names of the timer and the label.
 */
#pragma once
// A control that exercises the host's message pumping: a timer whose handler can yield, a
// method that yields, a popup menu, and a resize triggered from inside the control.

#include <memory>

#include "runtime/context.h"
#include "runtime/description.h"

namespace headless_test {

class Pump {
public:
    explicit Pump(rt::Context& context) : context_(context) {}

    void UserControl_Resize()
    {
        // Counted before the event, so a handler that reads Resizes already sees this one.
        ++resizes_;
        host::check(context_.raiseEvent(3));
    }
    void UserControl_Click()
    {
        // The event comes before the menu, so its handler can still change what follows: if it
        // removes the control, the calls below fail and no popup appears.
        host::check(context_.raiseEvent(4));
        // The menu is built at the first click and reused, which keeps the items at three instead
        // of adding them again each time.
        if (!menu_) {
            host::check(context_.createMenu(menu_));
            for (const char16_t* item : {u"One", u"Two", u"Three"}) host::check(menu_->addItem(item));
        }
        // Runs only when an item is chosen, so a dismissed popup leaves choice_ alone. The value
        // is stored before the notification, so a listener that reads Choice gets the new one.
        host::check(menu_->popup([this](host::Integer index) {
            choice_ = index;
            return context_.propertyChanged(u"Choice");
        }));
    }
    void Timer1_Timer()
    {
        // Counting first means that a tick which fails or yields further down has still been
        // counted.
        ++ticks_;
        host::check(context_.raiseEvent(1));
        if (failTicks_) throw host::Failure(host::Status::Overflow);
        // Other messages run here and may enter this same handler again. Nothing local is held
        // across the call, so a nested tick simply adds one more to ticks_.
        if (yieldInTick_) host::check(context_.doEvents());
        host::check(context_.raiseEvent(2));
    }

    host::Long Ticks() const { return ticks_; }
    host::Long Resizes() const { return resizes_; }
    host::Integer Choice() const { return choice_; }
    // The timer itself holds the running state, with no copy here that could drift from it.
    host::Boolean Running() const { return host::toBoolean(context_.timer("Timer1").enabled()); }
    void setRunning(host::Boolean on) { host::check(context_.timer("Timer1").setEnabled(host::isTrue(on))); }
    host::Boolean YieldInTick() const { return host::toBoolean(yieldInTick_); }
    void setYieldInTick(host::Boolean on) { yieldInTick_ = host::isTrue(on); }
    host::Boolean FailTicks() const { return host::toBoolean(failTicks_); }
    void setFailTicks(host::Boolean on) { failTicks_ = host::isTrue(on); }
    void Yield() { host::check(context_.doEvents()); }
    // A changed height runs UserControl_Resize before this returns.
    void Grow(host::Single height) { host::check(context_.surface().setHeight(height)); }
    // A little of everything the surface records.
    void Draw()
    {
        // State has to be set before the operation that uses it: the width before the line, the
        // fill before the circle, the position before the text. Clearing comes first because it
        // would discard whatever was drawn earlier.
        host::Surface& surface = context_.surface();
        host::check(surface.cls());
        host::check(surface.setDrawWidth(2));
        host::check(surface.line(0, 0, 1000, 500, host::Color{0xFF}));
        host::check(surface.setFillStyle(host::FillStyle::Solid));
        host::check(surface.setFillColor(host::Color{0xC0C0C0}));
        host::check(surface.circle(1000, 500, 400));
        host::check(surface.setCurrentX(100));
        host::check(surface.setCurrentY(200));
        // The text mixes markup characters and a non-ASCII sign, so output made from it has to
        // escape and encode properly.
        host::check(surface.print(u"N <&> 360\u00B0"));
    }
    host::String Note() const { return note_; }
    void setNote(const host::String& note) { note_ = note; }
    void UserControl_WriteProperties(host::PropertyBag& bag)
    {
        // The defaults here must equal those in UserControl_ReadProperties. A bag that skips
        // default values stores nothing for a count of 0, and the reader then has to supply that
        // same 0.
        host::check(bag.writeProperty(u"Note", note_, host::String()));
        host::check(bag.writeProperty(u"Ticks", ticks_, host::Long{0}));
    }
    void UserControl_ReadProperties(host::PropertyBag& bag)
    {
        // Each read overwrites this one variable, so its value is converted and stored before the
        // next read.
        host::Variant value;
        host::check(bag.readProperty(u"Note", host::String(), value));
        note_ = host::toString(value);
        host::check(bag.readProperty(u"Ticks", host::Long{0}, value));
        ticks_ = host::toLong(value);
    }
    // Sets the label's back colour; fails as the label answers.
    void Paint(host::Color color) { host::check(context_.label("lblState").setBackColor(color)); }

private:
    // Held by reference and not owned, so the context must outlive the control.
    rt::Context& context_;
    std::unique_ptr<host::Menu> menu_;
    host::Long ticks_ = 0;
    host::Long resizes_ = 0;
    // Menu indexes start at 0, so -1 means that nothing has been chosen yet.
    host::Integer choice_ = -1;
    bool yieldInTick_ = false;
    bool failTicks_ = false;
    host::String note_;
};

// The second argument is the number callers may use in place of the name, so it must stay unique
// and stable; the order of the rows is not numeric. Properties given only a getter are read-only.
inline constexpr rt::Member kPumpMembers[] = {
    rt::property<&Pump::Ticks>("Ticks", 1),
    rt::property<&Pump::Resizes>("Resizes", 2),
    rt::property<&Pump::Choice>("Choice", 3),
    rt::property<&Pump::Running, &Pump::setRunning>("Running", 4),
    rt::property<&Pump::YieldInTick, &Pump::setYieldInTick>("YieldInTick", 5),
    rt::method<&Pump::Yield>("Yield", 10),
    rt::method<&Pump::Grow>("Grow", 11, {"Height"}),
    rt::method<&Pump::Paint>("Paint", 12, {"Color"}),
    rt::method<&Pump::Draw>("Draw", 13),
    rt::property<&Pump::Note, &Pump::setNote>("Note", 6),
    rt::property<&Pump::FailTicks, &Pump::setFailTicks>("FailTicks", 7),
};

// These numbers are what raiseEvent is called with: 1 and 2 around a tick, 3 on a resize, 4 on a
// click.
inline constexpr rt::EventInfo kPumpEvents[] = {
    {"Ticked", 1}, {"TickDone", 2}, {"Resized", 3}, {"Click", 4},
};

inline constexpr host::LabelDesign kPumpLabels[] = {
    {.name = "lblState", .caption = u"idle", .backColor = {0x80000005}, .foreColor = {0x80},
     .font = {u"Small Fonts", 6.75f}, .left = 100, .top = 50, .width = 400, .height = 165},
};
inline constexpr host::LineDesign kPumpLines[] = {
    {.name = "Line1", .color = {0xFF}, .x1 = 0, .y1 = 0, .x2 = 500, .y2 = 500},
};
// The timer starts disabled, so nothing ticks until Running is set, and the first tick then comes
// 1000 ms later.
inline constexpr rt::TimerBinding kPumpTimers[] = {
    rt::timer<Pump, &Pump::Timer1_Timer>({.name = "Timer1", .interval = 1000, .enabled = false}),
};

// Refers to the tables above instead of copying their rows by hand, so a new member or event needs
// only its own row there.
inline constexpr rt::ClassDescription kPumpClass{
    .name = "Pump",
    .clsid = rt::guid("{0D9D8F8E-6E64-4B8A-9D1C-6A0B6F0C2A01}"),
    .progId = "Test.Pump",
    .defaultInterface = {"_Pump", rt::guid("{0D9D8F8E-6E64-4B8A-9D1C-6A0B6F0C2A02}"), "dual"},
    .eventInterface = {"__Pump", rt::guid("{0D9D8F8E-6E64-4B8A-9D1C-6A0B6F0C2A03}"), "source"},
    .members = kPumpMembers,
    .events = kPumpEvents,
    .design = {.surface = {.width = 2000, .height = 1000}, .labels = kPumpLabels,
               .lines = kPumpLines, .timers = kPumpTimers},
    .handlers = rt::handlersOf<Pump>(),
};

inline constexpr const rt::ClassDescription* kPumpClasses[] = {&kPumpClass};
inline constexpr rt::ModuleDescription kPumpModule{
    .typeLibrary = {"PumpLib", rt::guid("{0D9D8F8E-6E64-4B8A-9D1C-6A0B6F0C2A04}"), 1, 0},
    .classes = kPumpClasses,
};

}  // namespace headless_test
