// The clock object: its dispatch interface, initial values, accessor notifications and
// redraws, forwarded values and rejected values.

#include <gtest/gtest.h>

#include <cstring>

#include "clock_fixture.h"

namespace clock_test {
namespace {

using host::Status;
using host::Variant;

// Wraps the raw 32-bit value in host::Color first, so the Variant carries a colour rather than a
// plain integer.
Variant color(std::uint32_t value) { return Variant(host::Color{value}); }

// Compares the class description with the table position by position, so a moved, inserted or
// removed member fails here even if its own data is unchanged. Clients bind to slot positions and
// ids, which makes both part of the published interface.
TEST(ClockDescription, DispatchInterfaceInSlotOrder)
{
    struct Row {
        const char* name;
        host::DispId id;
        rt::MemberKind kind;
        rt::TypeCode type;
        // For a property this holds the type of its value, since parameters() is expected to yield
        // that single parameter. An empty string means the member takes no parameters.
        const char* params;  // parameter types, '&' after a by-reference one
    };
    using K = rt::MemberKind;
    using T = rt::TypeCode;
    // Property ids fall by one from 0x68030036 (TimerStart) to 0x68030028 (ClockTime), and go on
    // after the methods with 0x68030027 (Picture). Font has the standard id -512 and uses up no
    // number: ZonaVisible is 0x68030024 and BackStyle, after Font, is 0x68030023. Method ids rise
    // instead, with gaps, as from 0x60030037 to 0x6003003A.
    const Row rows[] = {
        {"TimerStart", 0x68030036, K::Property, T::Boolean, "Boolean"},
        {"FusoOrario", 0x68030035, K::Property, T::Integer, "Integer"},
        {"ZonaFusoOrario", 0x68030034, K::Property, T::String, "String"},
        {"ShowLetters", 0x68030033, K::Property, T::Boolean, "Boolean"},
        {"HourColor", 0x68030032, K::Property, T::Color, "OLE_COLOR"},
        {"MinuteColor", 0x68030031, K::Property, T::Color, "OLE_COLOR"},
        {"SecondColor", 0x68030030, K::Property, T::Color, "OLE_COLOR"},
        {"Hours", 0x6803002F, K::Property, T::Double, "Double"},
        {"Minutes", 0x6803002E, K::Property, T::Double, "Double"},
        {"Seconds", 0x6803002D, K::Property, T::Double, "Double"},
        {"MinuteTickColor", 0x6803002C, K::Property, T::Color, "OLE_COLOR"},
        {"HourTickColor", 0x6803002B, K::Property, T::Color, "OLE_COLOR"},
        {"BorderColor", 0x6803002A, K::Property, T::Color, "OLE_COLOR"},
        {"BackColor", 0x68030029, K::Property, T::Color, "OLE_COLOR"},
        {"ClockTime", 0x68030028, K::Property, T::Date, "Date"},
        {"PrintIfAmbient", 0x60030037, K::Method, T::Void, ""},
        {"Reset", 0x6003003A, K::Method, T::Void, ""},
        {"GetTime", 0x6003003D, K::Method, T::Void, ""},
        {"PrintClock", 0x6003003E, K::Method, T::Void, ""},
        {"PrintTics", 0x6003003F, K::Method, T::Void, ""},
        {"DrawHand", 0x60030040, K::Method, T::Void, "Double& Double& Long& Integer&"},
        {"FMod", 0x60030041, K::Method, T::Double, "Double& Double&"},
        {"Sign", 0x60030042, K::Method, T::Integer, "Double&"},
        {"Sine", 0x60030043, K::Method, T::Double, "Double"},
        {"Cosine", 0x60030044, K::Method, T::Double, "Double"},
        {"Picture", 0x68030027, K::Property, T::Picture, "Picture"},
        {"DigitalBackColor", 0x68030026, K::Property, T::Color, "OLE_COLOR"},
        {"DigitalForeColor", 0x68030025, K::Property, T::Color, "OLE_COLOR"},
        {"ZonaVisible", 0x68030024, K::Property, T::Boolean, "Boolean"},
        {"Font", -512, K::Property, T::Font, "Font"},
        {"BackStyle", 0x68030023, K::Property, T::Integer, "Integer"},
    };
    const auto& members = varnolt::kClockClass.members;
    // The loop below indexes rows with a bound taken from members, so unequal sizes must end the
    // test here.
    ASSERT_EQ(members.size(), std::size(rows));
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const rt::Member& m = members[i];
        EXPECT_EQ(m.name, rows[i].name);
        EXPECT_EQ(m.id, rows[i].id);
        EXPECT_EQ(m.kind, rows[i].kind);
        EXPECT_EQ(m.type, rows[i].type);
        // Rebuilds the table's notation: type names joined by single spaces, each by-reference one
        // followed by '&'. For DrawHand the loop grows "Double&" step by step into "Double&
        // Double& Long& Integer&".
        std::string params;
        for (const rt::ParamInfo& p : m.parameters())
            params += (params.empty() ? "" : " ") + std::string(rt::typeName(p.type)) + (p.byRef ? "&" : "");
        EXPECT_EQ(params, rows[i].params);
        // Methods are left out because only properties are expected to carry both accessors.
        if (m.kind == K::Property) {
            EXPECT_TRUE(m.get && m.put) << "every property reads and writes";
        }
    }
}

// Checks the parts of the description that registration and type information rest on. The GUIDs,
// the ProgID and the event ids identify the class to its clients, so changing one breaks clients
// that already use it.
TEST(ClockDescription, HelpTextsEventsAndIdentity)
{
    const rt::ClassDescription& c = varnolt::kClockClass;
    struct Help {
        const char* name;
        const char* text;
    };
    const Help helps[] = {
        {"Picture", "Restituisce o imposta un elemento grafico da visualizzare in un controllo."},
        {"DigitalBackColor", "Restituisce o imposta il colore di sfondo utilizzato per la "
                             "visualizzazione di testo e grafica in un oggetto."},
        {"DigitalForeColor", "Restituisce o imposta il colore di primo piano utilizzato per la "
                             "visualizzazione di testo e grafica in un oggetto."},
        {"Font", "Restituisce un oggetto Font."},
    };
    // Each non-empty help text adds 1, because the bool converts to an integer. The total of 4,
    // together with the four distinct lookups below, proves that exactly the listed members have a
    // text.
    int withHelp = 0;
    for (const rt::Member& m : c.members) withHelp += !m.help.empty();
    EXPECT_EQ(withHelp, 4) << "no other member has a help text";
    for (const Help& h : helps) {
        SCOPED_TRACE(h.name);
        const rt::Member* m = c.findMember(host::fromUtf8(h.name));
        // The next line dereferences m, so a name that is not found has to end the test.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->help, h.text);
    }

    // The checks below index events 0 and 1, so the size is settled first.
    ASSERT_EQ(c.events.size(), 2u);
    EXPECT_EQ(c.events[0].name, "Click");
    EXPECT_EQ(c.events[0].id, 1);
    EXPECT_EQ(c.events[0].help,
              "Viene generato quando si preme e quindi si rilascia un pulsante del mouse su un oggetto.");
    EXPECT_EQ(c.events[1].name, "CambioZona");
    EXPECT_EQ(c.events[1].id, 2);
    EXPECT_TRUE(c.events[1].help.empty());

    EXPECT_EQ(c.clsid.toString(), "{65955E82-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(c.progId, "Delvaro.Clock");
    EXPECT_TRUE(c.isControl);
    EXPECT_EQ(c.threadingModel, "Apartment");
    EXPECT_EQ(c.defaultInterface.name, "_Clock");
    EXPECT_EQ(c.defaultInterface.iid.toString(), "{65956050-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(c.defaultInterface.predecessor.toString(), "{65955E81-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(c.eventInterface.name, "__Clock");
    EXPECT_EQ(c.eventInterface.iid.toString(), "{65956051-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(c.eventInterface.predecessor.toString(), "{65955E83-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(c.miscStatus, 0x00020191u);
    ASSERT_NE(c.toolbox, nullptr);
    EXPECT_EQ(c.toolbox->resourceId, 30000u);
    // Pixels are palette indices from 0 to 15, so each one fits in four bits.
    for (std::uint8_t pixel : c.toolbox->pixels) EXPECT_LT(pixel, 16);

    const rt::TypeLibraryInfo& lib = varnolt::kModule.typeLibrary;
    EXPECT_EQ(lib.name, "Delvaro");
    EXPECT_EQ(lib.id.toString(), "{65955E86-00AB-11D4-9842-00A0C96F7F74}");
    EXPECT_EQ(lib.majorVersion, 5);
    EXPECT_EQ(lib.minorVersion, 1);
}

// Looks at the surface, the timer and the two labels right after creation, with no saved set
// loaded, so the values come from the class design and from what initialisation does to it.
TEST_F(ClockTest, ConstituentsHaveTheirCreationSettings)
{
    host.setUserMode(true);
    headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");

    EXPECT_EQ(clock.surface().width(), 3060);
    EXPECT_EQ(clock.surface().height(), 2895);
    // The surface font as designed; every redraw then sets its size and weight for the
    // hour numbers.
    const host::FontDesign& surfaceFont = varnolt::kClockClass.design.surface.font;
    EXPECT_EQ(surfaceFont.name, u"MS Sans Serif");
    EXPECT_EQ(surfaceFont.size, 8.25f);
    EXPECT_TRUE(surfaceFont.bold);
    // Only the name is compared on the live font. Size and weight are checked on the design above,
    // because drawing changes them on the surface.
    EXPECT_EQ(clock.surface().font()->name(), u"MS Sans Serif");

    const auto& timer = clock.timer("Timer1").state();
    EXPECT_EQ(timer.interval, 1000);
    // The timer runs from creation, although the TimerStart property of a new clock reads False,
    // as the initial values test shows.
    EXPECT_TRUE(timer.enabled);

    struct LabelRow {
        const char* name;
        // A null caption means the text is not compared. The digital read-out uses this, as its
        // row gives no fixed text.
        const char16_t* caption;
        std::uint32_t back, fore;
        const char16_t* font;
        float size;
        bool bold;
        float left, top, width, height;
    };
    const LabelRow rows[] = {
        {"lblZona", u"Label1", 0x80000005, 0x80, u"Small Fonts", 6.75f, false, 1275, 540, 405, 165},
        {"lblClockDigit", nullptr, 0x80000005, 0xC0, u"Arial", 12, true, 930, 1920, 990, 285},
    };
    for (const LabelRow& row : rows) {
        SCOPED_TRACE(row.name);
        const headless::LabelState& label = clock.label(row.name).state();
        if (row.caption) {
            EXPECT_EQ(label.caption, row.caption);
        }
        EXPECT_EQ(label.backColor.value, row.back);
        EXPECT_EQ(label.foreColor.value, row.fore);
        EXPECT_EQ(label.font->name(), row.font);
        EXPECT_EQ(label.font->size(), row.size);
        EXPECT_EQ(label.font->bold(), row.bold);
        EXPECT_EQ(label.left, row.left);
        EXPECT_EQ(label.top, row.top);
        EXPECT_EQ(label.width, row.width);
        EXPECT_EQ(label.height, row.height);
    }
}

// Reads the properties of a clock that was created but never loaded. Some of these values differ
// from the defaults of the saved set: BorderColor is 8882055 here but 0 after loading an empty
// set, and FusoOrario is 0 here but 1 there.
TEST_F(ClockTest, InitialValuesAfterInitialize)
{
    host.setUserMode(true);
    headless::ControlSite& clock = host.create(varnolt::kModule, varnolt::kClockClass, "Clock1");
    struct Row {
        const char* name;
        Variant value;
    };
    const Row rows[] = {
        {"HourColor", color(11513775)},
        {"MinuteColor", color(12434877)},
        {"SecondColor", color(255)},
        {"MinuteTickColor", color(16711680)},
        {"HourTickColor", color(32000)},
        {"BorderColor", color(8882055)},
        {"BackColor", color(0x8000000F)},
        {"ShowLetters", Variant(host::Boolean::True)},
        {"TimerStart", Variant(host::Boolean::False)},
        {"FusoOrario", Variant(host::Integer{0})},
        {"ZonaFusoOrario", Variant(u"")},
        {"ZonaVisible", Variant(host::Boolean::False)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        headless::Result r = clock.get(row.name);
        EXPECT_EQ(r.status, Status::Ok);
        EXPECT_EQ(r.value, row.value);
    }
    EXPECT_FALSE(clock.label("lblZona").visible());
    // FusoOrario 0 shows local time one hour earlier: 13:30:15.5 on the twelve-hour dial.
    EXPECT_NEAR(number(clock.get("Hours")), kAfternoon / 3600 - 12 - 1, 1e-9);
    // The hands hold fractions, not whole units. At 14:30:15.5, kAfternoon / 60 is about 870.26,
    // and taking off the 840 minutes of the 14 full hours leaves about 30.26.
    EXPECT_NEAR(number(clock.get("Minutes")), kAfternoon / 60 - 14 * 60, 1e-9);
    EXPECT_NEAR(number(clock.get("Seconds")), 15.5, 1e-9);
    // Initialisation wrote BackColor through its property and drew once.
    EXPECT_EQ(logged(LogEntry::Kind::PropertyChanged), std::vector<std::string>{"BackColor"});
    // Shows that creation drew something. It does not count the redraws.
    EXPECT_FALSE(clock.surface().ops().empty());
}

// The smallest picture the interface allows. The tests pass it around and compare it by pointer,
// so its size and its empty image data play no part.
struct Picture final : host::Picture {
    int widthPixels() const override { return 1; }
    int heightPixels() const override { return 1; }
    std::vector<unsigned char> encodedPng() const override { return {}; }
};

// Each write's notification key and whether it redraws the dial in design and in run mode.
TEST_F(ClockTest, EveryWriteNotifiesItsKeyAndRedrawsByItsPattern)
{
    struct Row {
        const char* name;
        Variant value;
        const char* key;  // nullptr: no notification
        // Design and run mode have separate columns because most writes that draw do so in design
        // mode alone.
        bool redrawsInDesign;
        bool redrawsInRun;
    };
    // The rows fall into four patterns. Colours of the dial and hand positions notify and redraw
    // in design mode only. ShowLetters, TimerStart and the two zone properties redraw in both
    // modes without notifying. ClockTime does neither. The remaining rows, from Picture on, notify
    // without redrawing the dial.
    const Row rows[] = {
        {"HourColor", color(0xFF), "HourColor", true, false},
        {"MinuteColor", color(0xFF), "MinuteColor", true, false},
        {"SecondColor", color(0xFF00), "SecondColor", true, false},
        {"Hours", Variant(-5.5), "Hours", true, false},
        {"Minutes", Variant(7.25), "Minutes", true, false},
        {"Seconds", Variant(59.5), "Seconds", true, false},
        {"MinuteTickColor", color(0x10), "MinuteTickColor", true, false},
        {"HourTickColor", color(0x20), "HourTickColor", true, false},
        {"BorderColor", color(0x30), "BorderColor", true, false},
        {"BackColor", color(0xFFFFFF), "BackColor", true, false},
        {"ShowLetters", Variant(host::Boolean::False), nullptr, true, true},
        {"TimerStart", Variant(host::Boolean::True), nullptr, true, true},
        {"FusoOrario", Variant(host::Integer{3}), nullptr, true, true},
        {"ZonaFusoOrario", Variant(u"[GMT +03] Baghdad"), nullptr, true, true},
        {"ClockTime", Variant(host::Date{0.75}), nullptr, false, false},
        {"Picture", Variant(host::ObjectRef(std::make_shared<Picture>())), "Picture", false, false},
        {"DigitalBackColor", color(0xC0C000), "DigitalBackColor", false, false},
        {"DigitalForeColor", color(0x800000), "DigitalForeColor", false, false},
        {"ZonaVisible", Variant(host::Boolean::True), "ZonaVisible", false, false},
        {"Font", Variant(host::ObjectRef(host::Font::make(u"Arial", 10))), "Font", false, false},
        {"BackStyle", Variant(host::Integer{1}), "BackStyle", false, false},
    };
    for (bool runMode : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (runMode ? " in run mode" : " in design mode"));
            // Each row gets its own clock, named after the property, so that no write can
            // influence the result of a later row.
            headless::ControlSite& clock = newClock(runMode, row.name);
            // The mark has to be set after creation and before the write, because creation itself
            // draws and redrawn() must answer for the write alone.
            markSurface(clock);
            // Creation notifies BackColor, so entries logged up to here must not count towards the
            // write.
            host.clearLog();

            headless::Result r = clock.put(row.name, row.value);

            ASSERT_EQ(r.status, Status::Ok);
            std::vector<std::string> expected;
            if (row.key) expected.push_back(row.key);
            // Compares the whole list, so a second notification or one under another key fails as
            // well as a missing one.
            EXPECT_EQ(logged(LogEntry::Kind::PropertyChanged), expected);
            EXPECT_EQ(redrawn(clock), runMode ? row.redrawsInRun : row.redrawsInDesign);
            // Hands, fonts and pictures are read back in tests of their own below, and ClockTime
            // is not compared at all. The names are C strings, so strcmp is needed: == would
            // compare addresses.
            if (row.value.type() != host::VarType::Dispatch && std::strcmp(row.name, "ClockTime") != 0 &&
                std::strcmp(row.name, "Hours") != 0 && std::strcmp(row.name, "Minutes") != 0 &&
                std::strcmp(row.name, "Seconds") != 0) {
                EXPECT_EQ(clock.get(row.name).value, row.value) << "reads back what was written";
            }
            // The second pass creates clocks under the same names, so each one is removed before
            // the loop goes on.
            host.remove(row.name);
        }
    }
}

// The hands accept any double: -5.5 and 1e9 lie far off a dial and still come back without
// wrapping or clamping. Exact comparison is right here because nothing is calculated between put
// and get.
TEST_F(ClockTest, HandPositionsAreStoredUnchecked)
{
    headless::ControlSite& clock = newClock();
    for (const char* name : {"Hours", "Minutes", "Seconds"})
        for (double value : {-5.5, 0.125, 1e9}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(value));
            ASSERT_EQ(clock.put(name, Variant(value)).status, Status::Ok);
            EXPECT_EQ(number(clock.get(name)), value);
        }
}

// In run mode a new HourColor normally leaves the dial alone. When the ambient mode cannot be
// read, the clock draws as it does in design mode, and the write still returns Ok.
TEST_F(ClockTest, PrintIfAmbientRedrawsWhenTheModeCannotBeRead)
{
    headless::ControlSite& clock = newClock(true);
    clock.setUserModeStatus(Status::Unexpected);
    markSurface(clock);
    ASSERT_EQ(clock.put("HourColor", color(0xFF)).status, Status::Ok);
    EXPECT_TRUE(redrawn(clock));
}

// HourColor is stored without a check, so a colour that cannot be drawn shows up only when
// drawing. PrintIfAmbient hides that error from its caller, while PrintClock, called directly,
// returns it.
TEST_F(ClockTest, PrintIfAmbientSwallowsDrawingFailures)
{
    headless::ControlSite& clock = newClock(false);
    // A colour the surface rejects fails every design-mode redraw, but not the write.
    EXPECT_EQ(clock.put("HourColor", color(0x7F000000)).status, Status::Ok);
    EXPECT_EQ(clock.call("PrintIfAmbient").status, Status::Ok);
    EXPECT_EQ(clock.call("PrintClock").status, Status::InvalidPropertyValue);
}

// These properties pass their value on to the surface, a label or a font holder, which may refuse
// it. A refusal has to reach the caller as a status and leave both the old value and the log
// untouched.
TEST_F(ClockTest, RejectedForwardedValuesChangeNothingAndNotifyNothing)
{
    struct Row {
        const char* name;
        Variant value;
        Status status;
    };
    // The system colour 0x80000005 is accepted elsewhere in these tests, while 0x80000040 is
    // refused. A null font object gives Status::Pointer rather than an invalid value.
    const Row rows[] = {
        {"BackStyle", Variant(host::Integer{2}), Status::InvalidPropertyValue},
        {"BackColor", color(0x7F000000), Status::InvalidPropertyValue},
        {"DigitalBackColor", color(0x80000040), Status::InvalidPropertyValue},
        {"DigitalForeColor", color(0x01000000), Status::InvalidPropertyValue},
        {"Font", Variant(host::ObjectRef()), Status::Pointer},
    };
    // One clock serves all rows, because a rejected write must leave it as it was.
    headless::ControlSite& clock = newClock(false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Variant before = clock.get(row.name).value;
        host.clearLog();
        EXPECT_EQ(clock.put(row.name, row.value).status, row.status);
        // The whole log must be empty, not just the property notifications, so a stray event would
        // fail too.
        EXPECT_TRUE(host.log().empty());
        EXPECT_EQ(clock.get(row.name).value, before);
    }
}

// Reading Font hands out the label's live object, not a copy. A caller who changes that object
// changes the read-out at once, without putting the property back.
TEST_F(ClockTest, FontIsTheReadOutsOwnObject)
{
    headless::ControlSite& clock = newClock();
    headless::Result r = clock.get("Font");
    ASSERT_EQ(r.status, Status::Ok);
    // The static cast does no type check at run time. It relies on the Font property returning
    // nothing but a host::Font.
    auto font = std::static_pointer_cast<host::Font>(r.value.object());
    ASSERT_TRUE(font);
    EXPECT_EQ(font.get(), clock.label("lblClockDigit").font().get());

    bool bold = font->bold();
    // Flipping the current weight, instead of setting a fixed one, makes sure there is a change to
    // see whatever the font starts with.
    font->setBold(!bold);
    EXPECT_EQ(clock.label("lblClockDigit").font()->bold(), !bold);
}

// The picture is shared, not copied: the surface and the property must both give back the very
// pointer that was put.
TEST_F(ClockTest, PictureIsTheSurfacesOwnObject)
{
    headless::ControlSite& clock = newClock();
    auto picture = std::make_shared<Picture>();
    ASSERT_EQ(clock.put("Picture", Variant(host::ObjectRef(picture))).status, Status::Ok);
    EXPECT_EQ(clock.surface().picture().get(), picture.get());
    EXPECT_EQ(clock.get("Picture").value.object().get(), picture.get());
}

// Putting ZonaVisible acts on the label directly. It shows the design text "Label1" even though
// ZonaFusoOrario is still empty on a new clock. Loading a saved set differs: there an empty
// caption keeps the label hidden.
TEST_F(ClockTest, ZonaVisibleShowsTheCaptionWhateverItsText)
{
    headless::ControlSite& clock = newClock();
    ASSERT_EQ(clock.put("ZonaVisible", Variant(host::Boolean::True)).status, Status::Ok);
    EXPECT_TRUE(clock.label("lblZona").visible());
    EXPECT_EQ(clock.label("lblZona").caption(), u"Label1");
    ASSERT_EQ(clock.put("ZonaVisible", Variant(host::Boolean::False)).status, Status::Ok);
    EXPECT_FALSE(clock.label("lblZona").visible());
}

}  // namespace
}  // namespace clock_test
