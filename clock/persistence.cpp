// The saved property set: 20 entries, read and written in the order of the table below.
// Each entry passes the same default on reading and on writing; the bag stores an entry only
// when it differs from its default and reads a missing key as that default. Entries applied
// through a put (Hours, BackColor, TimerStart, FusoOrario, ZonaFusoOrario, Picture, Font)
// have that put's side effects while reading; the others only store or set a label property.

#include "clock/clock.h"
#include "host/convert.h"
#include "host/variant.h"
#include "runtime/description.h"

namespace varnolt {

using host::check;
using host::Variant;

struct Clock::SavedEntry {
    std::u16string_view key;
    Variant (*value)(Clock& clock);                           // what writing saves
    Variant (*defaultValue)(Clock& clock);                    // computed at each call
    void (*apply)(Clock& clock, const Variant& value);        // converts what reading got
};

namespace {

Variant integer(host::Integer value) { return Variant(value); }
Variant longValue(host::Long value) { return Variant(value); }

// The hour and the second of the local time of day, each from its own reading.
Variant currentHour(rt::Context& context)
{
    double t = context.timeSource().secondsSinceMidnight();
    return integer(static_cast<host::Integer>(host::intFloor(t / 3600)));
}
Variant currentSecond(rt::Context& context)
{
    double t = context.timeSource().secondsSinceMidnight();
    return integer(static_cast<host::Integer>(static_cast<long>(host::intFloor(t)) % 60));
}

}  // namespace

std::span<const Clock::SavedEntry> Clock::savedEntries()
{
    using C = Clock;
    using V = const Variant&;
    static constexpr SavedEntry kEntries[] = {
        {u"HourColor", [](C& c) { return Variant(c.hourColor_); },
         [](C&) { return longValue(11513775); },
         [](C& c, V v) { c.hourColor_ = host::toColor(v); }},
        {u"MinuteColor", [](C& c) { return Variant(c.minuteColor_); },
         [](C&) { return longValue(12434877); },
         [](C& c, V v) { c.minuteColor_ = host::toColor(v); }},
        {u"Secondcolor", [](C& c) { return Variant(c.secondColor_); },
         [](C&) { return integer(255); },
         [](C& c, V v) { c.secondColor_ = host::toColor(v); }},
        {u"Hours", [](C& c) { return Variant(c.Hours()); },
         [](C& c) { return currentHour(c.context_); },
         [](C& c, V v) { c.setHours(host::toDouble(v)); }},
        {u"Minutes", [](C& c) { return Variant(c.Minutes()); },
         [](C&) { return integer(12); },
         [](C& c, V v) { c.setMinutes(host::toDouble(v)); }},
        {u"Seconds", [](C& c) { return Variant(c.Seconds()); },
         [](C& c) { return currentSecond(c.context_); },
         [](C& c, V v) { c.setSeconds(host::toDouble(v)); }},
        {u"MinuteTickColor", [](C& c) { return Variant(c.minuteTickColor_); },
         [](C&) { return longValue(16711680); },
         [](C& c, V v) { c.minuteTickColor_ = host::toColor(v); }},
        {u"HourTickColor", [](C& c) { return Variant(c.hourTickColor_); },
         [](C&) { return integer(32000); },
         [](C& c, V v) { c.hourTickColor_ = host::toColor(v); }},
        {u"BorderColor", [](C& c) { return Variant(c.borderColor_); },
         [](C&) { return integer(0); },
         [](C& c, V v) { c.borderColor_ = host::toColor(v); }},
        {u"BackColor", [](C& c) { return Variant(c.BackColor()); },
         [](C&) { return longValue(static_cast<host::Long>(host::system_color::ButtonFace.value)); },
         [](C& c, V v) { c.setBackColor(host::toColor(v)); }},
        {u"ShowLetters", [](C& c) { return Variant(c.showLetters_); },
         [](C&) { return Variant(host::Boolean::True); },
         [](C& c, V v) { c.showLetters_ = host::toBoolean(v); }},
        {u"TimerStart", [](C& c) { return Variant(c.timerStart_); },
         [](C&) { return Variant(host::Boolean::False); },
         [](C& c, V v) { c.setTimerStart(host::toBoolean(v)); }},
        {u"FusoOrario", [](C& c) { return Variant(c.fusoOrario_); },
         [](C&) { return integer(1); },
         [](C& c, V v) { c.setFusoOrario(host::toInteger(v)); }},
        {u"ZonaFusoOrario", [](C& c) { return Variant(c.zonaFusoOrario_); },
         [](C&) { return Variant(u"[GMT +01] Roma"); },
         [](C& c, V v) { c.setZonaFusoOrario(host::toString(v)); }},
        {u"Picture", [](C& c) { return Variant(host::ObjectRef(c.Picture())); },
         [](C&) { return Variant(host::ObjectRef()); },
         [](C& c, V v) { c.setPicture(rt::Traits<host::PictureRef>::from(v)); }},
        {u"DigitalBackColor", [](C& c) { return Variant(c.lblClockDigit_.backColor()); },
         [](C&) { return longValue(12632064); },
         [](C& c, V v) { check(c.lblClockDigit_.setBackColor(host::toColor(v))); }},
        {u"DigitalForeColor", [](C& c) { return Variant(c.lblClockDigit_.foreColor()); },
         [](C&) { return longValue(8388608); },
         [](C& c, V v) { check(c.lblClockDigit_.setForeColor(host::toColor(v))); }},
        {u"ZonaVisible", [](C& c) { return Variant(c.zonaVisible_); },
         [](C&) { return integer(0); },
         [](C& c, V v) {
             c.zonaVisible_ = host::toBoolean(v);
             // The zone caption shows exactly when it has a text and may be shown.
             check(c.lblZona_.setVisible(!c.zonaFusoOrario_.empty() && host::isTrue(c.zonaVisible_)));
         }},
        {u"BackStyle", [](C& c) { return integer(c.lblClockDigit_.backStyle()); },
         [](C&) { return integer(0); },
         [](C& c, V v) { check(c.lblClockDigit_.setBackStyle(host::toInteger(v))); }},
        {u"Font", [](C& c) { return Variant(host::ObjectRef(c.Font())); },
         [](C& c) { return Variant(host::ObjectRef(c.context_.ambient().font())); },
         [](C& c, V v) { c.setFont(rt::Traits<host::FontRef>::from(v)); }},
    };
    return kEntries;
}

// A newly placed clock: only ZonaVisible is set; FusoOrario stays 0 and the caption empty.
void Clock::UserControl_InitProperties() { zonaVisible_ = host::Boolean::False; }

void Clock::UserControl_ReadProperties(host::PropertyBag& bag)
{
    for (const SavedEntry& entry : savedEntries()) {
        Variant value;
        check(bag.readProperty(entry.key, entry.defaultValue(*this), value));
        entry.apply(*this, value);
    }
}

void Clock::UserControl_WriteProperties(host::PropertyBag& bag)
{
    for (const SavedEntry& entry : savedEntries()) {
        Variant value = entry.value(*this);
        check(bag.writeProperty(entry.key, value, entry.defaultValue(*this)));
    }
}

}  // namespace varnolt
