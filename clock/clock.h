#pragma once
// The analog clock control: a dial with hour, minute and second hands, sixty ticks with
// optional hour numbers and a border, a digital read-out (lblClockDigit) and a zone caption
// (lblZona), moved once a second by Timer1.
//
// The public members are the class's dispatch interface _Clock (bound in
// clock_description.cpp) and the host events it handles. Every member reads straight down
// the steps of its algorithm; a failed host call or arithmetic check throws host::Failure,
// which ends the operation there and reaches the host as its status. What earlier steps
// stored or drew stays.
//
// The hour numbers are printed bold on a large dial: at every hour mark the surface font's
// bold flag is set to Radius > 1400 before the number is measured and printed. The flag goes
// to the surface font and not to the read-out's Font, so a redraw never overwrites the Font
// the user set on the read-out.

#include <memory>
#include <span>

#include "clock/tick_geometry.h"
#include "host/constituents.h"
#include "host/objects.h"
#include "host/site.h"
#include "host/types.h"
#include "runtime/context.h"

namespace varnolt {

// Dispatch ids of the events of __Clock.
inline constexpr host::DispId kClickEvent = 1;
inline constexpr host::DispId kCambioZonaEvent = 2;

class Clock {
public:
    explicit Clock(rt::Context& context);

    // Host events (clock.cpp, persistence.cpp, layout.cpp, zones.cpp, time_keeping.cpp).
    void UserControl_Initialize();
    void UserControl_InitProperties();
    void UserControl_ReadProperties(host::PropertyBag& bag);
    void UserControl_WriteProperties(host::PropertyBag& bag);
    void UserControl_Resize();
    void UserControl_Click();
    void Timer1_Timer();

    // Properties of _Clock, in slot order: each read, then its write.
    host::Boolean TimerStart() const;
    void setTimerStart(host::Boolean value);
    host::Integer FusoOrario() const;
    void setFusoOrario(host::Integer value);
    host::String ZonaFusoOrario() const;
    void setZonaFusoOrario(const host::String& value);
    host::Boolean ShowLetters() const;
    void setShowLetters(host::Boolean value);
    host::Color HourColor() const;
    void setHourColor(host::Color value);
    host::Color MinuteColor() const;
    void setMinuteColor(host::Color value);
    host::Color SecondColor() const;
    void setSecondColor(host::Color value);
    double Hours() const;
    void setHours(double value);
    double Minutes() const;
    void setMinutes(double value);
    double Seconds() const;
    void setSeconds(double value);
    host::Color MinuteTickColor() const;
    void setMinuteTickColor(host::Color value);
    host::Color HourTickColor() const;
    void setHourTickColor(host::Color value);
    host::Color BorderColor() const;
    void setBorderColor(host::Color value);
    host::Color BackColor() const;
    void setBackColor(host::Color value);
    // Never fails: a time text that is no valid time of day reads as 0.
    host::Date ClockTime() const;
    void setClockTime(host::Date value);

    // Methods of _Clock.
    void PrintIfAmbient();  // never fails
    void Reset();
    void GetTime();
    void PrintClock();
    void PrintTics();
    void DrawHand(double& size, double& angle, host::Long& color, host::Integer& borderWidth);
    // Number minus Divisor times the whole part of Number / Divisor. DivisionByZero for a
    // zero Divisor (Overflow when both are zero); Overflow when the whole part leaves 16
    // bits or its product leaves 32 bits.
    double FMod(double& number, double& divisor);
    // 1 or -1 by the sign of number; Overflow for 0.
    host::Integer Sign(double& number);
    // Sine and cosine of i degrees.
    double Sine(double i) const;
    double Cosine(double i) const;

    // Properties of _Clock after the methods.
    host::PictureRef Picture() const;
    void setPicture(host::PictureRef picture);
    host::Color DigitalBackColor() const;
    void setDigitalBackColor(host::Color value);
    host::Color DigitalForeColor() const;
    void setDigitalForeColor(host::Color value);
    host::Boolean ZonaVisible() const;
    void setZonaVisible(host::Boolean value);
    host::FontRef Font() const;
    void setFont(host::FontRef font);
    host::Integer BackStyle() const;
    void setBackStyle(host::Integer value);

    struct SavedEntry;  // one row of the saved property set (persistence.cpp)

private:
    static std::span<const SavedEntry> savedEntries();
    // The ticks of the current layout (dial.cpp), worked out again when it changed.
    const TickGeometry& tickGeometry();
    void storeAndRedraw(host::Color& field, host::Color value, host::StringView key);
    void storeAndRedraw(double& field, double value, host::StringView key);

    rt::Context& context_;
    // Constituents live as long as the control; the surface and the other services are
    // asked of the context at each use.
    host::Label& lblZona_;
    host::Label& lblClockDigit_;
    host::Timer& timer1_;

    // The stored values, in the order the instance holds them. The layout members (down to
    // tickOuterRadius_, and letterOffset_) are zero until the first UserControl_Resize.
    host::Boolean tallerThanWide_ = host::Boolean::False;
    host::Integer radius_ = 0;
    double centerX_ = 0;
    double centerY_ = 0;
    double hourHandLength_ = 0;
    double minuteHandLength_ = 0;
    double secondHandLength_ = 0;
    double tickInnerRadius_ = 0;
    double tickOuterRadius_ = 0;
    double hours_ = 0;
    double minutes_ = 0;
    double seconds_ = 0;
    host::Color hourColor_{0};
    host::Color minuteColor_{0};
    host::Color secondColor_{0};
    host::Color minuteTickColor_{0};
    host::Color hourTickColor_{0};
    host::Color borderColor_{0};
    host::Long letterOffset_ = 0;
    host::Boolean showLetters_ = host::Boolean::False;
    host::Boolean timerStart_ = host::Boolean::False;
    host::Integer fusoOrario_ = 0;
    host::String zonaFusoOrario_;
    host::Boolean zonaVisible_ = host::Boolean::False;
    TickGeometry tickGeometry_;  // a cache of the layout's ticks, never state of its own
};

}  // namespace varnolt
