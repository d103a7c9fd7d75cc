// The Clock class as one table: identity, _Clock in slot order, __Clock, registration
// extras and the design its host builds it from. The runtime derives registration, names to
// ids, invoke and type information from it.

#include "clock/clock.h"
#include "clock/clock_class.h"

namespace varnolt {
namespace {


// Palette indices of the standard 16 colours used by the toolbox picture.
consteval rt::ToolboxBitmap toolbox(std::uint32_t resourceId, const char* const (&rows)[15])
{
    // Turns the rows of hex digits into one index per pixel, row by row from the top. In row 2 the
    // character at x = 5 is 'F', so pixels[2 * 16 + 5], which is pixels[37], becomes 70 - 65 + 10
    // = 15. Being consteval, it runs wholly at compile time.
    rt::ToolboxBitmap bitmap{.resourceId = resourceId};
    for (std::size_t y = 0; y < 15; ++y)
        for (std::size_t x = 0; x < 16; ++x) {
            // Digits come before letters in the character set, so one comparison tells them apart.
            // Letters must be upper case: 'f' would give 47, outside the 16 colours. A row one
            // character short would have its terminating zero read as a pixel.
            char c = rows[y][x];
            bitmap.pixels[y * 16 + x] =
                static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
        }
    return bitmap;
}

// A small clock face: black rim, white face, grey quarter ticks, black hands at three
// o'clock, a red second hand; silver (7) around it.
constexpr const char* kToolboxRows[15] = {
    "7777777777777777",
    "7777700000077777",
    "77700FF88FF00777",
    "7700FFF0FFFF0077",
    "770FFFF0FFFFF077",
    "700FFFF0FFFFF007",
    "70FFFFF0FFFFFF07",
    "708FFFF90000F807",
    "70FFFF9FFFFFFF07",
    "700FF9FFFFFFF007",
    "770F9FFFFFFFF077",
    "7700FFFFFFFF0077",
    "77700FF88FF00777",
    "7777700000077777",
    "7777777777777777",
};
// kClockClass keeps the address of this picture, so it has to be an object that lives as long as
// the program, not a temporary.
constexpr rt::ToolboxBitmap kToolbox = toolbox(30000, kToolboxRows);

// The row order is the slot order of a dual interface, so moving or inserting a row breaks clients
// bound to slots, and changing an id breaks clients that stored it. Ids do not follow the slots:
// the first fifteen properties count down from 0x68030036 to 0x68030028, the methods count up with
// gaps, and the later properties go on down from 0x68030027. Font alone has -512, the standard id
// for a control's font. Parameter names stand in the order of the C++ parameters. The property
// names are also the keys the setters pass to propertyChanged, so both must be changed together.
constexpr rt::Member kMembers[] = {
    rt::property<&Clock::TimerStart, &Clock::setTimerStart>("TimerStart", 0x68030036),
    rt::property<&Clock::FusoOrario, &Clock::setFusoOrario>("FusoOrario", 0x68030035),
    rt::property<&Clock::ZonaFusoOrario, &Clock::setZonaFusoOrario>("ZonaFusoOrario", 0x68030034),
    rt::property<&Clock::ShowLetters, &Clock::setShowLetters>("ShowLetters", 0x68030033),
    rt::property<&Clock::HourColor, &Clock::setHourColor>("HourColor", 0x68030032),
    rt::property<&Clock::MinuteColor, &Clock::setMinuteColor>("MinuteColor", 0x68030031),
    rt::property<&Clock::SecondColor, &Clock::setSecondColor>("SecondColor", 0x68030030),
    rt::property<&Clock::Hours, &Clock::setHours>("Hours", 0x6803002F),
    rt::property<&Clock::Minutes, &Clock::setMinutes>("Minutes", 0x6803002E),
    rt::property<&Clock::Seconds, &Clock::setSeconds>("Seconds", 0x6803002D),
    rt::property<&Clock::MinuteTickColor, &Clock::setMinuteTickColor>("MinuteTickColor", 0x6803002C),
    rt::property<&Clock::HourTickColor, &Clock::setHourTickColor>("HourTickColor", 0x6803002B),
    rt::property<&Clock::BorderColor, &Clock::setBorderColor>("BorderColor", 0x6803002A),
    rt::property<&Clock::BackColor, &Clock::setBackColor>("BackColor", 0x68030029),
    rt::property<&Clock::ClockTime, &Clock::setClockTime>("ClockTime", 0x68030028),
    rt::method<&Clock::PrintIfAmbient>("PrintIfAmbient", 0x60030037),
    rt::method<&Clock::Reset>("Reset", 0x6003003A),
    rt::method<&Clock::GetTime>("GetTime", 0x6003003D),
    rt::method<&Clock::PrintClock>("PrintClock", 0x6003003E),
    rt::method<&Clock::PrintTics>("PrintTics", 0x6003003F),
    rt::method<&Clock::DrawHand>("DrawHand", 0x60030040, {"Size", "Angle", "Color", "BorderWidth"}),
    rt::method<&Clock::FMod>("FMod", 0x60030041, {"Number", "Divisor"}),
    rt::method<&Clock::Sign>("Sign", 0x60030042, {"Number"}),
    rt::method<&Clock::Sine>("Sine", 0x60030043, {"i"}),
    rt::method<&Clock::Cosine>("Cosine", 0x60030044, {"i"}),
    rt::property<&Clock::Picture, &Clock::setPicture>(
        "Picture", 0x68030027,
        "Restituisce o imposta un elemento grafico da visualizzare in un controllo."),
    rt::property<&Clock::DigitalBackColor, &Clock::setDigitalBackColor>(
        "DigitalBackColor", 0x68030026,
        "Restituisce o imposta il colore di sfondo utilizzato per la visualizzazione di testo e "
        "grafica in un oggetto."),
    rt::property<&Clock::DigitalForeColor, &Clock::setDigitalForeColor>(
        "DigitalForeColor", 0x68030025,
        "Restituisce o imposta il colore di primo piano utilizzato per la visualizzazione di "
        "testo e grafica in un oggetto."),
    rt::property<&Clock::ZonaVisible, &Clock::setZonaVisible>("ZonaVisible", 0x68030024),
    rt::property<&Clock::Font, &Clock::setFont>("Font", -512, "Restituisce un oggetto Font."),
    rt::property<&Clock::BackStyle, &Clock::setBackStyle>("BackStyle", 0x68030023),
};

// The ids come from the constants in clock.h, so code that uses those constants stays in step with
// this table.
constexpr rt::EventInfo kEvents[] = {
    {"Click", kClickEvent,
     "Viene generato quando si preme e quindi si rilascia un pulsante del mouse su un oggetto."},
    {"CambioZona", kCambioZonaEvent},
};

// The constructor of Clock finds these labels by name. The read-out's colours, font and back style
// here are also what DigitalBackColor, DigitalForeColor, Font and BackStyle return until something
// writes them, since those properties read the label itself. Positions are measured on the design
// surface below: the read-out ends at 930 + 990 = 1920 across and 1920 + 285 = 2205 down, inside
// 3060 by 2895.
constexpr host::LabelDesign kLabels[] = {
    {.name = "lblZona", .caption = u"Label1", .backColor = host::system_color::WindowBackground,
     .foreColor = {0x00000080}, .backStyle = 1, .font = {u"Small Fonts", 6.75f, false},
     .left = 1275, .top = 540, .width = 405, .height = 165},
    {.name = "lblClockDigit", .caption = u"12:00:00",
     .backColor = host::system_color::WindowBackground, .foreColor = {0x000000C0}, .backStyle = 0,
     .font = {u"Arial", 12, true}, .left = 930, .top = 1920, .width = 990, .height = 285},
};

// Ties the timer the constructor looks up to its handler. The interval is in milliseconds, which
// gives one tick a second.
constexpr rt::TimerBinding kTimers[] = {
    rt::timer<Clock, &Clock::Timer1_Timer>({.name = "Timer1", .interval = 1000, .enabled = true}),
};

}  // namespace

// The extern declaration in clock_class.h gives this const object external linkage; without that
// include it would be private to this source. The class id and ProgID are how clients and saved
// forms find the control, so they must not change. The tables are referred to and not written out
// here, which is why they stand at namespace scope. In miscStatus the five flags are 0x1, 0x10,
// 0x80, 0x100 and 0x20000, in the order listed there, and add up to 0x20191.
const rt::ClassDescription kClockClass{
    .name = "Clock",
    .clsid = rt::guid("{65955E82-00AB-11D4-9842-00A0C96F7F74}"),
    .progId = "Delvaro.Clock",
    .isControl = true,
    .threadingModel = "Apartment",
    .defaultInterface = {"_Clock", rt::guid("{65956050-00AB-11D4-9842-00A0C96F7F74}"),
                         "dual hidden nonextensible",
                         rt::guid("{65955E81-00AB-11D4-9842-00A0C96F7F74}")},
    .eventInterface = {"__Clock", rt::guid("{65956051-00AB-11D4-9842-00A0C96F7F74}"),
                       "dispatch source", rt::guid("{65955E83-00AB-11D4-9842-00A0C96F7F74}")},
    // Recompose on resize, cannot link inside, inside-out, activate when visible, set client
    // site first.
    .miscStatus = 0x00020191,
    .toolbox = &kToolbox,
    .members = kMembers,
    .events = kEvents,
    .design = {.surface = {.width = 3060, .height = 2895,
                           .font = {u"MS Sans Serif", 8.25f, true}},
               .labels = kLabels,
               .timers = kTimers},
    .handlers = rt::handlersOf<Clock>(),
};

namespace {
// Holds pointers, so the class description is shared and not copied. A further class of this
// module would need its own entry here.
constexpr const rt::ClassDescription* kClasses[] = {&kClockClass};
}  // namespace

// The library name is also the first half of the ProgID Delvaro.Clock, so the two belong together.
const rt::ModuleDescription kModule{
    .typeLibrary = {"Delvaro", rt::guid("{65955E86-00AB-11D4-9842-00A0C96F7F74}"), 5, 1},
    .classes = kClasses,
};

}  // namespace varnolt
