// The headless host driving real controls (the runtime's test Gauge and a Pump control of
// our own): siting, dispatch, the log, timers on the virtual clock, the message queue with
// nested DoEvents, scripted popups, resizes and what survives the site.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "container/headless/host.h"
#include "runtime/server.h"
#include "tests/headless/pump_control.h"
#include "tests/support/test_control.h"

namespace {

using headless::LogEntry;
using host::Status;
using host::Variant;
using headless_test::kPumpClass;
using headless_test::kPumpModule;
using testing_support::kGaugeClass;
using testing_support::kGaugeModule;

// The log as short words: "event:Click", "changed:Level", "popup:3:1", "failed:Timer1".
std::vector<std::string> words(const std::vector<LogEntry>& log)
{
    // Control names and statuses are left out of the words, so tests that care about them look at
    // the log entries directly.
    std::vector<std::string> out;
    for (const LogEntry& e : log) {
        switch (e.kind) {
        case LogEntry::Kind::Event: out.push_back("event:" + e.name); break;
        case LogEntry::Kind::PropertyChanged: out.push_back("changed:" + e.name); break;
        case LogEntry::Kind::Popup:
            // The item count comes first, then the chosen index, or "none" when the popup was
            // dismissed.
            out.push_back("popup:" + std::to_string(e.items) + ":" +
                          (e.chosen ? std::to_string(*e.chosen) : "none"));
            break;
        case LogEntry::Kind::HandlerFailed: out.push_back("failed:" + e.name); break;
        }
    }
    return out;
}

using Words = std::vector<std::string>;

// Gives each test its own host with one Pump on it, so the log, clock and message queue start out
// fresh.
class PumpTest : public ::testing::Test {
protected:
    PumpTest() : pump(host.create(kPumpModule, kPumpClass, "Pump1")) {}
    long ticks() { return pump.get("Ticks").value.i4(); }

    // The host must be declared before the reference: members are initialised in declaration
    // order, and the constructor calls host.create to obtain the site.
    headless::Host host;
    headless::ControlSite& pump;
};

TEST(HeadlessHost, SitesTheDesign)
{
    headless::Host host;
    auto& gauge = host.create(kGaugeModule, kGaugeClass, "Gauge1");
    EXPECT_EQ(gauge.surface().width(), 1440);
    EXPECT_EQ(gauge.surface().scaleHeight(), 720);  // no border: interior == outer
    EXPECT_EQ(gauge.surface().font()->name(), u"MS Sans Serif");  // no design font: the form's
    EXPECT_EQ(gauge.label("lblValue").caption(), u"0");
    EXPECT_EQ(gauge.label("lblValue").font()->name(), u"Arial");
    EXPECT_TRUE(gauge.timer("Tick").enabled());
    // An unknown label name throws instead of returning null, and a control name already in use is
    // refused in the same way with a different exception.
    EXPECT_THROW(gauge.label("nope"), std::out_of_range);
    EXPECT_THROW(host.create(kGaugeModule, kGaugeClass, "Gauge1"), std::invalid_argument);
}

TEST(HeadlessHost, DispatchByNameWithWriteBackAndLog)
{
    headless::Host host;
    auto& gauge = host.create(kGaugeModule, kGaugeClass, "Gauge1");

    EXPECT_TRUE(gauge.put("Level", Variant(host::Long{7})).ok());
    // Names match without regard to case, and the value comes back in the property's own type: the
    // Long 7 that was put is read as an Integer 7.
    EXPECT_EQ(gauge.get("level").value, Variant(host::Integer{7}));

    auto scaled = gauge.call("Scale", {Variant(host::Integer{3}), Variant(2.5)});
    EXPECT_EQ(scaled.value, Variant(7.5));
    EXPECT_TRUE(scaled.byRef);
    // Scale works on a converted copy of its first argument, and the write-back converts it again,
    // so the caller keeps an Integer.
    EXPECT_EQ(scaled.args[0], Variant(host::Integer{3}));  // back in the caller's own type

    auto swapped = gauge.call("Swap", {Variant(1.0), Variant(2.0)});
    EXPECT_EQ(swapped.args, (std::vector<Variant>{Variant(2.0), Variant(1.0)}));

    // Even a property put can write back: the 500 passed in returns as 100 in args.
    auto limited = gauge.put("Limit", Variant(host::Long{500}));
    EXPECT_TRUE(limited.byRef);
    EXPECT_EQ(limited.args, std::vector<Variant>{Variant(host::Long{100})});
    EXPECT_FALSE(gauge.get("Level").byRef);

    EXPECT_EQ(gauge.get("Nope").status, Status::UnknownName);
    EXPECT_EQ(gauge.call("Fail").status, Status::Overflow);
    EXPECT_EQ(gauge.call("Scale", {Variant(1.0)}).status, Status::BadParamCount);
    // Member number 2 is read without a name lookup.
    EXPECT_EQ(gauge.invoke(2, rt::InvokeKind::Get).value, Variant(host::String()));

    EXPECT_EQ(gauge.click(), Status::Ok);
    // Only the put of Level and the click leave entries here. The put of Limit and the calls that
    // failed add nothing.
    EXPECT_EQ(words(host.log()), (Words{"changed:Level", "event:Click"}));
    EXPECT_EQ(host.log()[1].control, "Gauge1");
}

// Ticks are due at multiples of the interval counted from the moment of enabling, not from the
// clock's zero. Enabling at 500 ms with an interval of 1000 makes the first tick due at 1500, so
// 999 ms more reaches only 1499 and does not fire.
TEST_F(PumpTest, TimersTickAtEachMultipleOfTheirIntervalSinceEnabled)
{
    host.advance(500);
    ASSERT_TRUE(pump.put("Running", Variant(host::Boolean::True)).ok());  // enabled at 500 ms
    host.advance(999);
    EXPECT_EQ(ticks(), 0);
    host.advance(1);  // 1500
    EXPECT_EQ(ticks(), 1);
    host.tick(3);  // 2500, 3500, 4500
    EXPECT_EQ(ticks(), 4);
    ASSERT_TRUE(pump.put("Running", Variant(host::Boolean::False)).ok());
    // With the timer switched off, asking for five ticks must leave the count at 4.
    host.tick(5);
    EXPECT_EQ(ticks(), 4);
    EXPECT_EQ(words(host.log()).size(), 8u);  // Ticked and TickDone per tick
}

// The clock has to reach a tick's due time before the handler runs. Starting from 10:00, which is
// 36000 seconds, handlers one second apart read 36001, 36002 and 36003. Moving the clock by the
// whole span first would show 36003 each time.
TEST_F(PumpTest, TickHandlersSeeTheTimeOfTheirTick)
{
    host.setLocalTime(10 * 3600, {2026, 12, 18});
    std::vector<float> seen;
    pump.setEventHandler([&](std::string_view event) {
        if (event == "Ticked") seen.push_back(pump.timeSource().secondsSinceMidnight());
        return Status::Ok;
    });
    pump.put("Running", Variant(host::Boolean::True));
    host.tick(3);
    EXPECT_EQ(seen, (std::vector<float>{36001, 36002, 36003}));
}

TEST_F(PumpTest, ATickRunsInsideAHandlerThatYields)
{
    pump.put("Running", Variant(host::Boolean::True));
    bool insideYield = false;
    std::vector<bool> tickedInside;
    pump.setEventHandler([&](std::string_view event) {
        if (event == "Ticked") tickedInside.push_back(insideYield);
        return Status::Ok;
    });
    // The message waits in the queue until Yield calls doEvents, so the tick it causes runs while
    // Yield is still on the stack.
    host.post([&] { host.tick(); });
    insideYield = true;
    EXPECT_TRUE(pump.call("Yield").ok());
    insideYield = false;
    // A tick fired by the post itself would have recorded false, because the flag is raised only
    // around the call.
    EXPECT_EQ(tickedInside, std::vector<bool>{true});
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(host.pendingMessages(), 0u);
}

TEST_F(PumpTest, ATickNestsInsideATickThatYields)
{
    pump.put("Running", Variant(host::Boolean::True));
    pump.put("YieldInTick", Variant(host::Boolean::True));
    // Lets only the first Ticked post a message. Without it, each nested tick would post another
    // and the nesting would continue up to the host's limit.
    bool posted = false;
    pump.setEventHandler([&](std::string_view event) {
        if (event == "Ticked" && !posted) {
            posted = true;
            host.post([&] { host.tick(); });  // delivered by the handler's own DoEvents
        }
        return Status::Ok;
    });
    host.tick();
    // The outer tick raises Ticked and yields. The message then runs a whole second tick, Ticked
    // to TickDone, and only afterwards does the outer one reach its own TickDone.
    EXPECT_EQ(words(host.log()), (Words{"event:Ticked", "event:Ticked", "event:TickDone", "event:TickDone"}));
    EXPECT_EQ(ticks(), 2);
    // The nested tick moves the clock from 1000 to 2000, and it stays there when the outer tick
    // resumes.
    EXPECT_EQ(host.clock().elapsed(), 2000);
}

TEST_F(PumpTest, TheLogKeepsWhatItsConsumerStillNeedsAndNoMore)
{
    ASSERT_TRUE(pump.put("Running", Variant(host::Boolean::True)).ok());
    // Without a listener the newest entries wait for log(); past Journal::kKept the older
    // half goes, so the log stays between half and all of kKept.
    const std::size_t kept = headless::Journal::kKept;
    // Each tick logs Ticked and TickDone, so this writes 2 * kKept entries, enough to force
    // dropping. The dropped count plus what remains must equal that total.
    host.tick(static_cast<int>(kept));  // two entries per tick
    EXPECT_GE(host.log().size(), kept / 2);
    EXPECT_LE(host.log().size(), kept);
    EXPECT_EQ(host.journal()->dropped() + host.log().size(), 2 * kept);
    // Dropping takes the oldest entries, so the last one logged is still there.
    EXPECT_EQ(words({host.log().back()}), (Words{"event:TickDone"}));

    host.clearLog();
    EXPECT_TRUE(host.log().empty());
    // Clearing the log also restarts the count of dropped entries.
    EXPECT_EQ(host.journal()->dropped(), 0u);

    // A listener takes every entry as it comes and the log keeps none of them.
    std::vector<LogEntry> seen;
    host.setLogListener([&](const LogEntry& entry) { seen.push_back(entry); });
    host.tick(3);
    EXPECT_EQ(words(seen), (Words{"event:Ticked", "event:TickDone", "event:Ticked", "event:TickDone",
                                  "event:Ticked", "event:TickDone"}));
    EXPECT_TRUE(host.log().empty());
    // A null listener switches the log back to keeping entries itself.
    host.setLogListener(nullptr);
    host.tick();
    EXPECT_EQ(words(host.log()), (Words{"event:Ticked", "event:TickDone"}));
}

// One run takes only the messages already queued when it started. Without that bound, a message
// that posts itself again would keep doEvents from returning.
TEST(HeadlessMessages, AMessagePostedWhileRunningWaitsForTheNextRun)
{
    headless::Host host;
    int runs = 0;
    // The function captures itself by reference and is posted again, so this variable has to
    // outlive the runs below.
    std::function<void()> again = [&] {
        ++runs;
        host.post(again);
    };
    host.post(again);
    host.doEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(host.pendingMessages(), 1u);
    host.doEvents();
    EXPECT_EQ(runs, 2);
}

// Each message posts the next one and runs the queue from inside itself. When the nesting limit is
// reached, doEvents returns without delivering, so the last message stays pending instead of being
// lost.
TEST(HeadlessMessages, NestedRunsAreBounded)
{
    headless::Host host;
    int runs = 0;
    std::function<void()> deeper = [&] {
        ++runs;
        host.post(deeper);
        host.doEvents();
    };
    host.post(deeper);
    host.doEvents();
    EXPECT_EQ(runs, headless::Host::kMaxNesting);
    EXPECT_EQ(host.pendingMessages(), 1u);
}

// Choices are queued and each popup uses up one, in order. With the queue empty, a popup counts as
// dismissed and the control's Choice keeps its earlier value.
TEST_F(PumpTest, PopupsFollowTheScriptedChoices)
{
    host.menuChoice(1);
    EXPECT_EQ(pump.click(), Status::Ok);
    EXPECT_EQ(pump.get("Choice").value, Variant(host::Integer{1}));
    EXPECT_EQ(pump.click(), Status::Ok);  // nothing queued: dismissed
    // The dismissal takes its turn in the queue like a choice: the first of the next two clicks
    // gets it and the second gets index 2.
    host.menuDismiss();
    host.menuChoice(2);
    EXPECT_EQ(pump.click(), Status::Ok);
    EXPECT_EQ(pump.click(), Status::Ok);
    EXPECT_EQ(pump.get("Choice").value, Variant(host::Integer{2}));
    // Valid indexes for three items are 0 to 2. The popup is still logged with the scripted 3, but
    // the control is not told of a choice, so no change of Choice follows.
    host.menuChoice(3);
    EXPECT_EQ(pump.click(), Status::InvalidArgument);
    EXPECT_EQ(words(host.log()),
              (Words{"event:Click", "popup:3:1", "changed:Choice", "event:Click", "popup:3:none",
                     "event:Click", "popup:3:none", "event:Click", "popup:3:2", "changed:Choice",
                     "event:Click", "popup:3:3"}));
}

TEST(HeadlessMenus, AMenuOutlivesItsHostAndSite)
{
    // Declared outside the block so that it is still alive once the host and the site are
    // destroyed.
    std::unique_ptr<host::Menu> menu;
    {
        headless::Host host;
        auto& pump = host.create(kPumpModule, kPumpClass, "Pump1");
        ASSERT_EQ(pump.createMenu(menu), Status::Ok);
        // The choice is queued on the host but used after the host is gone, so the menu has to
        // keep the queue reachable by itself.
        host.menuChoice(0);
    }
    menu->addItem(u"Only");
    int chosen = -1;
    EXPECT_EQ(menu->popup([&](host::Integer i) {
        chosen = i;
        return Status::Ok;
    }), Status::Ok);
    EXPECT_EQ(chosen, 0);
}

// The resize handler runs inside the write: one Resized comes from the site's resize and one from
// Grow to 1500. The equal second write adds none, and a negative height is refused before anything
// is logged.
TEST_F(PumpTest, WritingHeightResizesInsideTheWrite)
{
    EXPECT_EQ(pump.resize(3000, 2000), Status::Ok);
    EXPECT_EQ(pump.surface().scaleWidth(), 3000);
    EXPECT_TRUE(pump.call("Grow", {Variant(host::Single{1500})}).ok());
    EXPECT_EQ(pump.surface().height(), 1500);
    EXPECT_TRUE(pump.call("Grow", {Variant(host::Single{1500})}).ok());  // same: no resize
    EXPECT_EQ(pump.get("Resizes").value, Variant(host::Long{2}));
    EXPECT_EQ(words(host.log()), (Words{"event:Resized", "event:Resized"}));
    EXPECT_EQ(pump.call("Grow", {Variant(host::Single{-1})}).status, Status::InvalidPropertyValue);
}

// System colours are accepted up to index 0x1E. The rows share one label, so the last accepted
// value, 0x8000001E, must survive the three refusals after it.
TEST_F(PumpTest, LabelsRejectInvalidColours)
{
    struct Case {
        std::uint32_t color;
        Status status;
    } cases[] = {
        {0x00C0FFFF, Status::Ok},
        {0x8000000F, Status::Ok},
        {0x8000001E, Status::Ok},
        {0x8000001F, Status::InvalidPropertyValue},
        {0x01000000, Status::InvalidPropertyValue},
        {0xFFFFFFFF, Status::InvalidPropertyValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(pump.call("Paint", {Variant(host::Color{c.color})}).status, c.status);
    }
    EXPECT_EQ(pump.label("lblState").backColor(), host::Color{0x8000001E});
}

// Refused values leave the 0 set before them in place.
TEST(HeadlessLabels, BackStyleIsZeroOrOne)
{
    headless::Label label({.name = "l", .backStyle = 1}, nullptr);
    EXPECT_EQ(label.setBackStyle(0), Status::Ok);
    EXPECT_EQ(label.setBackStyle(2), Status::InvalidPropertyValue);
    EXPECT_EQ(label.setBackStyle(-1), Status::InvalidPropertyValue);
    EXPECT_EQ(label.backStyle(), 0);
    EXPECT_EQ(label.setFont(nullptr), Status::Pointer);
}

// A control keeps the mode the host had when it was created, so switching the host afterwards
// affects only controls created later.
TEST(HeadlessAmbient, UserModeBelongsToEachControlsForm)
{
    headless::Host host;
    host.setUserMode(false);
    auto& designed = host.create(kPumpModule, kPumpClass, "A");
    host.setUserMode(true);
    auto& running = host.create(kPumpModule, kPumpClass, "B");
    // It starts at the opposite of the expected answer, so the check fails if userMode reports Ok
    // without writing the result.
    bool mode = true;
    EXPECT_EQ(designed.ambient().userMode(mode), Status::Ok);
    EXPECT_FALSE(mode);
    EXPECT_EQ(running.ambient().userMode(mode), Status::Ok);
    EXPECT_TRUE(mode);
    // Makes the ambient read fail for this control, which lets tests reach a control's error path.
    running.setUserModeStatus(Status::Unexpected);
    EXPECT_EQ(running.ambient().userMode(mode), Status::Unexpected);
}

TEST(HeadlessAmbient, EachFontReadIsANewObjectWithTheFormsAttributes)
{
    headless::Host host;
    auto& pump = host.create(kPumpModule, kPumpClass, "Pump1");
    host::FontRef first = pump.ambient().font();
    first->setSize(20);
    host::FontRef second = pump.ambient().font();
    // The references differ because each read creates an object. Resizing the first to 20
    // therefore changes neither the second nor the host's own attributes.
    EXPECT_NE(first, second);
    EXPECT_EQ(second->name(), u"MS Sans Serif");
    EXPECT_EQ(second->size(), 8.25f);
    EXPECT_EQ(host.font().size, 8.25f);
}

// The reference held here keeps the control alive past its host. Calls into it must then answer
// with a status instead of reaching the destroyed site.
TEST(HeadlessLifetime, ControlsOutlivingTheHostAnswerUnexpected)
{
    rt::Ref<rt::Control> control;
    ASSERT_EQ(rt::createInstance(kPumpModule, kPumpClass, rt::Control::iid, control.put()), Status::Ok);
    {
        headless::Host host;
        auto& pump = host.add(control, "Pump1");
        pump.put("Running", Variant(host::Boolean::True));
    }
    auto dispatch = rt::query<rt::Dispatch>(control);
    host::Variant result;
    // Number 10 is Pump's Yield, which needs the host's message queue and so cannot succeed any
    // more.
    EXPECT_EQ(dispatch->invoke(10, rt::InvokeKind::Method, {}, &result), Status::Unexpected);
    EXPECT_EQ(control->onClick(), Status::Unexpected);
}

TEST_F(PumpTest, RemovingAControlFromInsideItsHandlerIsSafe)
{
    // The removal happens while the control's click handler is still on the call stack, so the
    // control has to live until that call unwinds.
    pump.setEventHandler([&](std::string_view) {
        host.remove("Pump1");
        return Status::Ok;
    });
    host.menuChoice(0);
    EXPECT_EQ(pump.click(), Status::Unexpected);  // the popup after the event finds it closed
    EXPECT_EQ(host.find("Pump1"), nullptr);
    host.tick(2);
}

// The event handler's Overflow makes the control leave its timer handler early, so TickDone is
// missing. The host logs the failure under the timer's name, and tick itself reports nothing to
// the caller.
TEST_F(PumpTest, FailedTickHandlersAreLogged)
{
    pump.put("Running", Variant(host::Boolean::True));
    pump.setEventHandler([](std::string_view event) {
        return event == "Ticked" ? Status::Overflow : Status::Ok;
    });
    host.tick();
    EXPECT_EQ(words(host.log()), (Words{"event:Ticked", "failed:Timer1"}));
    EXPECT_EQ(host.log()[1].status, Status::Overflow);
}

}  // namespace
