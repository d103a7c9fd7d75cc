/*
 * Gauge holds the control's state and behaviour, and the constant tables after it describe the
 * class to the runtime. kGaugeClass gathers the members, events, design and handlers, and
 * kGaugeModule puts that class in a type library. Calls back to the host go through the context
 * given at construction, with host::check applied to their results. The served gauge of the server
 * tests reuses these tables, so a change here changes that class too.
 */
#pragma once
// A small control used to test the runtime's generic dispatch: one property of each kind,
// by-value and by-reference methods, an event and a timer.

#include "runtime/context.h"
#include "runtime/description.h"

namespace testing_support {

// Keeps only a reference to its context, which must therefore outlive it. The counters are public
// so that a test can see which handlers ran.
class Gauge {
public:
    explicit Gauge(rt::Context& context) : context_(context) {}

    void UserControl_Initialize() { ++initialized; }
    void UserControl_Resize() { ++resized; }
    // The 1 is Click's id in kGaugeEvents; change both together.
    void UserControl_Click() { host::check(context_.raiseEvent(1)); }
    // Shows which ambient property changed last in its Caption, where a test can read it.
    void UserControl_AmbientChanged(const host::String& name) { caption_ = u"ambient " + name; }
    void Tick_Timer() { ++ticks; }

    host::Integer Level() const { return level_; }
    void setLevel(host::Integer level)
    {
        // Stored before the notice goes out, so a listener that reads Level back gets the new
        // value. The other setters send no notice.
        level_ = level;
        host::check(context_.propertyChanged(u"Level"));
    }
    host::String Caption() const { return caption_; }
    void setCaption(const host::String& caption) { caption_ = caption; }
    host::Color Tint() const { return tint_; }
    void setTint(host::Color tint) { tint_ = tint; }
    host::FontRef Font() const { return font_; }
    void setFont(host::FontRef font) { font_ = std::move(font); }
    // Put only, by reference: caps the value and writes the cap back.
    void setLimit(host::Long& limit)
    {
        // Changes the caller's variable: 250 comes back as 100, and limit_ is 100 too. There is no
        // lower bound, so -5 is kept.
        if (limit > 100) limit = 100;
        limit_ = limit;
    }

    // Takes value by reference but leaves it unchanged, unlike Swap, which writes both arguments:
    // 2.5 by 4 returns 10 and value stays 2.5.
    double Scale(double& value, double factor) { return value * factor; }
    void Swap(double& a, double& b) { std::swap(a, b); }
    // Leaves by exception without ever returning an Integer, which exercises the failure path of a
    // method that has a result.
    host::Integer Fail() { throw host::Failure(host::Status::Overflow); }
    void Yield() { host::check(context_.doEvents()); }

    int initialized = 0;
    int resized = 0;
    int ticks = 0;
    // Public because Limit has no getter through which a test could read the stored value.
    host::Long limit_ = 0;

private:
    rt::Context& context_;
    host::Integer level_ = 0;
    host::String caption_;
    host::Color tint_{0};
    host::FontRef font_;
};

// Each name list follows its method's parameter order. "Level" is also the text setLevel passes to
// propertyChanged, so a rename must reach both.
inline constexpr rt::Member kGaugeMembers[] = {
    rt::property<&Gauge::Level, &Gauge::setLevel>("Level", 1),
    rt::property<&Gauge::Caption, &Gauge::setCaption>("Caption", 2, "The caption."),
    rt::property<&Gauge::Tint, &Gauge::setTint>("Tint", 3),
    rt::property<&Gauge::Font, &Gauge::setFont>("Font", -512),
    rt::putOnly<&Gauge::setLimit>("Limit", 4),
    rt::method<&Gauge::Scale>("Scale", 10, {"Value", "Factor"}),
    rt::method<&Gauge::Swap>("Swap", 11, {"A", "B"}),
    rt::method<&Gauge::Fail>("Fail", 12),
    rt::method<&Gauge::Yield>("Yield", 13),
};

// Event ids are listed apart from member ids: 1 is Click here and Level in kGaugeMembers.
inline constexpr rt::EventInfo kGaugeEvents[] = {{"Click", 1, "Clicked."}};

inline constexpr host::LabelDesign kGaugeLabels[] = {
    {.name = "lblValue", .caption = u"0", .backColor = {0xFFFFFF}, .foreColor = {0},
     .font = {u"Arial", 8}, .left = 10, .top = 20, .width = 300, .height = 200},
};
// The timer starts enabled, and its handler counts in ticks.
inline constexpr rt::TimerBinding kGaugeTimers[] = {
    rt::timer<Gauge, &Gauge::Tick_Timer>({.name = "Tick", .interval = 1000, .enabled = true}),
};

// The class, its two interfaces and the type library have ids that differ only in the last digit,
// 5 to 8; another entry needs an unused one.
inline constexpr rt::ClassDescription kGaugeClass{
    .name = "Gauge",
    .clsid = rt::guid("{11111111-2222-3333-4444-555555555555}"),
    .progId = "Test.Gauge",
    .defaultInterface = {"_Gauge", rt::guid("{11111111-2222-3333-4444-555555555556}"), "dual"},
    .eventInterface = {"__Gauge", rt::guid("{11111111-2222-3333-4444-555555555557}"), "source"},
    .members = kGaugeMembers,
    .events = kGaugeEvents,
    .design = {.surface = {.width = 1440, .height = 720}, .labels = kGaugeLabels,
               .timers = kGaugeTimers},
    .handlers = rt::handlersOf<Gauge>(),
};

// Holds addresses, which works at compile time because kGaugeClass has static storage; being
// inline, it is one object in every source file that includes it.
inline constexpr const rt::ClassDescription* kGaugeClasses[] = {&kGaugeClass};
inline constexpr rt::ModuleDescription kGaugeModule{
    .typeLibrary = {"GaugeLib", rt::guid("{11111111-2222-3333-4444-555555555558}"), 1, 0},
    .classes = kGaugeClasses,
};

}  // namespace testing_support
