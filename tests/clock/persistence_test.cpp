// The saved property set: its 20 keys in order with value and default types, reading with
// its side effects, writing, and where each stops on a failure.

#include <gtest/gtest.h>

#include <algorithm>

#include "clock_fixture.h"
#include "container/bag/memory_bag.h"

namespace clock_test {
namespace {

using host::Status;
using host::Variant;
using host::VarType;

// Records every call the clock makes; reads answer with the default, and the call named
// failAt fails.
class RecordingBag final : public host::PropertyBag {
public:
    // Reads leave value empty, because the clock supplies only a key and a default there; checks
    // on value make sense for writes alone.
    struct Call {
        std::string key;
        Variant value, defaultValue;
    };
    std::vector<Call> reads, writes;
    // Compared with the key after the call has been recorded, so the failing call itself is
    // counted in reads or writes.
    std::string failAt;

    Status readProperty(host::StringView name, const Variant& defaultValue, Variant& value) override
    {
        reads.push_back({host::toUtf8(name), {}, defaultValue});
        // Returning before the assignment leaves the caller's value as it was, as a bag that could
        // not deliver the entry would.
        if (host::toUtf8(name) == failAt) return Status::Fail;
        value = defaultValue;
        return Status::Ok;
    }
    Status writeProperty(host::StringView name, const Variant& value, const Variant& defaultValue) override
    {
        writes.push_back({host::toUtf8(name), value, defaultValue});
        return host::toUtf8(name) == failAt ? Status::Fail : Status::Ok;
    }
};

// A minimal picture object. The round trip recognises it by its pointer, and elsewhere it serves
// as an object of the wrong kind for the Font entry.
struct Picture final : host::Picture {
    int widthPixels() const override { return 1; }
    int heightPixels() const override { return 1; }
    std::vector<unsigned char> encodedPng() const override { return {}; }
};

// One row describes both directions of an entry. The written type and the default's type are kept
// apart because they can differ: Hours is written as an R8 but its default is the I2 14.
struct EntryRow {
    const char* key;
    VarType written;
    VarType defaultType;
    double defaultValue;  // numbers; NAN for texts and objects
};
// NAN compares unequal even to itself, so rows holding it have to be recognised with std::isnan
// and not with ==.
const double kNone = NAN;
// At 14:30:15.5 the current hour is 14 and the current second 15.
const EntryRow kEntries[] = {
    {"HourColor", VarType::I4, VarType::I4, 11513775},
    {"MinuteColor", VarType::I4, VarType::I4, 12434877},
    {"Secondcolor", VarType::I4, VarType::I2, 255},
    {"Hours", VarType::R8, VarType::I2, 14},
    {"Minutes", VarType::R8, VarType::I2, 12},
    {"Seconds", VarType::R8, VarType::I2, 15},
    {"MinuteTickColor", VarType::I4, VarType::I4, 16711680},
    {"HourTickColor", VarType::I4, VarType::I2, 32000},
    {"BorderColor", VarType::I4, VarType::I2, 0},
    {"BackColor", VarType::I4, VarType::I4, -2147483633.0},
    {"ShowLetters", VarType::Bool, VarType::Bool, -1},
    {"TimerStart", VarType::Bool, VarType::Bool, 0},
    {"FusoOrario", VarType::I2, VarType::I2, 1},
    {"ZonaFusoOrario", VarType::BStr, VarType::BStr, kNone},
    {"Picture", VarType::Dispatch, VarType::Dispatch, kNone},
    {"DigitalBackColor", VarType::I4, VarType::I4, 12632064},
    {"DigitalForeColor", VarType::I4, VarType::I4, 8388608},
    {"ZonaVisible", VarType::Bool, VarType::I2, 0},
    {"BackStyle", VarType::I2, VarType::I2, 0},
    {"Font", VarType::Dispatch, VarType::Dispatch, kNone},
};

// Checks one recorded call against its row. Key and default are checked for reads and writes
// alike, since the clock has to offer the same default in both directions; otherwise a value left
// out on saving would come back as something else.
void expectEntry(const RecordingBag::Call& call, const EntryRow& row, bool writing)
{
    EXPECT_EQ(call.key, row.key);
    if (writing) {
        EXPECT_EQ(call.value.type(), row.written);
    }
    EXPECT_EQ(call.defaultValue.type(), row.defaultType);
    // number() reports a failure for a value that is not numeric, so text and object defaults are
    // skipped here and checked by index in the test.
    if (!std::isnan(row.defaultValue)) {
        EXPECT_EQ(number(call.defaultValue), row.defaultValue);
    }
}

// A RecordingBag shows what the clock itself hands over: all 20 entries, including those equal to
// their defaults. Leaving defaults out of a saved set therefore happens on the bag's side, which
// is why each write has to carry the right default.
TEST_F(ClockTest, TwentyEntriesInOrderWithTheirTypesAndDefaults)
{
    headless::ControlSite& clock = newClock();
    RecordingBag bag;
    ASSERT_EQ(clock.save(bag), Status::Ok);
    ASSERT_EQ(clock.load(bag), Status::Ok);
    // These have to be assertions that end the test, because the loop and the checks after it
    // index up to entry 19.
    ASSERT_EQ(bag.writes.size(), 20u);
    ASSERT_EQ(bag.reads.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(kEntries[i].key);
        expectEntry(bag.writes[i], kEntries[i], true);
        expectEntry(bag.reads[i], kEntries[i], false);
    }
    // Indexes 13, 14 and 19 are the rows marked kNone, whose defaults expectEntry passes over.
    EXPECT_EQ(bag.reads[13].defaultValue, Variant(u"[GMT +01] Roma"));
    EXPECT_FALSE(bag.reads[14].defaultValue.object()) << "no picture";
    auto font = std::static_pointer_cast<host::Font>(bag.reads[19].defaultValue.object());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->attributes(), host.font()) << "the ambient font";
}

// Loading takes the place of initNew() here, so the clock comes straight from host.create() and
// not from newClock(), which would also give it a size.
TEST_F(ClockTest, AnEmptySavedSetGivesTheDefaults)
{
    host.setUserMode(true);
    headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
    // Drops whatever creation logged, so that the sequence compared at the end comes from the load
    // alone.
    host.clearLog();
    bag::MemoryBag empty;
    ASSERT_EQ(clock.load(empty), Status::Ok);

    struct Row {
        const char* name;
        Variant value;
    };
    // The rows use property names, not saved keys: the property is SecondColor while its key is
    // Secondcolor. The system colour 0x8000000F is the same 32 bits as the signed default
    // -2147483633 in kEntries.
    const Row rows[] = {
        {"HourColor", Variant(host::Color{11513775})},
        {"MinuteColor", Variant(host::Color{12434877})},
        {"SecondColor", Variant(host::Color{255})},
        {"MinuteTickColor", Variant(host::Color{16711680})},
        {"HourTickColor", Variant(host::Color{32000})},
        {"BorderColor", Variant(host::Color{0})},
        {"BackColor", Variant(host::Color{0x8000000F})},
        {"ShowLetters", Variant(host::Boolean::True)},
        {"TimerStart", Variant(host::Boolean::False)},
        {"FusoOrario", Variant(host::Integer{1})},
        {"ZonaFusoOrario", Variant(u"[GMT +01] Roma")},
        {"ZonaVisible", Variant(host::Boolean::False)},
        {"DigitalBackColor", Variant(host::Color{0x00C0C000})},
        {"DigitalForeColor", Variant(host::Color{0x00800000})},
        {"BackStyle", Variant(host::Integer{0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(clock.get(row.name).value, row.value);
    }
    // The properties also have to reach the inner timer, labels and font, so these are looked at
    // directly. The zone label gets its caption even while it stays hidden.
    EXPECT_FALSE(clock.timer("Timer1").state().enabled);
    EXPECT_FALSE(clock.label("lblZona").visible());
    EXPECT_EQ(clock.label("lblZona").caption(), u"[GMT +01] Roma");
    EXPECT_FALSE(clock.get("Picture").value.object());
    EXPECT_EQ(clock.label("lblClockDigit").font()->attributes(), host.font());
    // The layouts of entries 12 to 14 reloaded the hands with FusoOrario 1.
    EXPECT_NEAR(number(clock.get("Hours")), kAfternoon / 3600 - 12, 1e-9);
    // 52215.5 / 60 - 840 is about 30.258: half past plus 15.5 seconds as a fraction. The default
    // of 12 read for Minutes earlier in the load has been replaced, because the zone entries come
    // after the three hand entries.
    EXPECT_NEAR(number(clock.get("Minutes")), kAfternoon / 60 - 14 * 60, 1e-9);
    EXPECT_NEAR(number(clock.get("Seconds")), 15.5, 1e-9);

    // Side effects of reading, in order: the puts notify, the zone put raises CambioZona once.
    std::vector<std::string> seen;
    for (const LogEntry& e : host.log()) seen.push_back((e.kind == LogEntry::Kind::Event ? "event " : "") + e.name);
    // Entries such as HourColor, TimerStart and DigitalBackColor are missing from this list
    // because reading them logs nothing. The order follows the entry order, so moving an entry or
    // reading it through a notifying put changes the result.
    EXPECT_EQ(seen, (std::vector<std::string>{"Hours", "Minutes", "Seconds", "BackColor", "event CambioZona",
                                              "Picture", "Font"}));
}

// Gives the properties values away from their defaults so that no entry is dropped, saves, loads
// into a second clock, saves again and compares the two sets entry by entry.
TEST_F(ClockTest, SaveAndLoadRoundTrip)
{
    headless::ControlSite& first = newClock(true, "First");
    auto picture = std::make_shared<Picture>();
    const std::pair<const char*, Variant> puts[] = {
        {"HourColor", Variant(host::Color{0x0000FF})},
        {"MinuteColor", Variant(host::Color{0x00FF00})},
        {"SecondColor", Variant(host::Color{0xFF0000})},
        {"MinuteTickColor", Variant(host::Color{0x101010})},
        {"HourTickColor", Variant(host::Color{0x202020})},
        {"BorderColor", Variant(host::Color{0x303030})},
        {"BackColor", Variant(host::Color{0x80000005})},
        {"ShowLetters", Variant(host::Boolean::False)},
        {"TimerStart", Variant(host::Boolean::True)},
        {"ZonaVisible", Variant(host::Boolean::True)},
        {"Picture", Variant(host::ObjectRef(picture))},
        {"DigitalBackColor", Variant(host::Color{0x404040})},
        {"DigitalForeColor", Variant(host::Color{0x505050})},
        {"BackStyle", Variant(host::Integer{1})},
        {"Font", Variant(host::ObjectRef(host::Font::make(u"Courier New", 11, true)))},
    };
    for (const auto& [name, value] : puts) ASSERT_EQ(first.put(name, value).status, Status::Ok) << name;
    // The zone is picked through the menu and not by a put, and the choice has to be set before
    // click() asks for it. It sets both zone entries, ending at the Islamabad caption checked
    // below.
    host.menuChoice(17);
    ASSERT_EQ(first.click(), Status::Ok);

    headless::Saved saved = first.save();
    ASSERT_EQ(saved.status, Status::Ok);
    for (std::size_t i = 0; i < saved.bag.entries().size(); ++i) {
        const bag::Entry& entry = saved.bag.entries()[i];
        SCOPED_TRACE(host::toUtf8(entry.key));
        // Looked up by key and not by position, since an entry left out as a default would shift
        // all the later ones.
        auto row = std::find_if(std::begin(kEntries), std::end(kEntries),
                                [&](const EntryRow& r) { return host::fromUtf8(r.key) == entry.key; });
        ASSERT_NE(row, std::end(kEntries));
        EXPECT_EQ(entry.value.type(), row->written);
    }
    // Hours, Minutes and Seconds need no put to be counted: their running values carry fractions,
    // such as 15.5 seconds against a default of 15.
    EXPECT_EQ(saved.bag.entries().size(), 20u) << "every entry differs from its default";

    host.setUserMode(true);
    headless::ControlSite& second = host.create(varnolt::kModule, varnolt::kClockClass, "Second");
    ASSERT_EQ(second.load(saved.bag), Status::Ok);
    headless::Saved again = second.save();
    ASSERT_EQ(again.bag.entries().size(), saved.bag.entries().size());
    for (std::size_t i = 0; i < again.bag.entries().size(); ++i) {
        SCOPED_TRACE(host::toUtf8(saved.bag.entries()[i].key));
        EXPECT_EQ(again.bag.entries()[i].key, saved.bag.entries()[i].key);
        EXPECT_TRUE(bag::sameValue(again.bag.entries()[i].value, saved.bag.entries()[i].value));
    }
    EXPECT_TRUE(second.label("lblZona").visible());
    EXPECT_EQ(second.label("lblZona").caption(), u"[GMT +05] Islamabad");
    EXPECT_TRUE(second.timer("Timer1").state().enabled);
    // The same pointer comes out at the far end, so the picture passes through put, save and load
    // as a reference and is not rebuilt from encoded data.
    EXPECT_EQ(second.surface().picture().get(), picture.get());
}

// The empty load comes first because a newly created clock does not hold the defaults; only after
// it do the plain properties equal what a save compares them with.
TEST_F(ClockTest, DefaultsAreNotWritten)
{
    host.setUserMode(true);
    headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
    bag::MemoryBag empty;
    ASSERT_EQ(clock.load(empty), Status::Ok);
    // Saves afresh on each call, so the same lambda shows the keys before and after the puts.
    auto keys = [&] {
        std::vector<std::string> found;
        headless::Saved saved = clock.save();
        for (const bag::Entry& e : saved.bag.entries()) found.push_back(host::toUtf8(e.key));
        return found;
    };
    // The hands still show the running time after the load, about 2.504, 30.258 and 15.5, against
    // the defaults 14, 12 and 15.
    EXPECT_EQ(keys(), (std::vector<std::string>{"Hours", "Minutes", "Seconds"}));
    // Minutes of exactly 12, and the current hour and second, equal their defaults.
    ASSERT_EQ(clock.put("Hours", Variant(14.0)).status, Status::Ok);
    // The R8 12.0 counts as equal to the I2 default 12, so the comparison goes by number and not
    // by type. Hours likewise keeps 14 as put; folded to 2 on a twelve-hour dial it would be
    // written.
    ASSERT_EQ(clock.put("Minutes", Variant(12.0)).status, Status::Ok);
    ASSERT_EQ(clock.put("Seconds", Variant(15.0)).status, Status::Ok);
    EXPECT_TRUE(keys().empty());
}

// The defaults of Hours and Seconds are the current hour, 0 to 23, and the current second,
// 0 to 59, also in the last millisecond of a second, where a reading rounded to the nearest
// Single would run into the next second (and at 23:59:59.999 into hour 24); a clock showing
// that hour and second saves neither.
TEST_F(ClockTest, TheCurrentHourAndSecondNeverRunAhead)
{
    struct Row {
        // Seconds since midnight, as setLocalTime() takes them.
        double time;
        host::Integer hour, second;
    };
    // Near 86400 neighbouring Singles are 1/128 apart, so 86399.999 rounds to 86400, which is hour
    // 24. In the same way 36059.999 rounds to 36060 and would give second 0 instead of 59. The
    // last two rows are whole seconds, where rounding changes nothing.
    const Row rows[] = {
        {23 * 3600 + 59 * 60 + 59.999, 23, 59},
        {10 * 3600 + 0 * 60 + 59.999, 10, 59},
        {23 * 3600 + 0 * 60 + 59.999, 23, 59},
        {23 * 3600 + 59 * 60 + 59, 23, 59},
        {0.0, 0, 0},
    };
    int made = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        // The time is set before the clock is made, so its hands start from this row's time.
        host.setLocalTime(row.time, kDay);
        // Clocks from earlier rows stay in the host, so each new one gets its own name.
        headless::ControlSite& clock = newClock(true, "Clock" + std::to_string(++made));
        RecordingBag bag;
        ASSERT_EQ(clock.save(bag), Status::Ok);
        ASSERT_EQ(clock.load(bag), Status::Ok);
        for (const auto& calls : {bag.writes, bag.reads}) {
            ASSERT_EQ(calls.size(), 20u);
            EXPECT_EQ(calls[3].defaultValue, Variant(row.hour));
            EXPECT_EQ(calls[5].defaultValue, Variant(row.second));
        }
        // The puts come after the load, which moves the hands again and would undo them.
        ASSERT_EQ(clock.put("Hours", Variant(static_cast<double>(row.hour))).status, Status::Ok);
        ASSERT_EQ(clock.put("Seconds", Variant(static_cast<double>(row.second))).status, Status::Ok);
        headless::Saved saved = clock.save();
        EXPECT_FALSE(saved.bag.find(u"Hours"));
        EXPECT_FALSE(saved.bag.find(u"Seconds"));
    }
}

// Creation values and saved defaults are two separate sets. An absent key is read back as the
// default, so a new clock has to write FusoOrario 0; without it a reload would give 1 and shift
// the time by an hour. BorderColor is similar: 8882055 at creation, 0 as default.
TEST_F(ClockTest, ANewClockSavedUnchangedWritesWhatDiffersFromTheDefaults)
{
    headless::ControlSite& clock = newClock();
    headless::Saved saved = clock.save();
    ASSERT_EQ(saved.status, Status::Ok);
    std::vector<std::string> keys;
    for (const bag::Entry& e : saved.bag.entries()) keys.push_back(host::toUtf8(e.key));
    EXPECT_EQ(keys, (std::vector<std::string>{"Hours", "Minutes", "Seconds", "BorderColor", "FusoOrario",
                                              "ZonaFusoOrario", "DigitalBackColor", "DigitalForeColor",
                                              "Font"}));
    EXPECT_EQ(saved.bag.find(u"FusoOrario")->value, Variant(host::Integer{0}));
    EXPECT_EQ(saved.bag.find(u"ZonaFusoOrario")->value, Variant(u""));
    EXPECT_EQ(saved.bag.find(u"BorderColor")->value, Variant(host::Color{8882055}));
}

// The zone label shows only when ZonaVisible is true and the caption is not empty. CambioZona
// follows the caption alone: once for any text in these rows, even the default or one kept hidden,
// and not at all for an empty one.
TEST_F(ClockTest, ReadingTheZoneEntries)
{
    struct Row {
        const char* what;
        std::vector<bag::Entry> entries;
        bool zoneVisible;
        int cambioZona;
    };
    const Row rows[] = {
        {"no entries", {}, false, 1},
        {"visible with the default caption", {{u"ZonaVisible", Variant(host::Boolean::True)}}, true, 1},
        {"an empty caption hides it",
         {{u"ZonaFusoOrario", Variant(u"")}, {u"ZonaVisible", Variant(host::Boolean::True)}}, false, 0},
        {"a caption kept hidden", {{u"ZonaFusoOrario", Variant(u"[GMT +09] Tokyo")}}, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host.setUserMode(true);
        headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
        // Without this, events from creation or from the previous row would be counted in this
        // row.
        host.clearLog();
        bag::MemoryBag saved(row.entries);
        ASSERT_EQ(clock.load(saved), Status::Ok);
        EXPECT_EQ(clock.label("lblZona").visible(), row.zoneVisible);
        EXPECT_EQ(logged(LogEntry::Kind::Event).size(), static_cast<std::size_t>(row.cambioZona));
        // An empty caption is written again as "".
        headless::Saved again = clock.save();
        const bag::Entry* caption = again.bag.find(u"ZonaFusoOrario");
        // Only a row that stored an empty caption gets this check. Its default is a real zone
        // name, so dropping the empty text would bring that name back on the next load.
        if (saved.find(u"ZonaFusoOrario") && saved.find(u"ZonaFusoOrario")->value == Variant(u"")) {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->value, Variant(u""));
        }
        // Frees the name, as each row creates its clock as Clock1.
        host.remove("Clock1");
    }
}

TEST_F(ClockTest, ASavedRunningTimerKeepsRunning)
{
    host.setUserMode(true);
    headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
    bag::MemoryBag saved({{u"TimerStart", Variant(host::Boolean::True)}});
    ASSERT_EQ(clock.load(saved), Status::Ok);
    EXPECT_TRUE(clock.timer("Timer1").state().enabled);
    host.tick();
    // One tick adds a second to 15.5. Starting from the default of 15 read for Seconds it would
    // give 16; the zone entries have reloaded the running time in between.
    EXPECT_NEAR(number(clock.get("Seconds")), 16.5, 1e-9);
}

// Reading has no rollback: what came before the failing entry stays applied, and what comes after
// is not touched. FusoOrario is the 13th entry, and 32768 is one more than a 16-bit Integer holds.
TEST_F(ClockTest, AZoneOffsetBeyond16BitsStopsTheReadAtItsEntry)
{
    host.setUserMode(true);
    headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
    host.clearLog();
    // The set holds entries from both sides of FusoOrario, so the checks can tell applied from
    // skipped.
    bag::MemoryBag saved({
        {u"HourColor", Variant(host::Color{0x123456})},
        {u"TimerStart", Variant(host::Boolean::True)},
        {u"FusoOrario", Variant(host::Long{32768})},
        {u"ZonaFusoOrario", Variant(u"[GMT +09] Tokyo")},
        {u"ZonaVisible", Variant(host::Boolean::True)},
        {u"BackStyle", Variant(host::Integer{1})},
    });
    EXPECT_EQ(clock.load(saved), Status::Overflow);
    EXPECT_EQ(clock.get("HourColor").value, Variant(host::Color{0x123456})) << "entries 1 to 12 applied";
    EXPECT_TRUE(clock.timer("Timer1").state().enabled);
    // The creation value 0, not the saved default 1: a failed conversion does not fall back to the
    // default.
    EXPECT_EQ(clock.get("FusoOrario").value, Variant(host::Integer{0}));
    EXPECT_EQ(clock.get("ZonaFusoOrario").value, Variant(u"")) << "the later entries keep their creation values";
    EXPECT_FALSE(clock.label("lblZona").visible());
    EXPECT_EQ(clock.get("ZonaVisible").value, Variant(host::Boolean::False));
    EXPECT_EQ(clock.get("BackStyle").value, Variant(host::Integer{0}));
    // CambioZona belongs to the caption entry, which the read did not reach.
    EXPECT_TRUE(logged(LogEntry::Kind::Event).empty());
}

TEST_F(ClockTest, EntriesThatDoNotConvertStopTheRead)
{
    struct Row {
        const char16_t* key;
        Variant value;
        Status status;
    };
    // Three kinds of refusal: TypeMismatch when the value cannot be converted at all, Overflow
    // when the number does not fit 16 bits, and InvalidPropertyValue when it converts but the
    // property does not accept it, as with BackStyle 2.
    const Row rows[] = {
        {u"HourColor", Variant(u"blue"), Status::TypeMismatch},
        {u"Hours", Variant(u"noon"), Status::TypeMismatch},
        {u"ShowLetters", Variant(u"maybe"), Status::TypeMismatch},
        {u"FusoOrario", Variant(-32769.0), Status::Overflow},
        {u"Picture", Variant(host::ObjectRef(host::Font::make(u"Arial", 8))), Status::TypeMismatch},
        {u"DigitalBackColor", Variant(host::Long{0x7F000000}), Status::InvalidPropertyValue},
        {u"BackStyle", Variant(host::Integer{2}), Status::InvalidPropertyValue},
        {u"Font", Variant(host::ObjectRef(std::make_shared<Picture>())), Status::TypeMismatch},
        {u"HourColor", Variant(u"255"), Status::Ok},  // text that is a number converts
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(host::toUtf8(row.key));
        host.setUserMode(true);
        headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
        // Each set holds a single entry and the rest take their defaults, so the status can only
        // come from the entry under test.
        bag::MemoryBag saved({{row.key, row.value}});
        EXPECT_EQ(clock.load(saved), row.status);
        host.remove("Clock1");
    }
}

// The clock passes the bag's own status back and makes no further calls. TimerStart is the 12th
// entry, so 12 calls are 11 that succeeded and the one that failed.
TEST_F(ClockTest, AFailingBagStopsAtItsEntry)
{
    headless::ControlSite& clock = newClock();
    RecordingBag bag;
    bag.failAt = "TimerStart";
    EXPECT_EQ(clock.save(bag), Status::Fail);
    EXPECT_EQ(bag.writes.size(), 12u) << "entries before the failure were handed over";
    EXPECT_EQ(clock.load(bag), Status::Fail);
    EXPECT_EQ(bag.reads.size(), 12u);
}

TEST_F(ClockTest, FirstTimeInitialisationSetsOnlyZonaVisible)
{
    // A width of 0 makes newClock() skip the resize, so only creation and initNew() have acted on
    // these values.
    headless::ControlSite& clock = newClock(true, "Clock1", 0);
    EXPECT_EQ(clock.get("ZonaVisible").value, Variant(host::Boolean::False));
    // Zero and not the saved default 1: first-time initialisation does not apply the defaults that
    // a load from an empty set would.
    EXPECT_EQ(clock.get("FusoOrario").value, Variant(host::Integer{0}));
    EXPECT_EQ(clock.get("ZonaFusoOrario").value, Variant(u""));
    EXPECT_EQ(clock.get("BorderColor").value, Variant(host::Color{8882055}));
}

}  // namespace
}  // namespace clock_test
