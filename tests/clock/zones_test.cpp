// Zone selection: the zone menu, its 25 rows, the per-thread menu form and the two zone
// properties.

#include <gtest/gtest.h>

#include "clock/menulook.h"
#include "clock_fixture.h"

namespace clock_test {
namespace {

using host::Status;
using host::Variant;

// The index is the menu row, and a row's offset is its index less 12: index 0 is -12, index 12 is
// 0 and index 24 is +12. The tests compare these strings exactly, so their spelling and order must
// stay those of the captions the control sets.
const char16_t* const kCaptions[25] = {
    u"[GMT -12] Eniwetok",
    u"[GMT -11] Samoa",
    u"[GMT -10] Hawaii",
    u"[GMT -09] Alaska",
    u"[GMT -08] Pacific Time (US e Canada)",
    u"[GMT -07] Indiana",
    u"[GMT -06] Atlantic Time Canada",
    u"[GMT -05] Caracas",
    u"[GMT -04] Brasilia",
    u"[GMT -03] Buenos Aires",
    u"[GMT -02] Mid Atlantic",
    u"[GMT -01] Azzorre",
    u"[GMT 00] Greenwich",
    u"[GMT +01] Roma",
    u"[GMT +02] Atene",
    u"[GMT +03] Baghdad",
    u"[GMT +04] Abu Dhabi",
    u"[GMT +05] Islamabad",
    u"[GMT +06] Colombo",
    u"[GMT +07] Bangkok",
    u"[GMT +08] Hong Kong",
    u"[GMT +09] Tokyo",
    u"[GMT +10] Melbourne",
    u"[GMT +11] New Caledonia",
    u"[GMT +12] Aukland",
};

// Reads the form from this thread's slot without creating one, so an empty slot gives null. The
// cast is unchecked and relies on the slot holding a Menulook. The returned pointer shares
// ownership, so a test that keeps it also keeps the form alive.
std::shared_ptr<varnolt::Menulook> threadsMenulook()
{
    return std::static_pointer_cast<varnolt::Menulook>(rt::threadSlot("Delvaro.Menulook"));
}

TEST_F(ClockTest, EachRowSetsItsOffsetAndCaption)
{
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("ZonaVisible", Variant(host::Boolean::True)).status, Status::Ok);
    for (int row = 0; row < 25; ++row) {
        SCOPED_TRACE(row);
        host.clearLog();
        // The choice is queued before the click because the click opens the menu and has applied
        // the chosen row by the time it returns.
        host.menuChoice(row);
        ASSERT_EQ(clock.click(), Status::Ok);

        EXPECT_EQ(clock.get("FusoOrario").value, Variant(static_cast<host::Integer>(row - 12)));
        EXPECT_EQ(clock.get("ZonaFusoOrario").value, Variant(kCaptions[row]));
        EXPECT_EQ(clock.label("lblZona").caption(), kCaptions[row]);
        EXPECT_TRUE(clock.label("lblZona").visible());
        // Click first, then the popup of all 25 rows, then one CambioZona; nothing notified.
        const auto& log = host.log();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].kind, LogEntry::Kind::Event);
        EXPECT_EQ(log[0].name, "Click");
        EXPECT_EQ(log[1].kind, LogEntry::Kind::Popup);
        EXPECT_EQ(log[1].items, 25);
        EXPECT_EQ(log[2].kind, LogEntry::Kind::Event);
        EXPECT_EQ(log[2].name, "CambioZona");
        // The hands take the offset at once: local time shifted by row - 13 hours.
        double expected = (row - 12) + std::fmod(kAfternoon / 3600, 12) - 1;
        // Row 13 has offset 1, which the -1 cancels, leaving plain local time. Only local time is
        // reduced to 12 hours, not the sum, so row 0 expects local time less 13, a negative value.
        EXPECT_NEAR(number(clock.get("Hours")), expected, 1e-9);
    }
}

TEST_F(ClockTest, ChoosingTheCurrentRowAgainRaisesCambioZonaAgain)
{
    headless::ControlSite& clock = newClock();
    // The log is not cleared between the rounds, so the list below shows both; the second round
    // picks a row whose offset and caption are already set.
    for (int i = 0; i < 2; ++i) {
        host.menuChoice(13);
        ASSERT_EQ(clock.click(), Status::Ok);
    }
    EXPECT_EQ(logged(LogEntry::Kind::Event),
              (std::vector<std::string>{"Click", "CambioZona", "Click", "CambioZona"}));
    EXPECT_FALSE(clock.label("lblZona").visible()) << "ZonaVisible is false on a new clock";
}

// The clock gives its labels no click handling: a click on the read-out or on the zone
// caption while it shows lands on the label and does nothing (no Click, no menu); a click
// on the rest of the surface, the caption's place while it is hidden among it, is the clock's.
TEST_F(ClockTest, AClickOnALabelDoesNothing)
{
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("ZonaVisible", Variant(host::Boolean::True)).status, Status::Ok);
    ASSERT_EQ(clock.put("ZonaFusoOrario", Variant(u"[GMT +01] Roma")).status, Status::Ok);
    // Takes the centre from the label's own position and size. The rows below call it while they
    // are being built, so the last row keeps the caption's point after the label is hidden.
    auto centreOf = [&](std::string_view name) {
        const headless::Label& label = clock.label(name);
        return std::pair{label.left() + label.width() / 2.0, label.top() + label.height() / 2.0};
    };
    struct Row {
        const char* what;
        std::pair<double, double> at;
        bool captionShown;
        bool clicks;
    };
    const Row rows[] = {
        {"the read-out", centreOf("lblClockDigit"), true, false},
        {"the zone caption", centreOf("lblZona"), true, false},
        {"the face", {1530, 1447}, true, true},
        {"where the hidden caption is", centreOf("lblZona"), false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(clock.put("ZonaVisible", Variant(row.captionShown ? host::Boolean::True : host::Boolean::False)).status,
                  Status::Ok);
        ASSERT_EQ(clock.label("lblZona").visible(), row.captionShown);
        // Cleared after ZonaVisible is written, so the two checks below see only what the click
        // caused.
        host.clearLog();
        ASSERT_EQ(clock.clickAt(row.at.first, row.at.second), Status::Ok);
        EXPECT_EQ(logged(LogEntry::Kind::Event), row.clicks ? std::vector<std::string>{"Click"} : std::vector<std::string>{});
        EXPECT_EQ(logged(LogEntry::Kind::Popup).size(), row.clicks ? 1u : 0u);
    }
}

TEST_F(ClockTest, ADismissedMenuChangesNothing)
{
    headless::ControlSite& clock = newClock();
    host.menuDismiss();
    ASSERT_EQ(clock.click(), Status::Ok);
    // Click is raised before the menu opens, so dismissing the menu does not take it back; only
    // CambioZona is absent.
    EXPECT_EQ(logged(LogEntry::Kind::Event), std::vector<std::string>{"Click"});
    EXPECT_EQ(clock.get("FusoOrario").value, Variant(host::Integer{0}));
    EXPECT_EQ(clock.get("ZonaFusoOrario").value, Variant(u""));
}

TEST_F(ClockTest, TheMenuFormIsMadeOnceAndClickInDesignModeToo)
{
    headless::ControlSite& clock = newClock(false);
    // Creating a clock does not make the form; the first click does.
    EXPECT_FALSE(threadsMenulook());
    host.menuChoice(12);
    ASSERT_EQ(clock.click(), Status::Ok);
    // Holding this pointer keeps the first form alive, so a form made later could not have the
    // same address, and the comparison below really shows reuse.
    auto form = threadsMenulook();
    ASSERT_TRUE(form);
    host.menuChoice(14);
    ASSERT_EQ(clock.click(), Status::Ok);
    EXPECT_EQ(threadsMenulook(), form);
    EXPECT_EQ(clock.get("FusoOrario").value, Variant(host::Integer{2}));
}

TEST_F(ClockTest, AnIndexBelowZeroChangesNothing)
{
    headless::ControlSite& clock = newClock();
    // A real choice comes first, so the form exists and has a clock to act on; row 5 leaves the
    // offset at 5 - 12 = -7.
    host.menuChoice(5);
    ASSERT_EQ(clock.click(), Status::Ok);
    host.clearLog();
    threadsMenulook()->GMTTime_Click(-1);
    threadsMenulook()->GMTTime_Click(-32768);
    EXPECT_TRUE(host.log().empty());
    EXPECT_EQ(clock.get("FusoOrario").value, Variant(host::Integer{-7}));
    // An index past the rows sets the offset, then fails reading the caption.
    EXPECT_THROW(threadsMenulook()->GMTTime_Click(25), host::Failure);
    // The offset 25 - 12 = 13 was written before the caption lookup failed and is not rolled back,
    // while the caption is still that of row 5.
    EXPECT_EQ(clock.get("FusoOrario").value, Variant(host::Integer{13}));
    EXPECT_EQ(clock.get("ZonaFusoOrario").value, Variant(kCaptions[5]));
}

TEST_F(ClockTest, TwoClocksShareOneFormAndAChoiceChangesOnlyTheClickedOne)
{
    headless::ControlSite& first = newClock(true, "First");
    headless::ControlSite& second = newClock(true, "Second");
    host.menuChoice(3);
    ASSERT_EQ(first.click(), Status::Ok);
    auto form = threadsMenulook();
    // The second click points the shared form at the second clock: 20 - 12 = 8 goes there, while
    // the first clock keeps 3 - 12 = -9.
    host.menuChoice(20);
    ASSERT_EQ(second.click(), Status::Ok);
    EXPECT_EQ(threadsMenulook(), form);

    EXPECT_EQ(first.get("FusoOrario").value, Variant(host::Integer{-9}));
    EXPECT_EQ(first.get("ZonaFusoOrario").value, Variant(kCaptions[3]));
    EXPECT_EQ(second.get("FusoOrario").value, Variant(host::Integer{8}));
    EXPECT_EQ(second.get("ZonaFusoOrario").value, Variant(kCaptions[20]));
}

TEST_F(ClockTest, TheFormsReferenceOutlivesAClosedClockSafely)
{
    headless::ControlSite& clock = newClock(true, "Gone");
    // The click makes the form take a reference to this clock; without it there would be no form
    // to call after the removal.
    host.menuChoice(1);
    ASSERT_EQ(clock.click(), Status::Ok);
    host.remove("Gone");
    // The form still holds the closed clock, which answers instead of being touched.
    try {
        threadsMenulook()->GMTTime_Click(2);
        // Records the failure without leaving the test, so the release below still runs.
        ADD_FAILURE() << "a closed clock accepted a zone";
    } catch (const host::Failure& failure) {
        EXPECT_EQ(failure.status(), Status::Unexpected);
    }
    // Releasing the thread's data releases the last reference (checked by the leak checker).
    rt::releaseThreadData();
    EXPECT_FALSE(threadsMenulook());
}

TEST_F(ClockTest, AClickInsideAZoneChoiceKeepsTheFirstChoicesClock)
{
    // While the first write of a choice yields, a click on another clock moves the form's
    // target; the rest of the first choice still goes to the clock that opened its menu.
    headless::ControlSite& first = newClock(true, "First");
    headless::ControlSite& second = newClock(true, "Second");
    // Choices are used up in the order queued: the first clock's menu takes row 20, and the
    // second's, opened while that choice is still being applied, takes row 2.
    host.menuChoice(20);
    host.menuChoice(2);
    // The posted click runs inside first.click(), when the write yields, so both choices are
    // complete once that call returns.
    host.post([&] { second.click(); });
    ASSERT_EQ(first.click(), Status::Ok);
    EXPECT_EQ(first.get("FusoOrario").value, Variant(host::Integer{8}));
    EXPECT_EQ(first.get("ZonaFusoOrario").value, Variant(kCaptions[20]));
    EXPECT_EQ(second.get("FusoOrario").value, Variant(host::Integer{-10}));
    EXPECT_EQ(second.get("ZonaFusoOrario").value, Variant(kCaptions[2]));
}

TEST_F(ClockTest, ZonePropertiesSetDirectly)
{
    struct Row {
        const char* step;
        const char* name;
        Variant value;
        bool zoneVisible;
        bool cambioZona;
    };
    // One clock, the steps in order, with ZonaVisible true from the start.
    const Row rows[] = {
        {"a caption shows", "ZonaFusoOrario", Variant(u"[GMT 00] Greenwich"), true, true},
        {"an offset leaves the caption", "FusoOrario", Variant(host::Integer{20}), true, false},
        {"a caption not in the table", "ZonaFusoOrario", Variant(u"Marte"), true, true},
        {"an empty caption hides", "ZonaFusoOrario", Variant(u""), false, false},
        {"ZonaVisible false keeps it hidden", "ZonaVisible", Variant(host::Boolean::False), false, false},
        {"but CambioZona still comes", "ZonaFusoOrario", Variant(u"[GMT +01] Roma"), false, true},
    };
    // State carries from step to step, so the rows cannot be reordered: the last one expects a
    // hidden label because the step before it set ZonaVisible to false.
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("ZonaVisible", Variant(host::Boolean::True)).status, Status::Ok);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        host.clearLog();
        ASSERT_EQ(clock.put(row.name, row.value).status, Status::Ok);
        EXPECT_EQ(clock.label("lblZona").visible(), row.zoneVisible);
        EXPECT_EQ(logged(LogEntry::Kind::Event),
                  row.cambioZona ? std::vector<std::string>{"CambioZona"} : std::vector<std::string>{});
    }
    EXPECT_EQ(clock.get("FusoOrario").value, Variant(host::Integer{20})) << "captions never move the offset";
    // The caption reaches the label even while the label is hidden.
    EXPECT_EQ(clock.label("lblZona").caption(), u"[GMT +01] Roma");
    // 20 shifts local time by 19 hours.
    EXPECT_NEAR(number(clock.get("Hours")), 20 + std::fmod(kAfternoon / 3600, 12) - 1, 1e-9);
}

TEST_F(ClockTest, AZoneChangeReplacesAStillDisplay)
{
    headless::ControlSite& clock = newClock();
    // The timer is stopped first so that no tick replaces the ClockTime written next; 0.25 of a
    // day is 06:00.
    ASSERT_EQ(clock.put("TimerStart", Variant(host::Boolean::False)).status, Status::Ok);
    ASSERT_EQ(clock.put("ClockTime", Variant(host::Date{0.25})).status, Status::Ok);
    host.menuChoice(13);
    ASSERT_EQ(clock.click(), Status::Ok);
    // Row 13 has offset 1, which cancels the one-hour shift, so Hours shows local time again
    // rather than the 6 written above.
    EXPECT_NEAR(number(clock.get("Hours")), std::fmod(kAfternoon / 3600, 12), 1e-9);
    EXPECT_NEAR(number(clock.get("Seconds")), 15.5, 1e-9);
}

}  // namespace
}  // namespace clock_test
