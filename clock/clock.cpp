// The clock object: initialisation and the plain accessors. Stored values with redraw store,
// notify and redraw in design mode; forwarded values live on the surface or on
// lblClockDigit and are set there first.

#include "clock/clock.h"

namespace varnolt {

using host::check;

// The three names are looked up in the context and must match the ones kLabels and kTimers give in
// clock_description.cpp, so a rename has to be made in both places. Nothing is drawn here; the
// first drawing comes from UserControl_Initialize.
Clock::Clock(rt::Context& context)
    : context_(context),
      lblZona_(context.label("lblZona")),
      lblClockDigit_(context.label("lblClockDigit")),
      timer1_(context.timer("Timer1"))
{
}

// Gives a new instance its defaults and draws it once. A host call that fails part way throws, and
// the defaults after that step are then not set.
void Clock::UserControl_Initialize()
{
    // The hand, tick and border colours go straight into their fields, so the host gets no change
    // notice for them, unlike the BackColor write below.
    hourColor_ = host::Color{11513775};
    minuteColor_ = host::Color{12434877};
    secondColor_ = host::Color{255};
    GetTime();
    minuteTickColor_ = host::Color{16711680};
    hourTickColor_ = host::Color{32000};
    borderColor_ = host::Color{8882055};
    setBackColor(host::system_color::ButtonFace);  // the property: notifies and redraws
    showLetters_ = host::Boolean::True;
    // Only the label is touched; zonaVisible_ keeps its own value, so ZonaVisible need not report
    // what is shown here.
    check(lblZona_.setVisible(!zonaFusoOrario_.empty()));
    GetTime();
    // Called directly and not through PrintIfAmbient, so the first picture is drawn in run mode
    // too.
    PrintClock();
    // Pending events may run handlers of this control before the method returns, so this comes
    // after every default is in place.
    check(context_.doEvents());
}

// The field changes before the host is told, so a host that reads the property back during the
// notice gets the new value. If the notice fails, the new value stays and the redraw is skipped.
// Old and new are not compared: writing the same colour again notifies again.
void Clock::storeAndRedraw(host::Color& field, host::Color value, host::StringView key)
{
    field = value;
    check(context_.propertyChanged(key));
    PrintIfAmbient();
}

// The same steps for the hand positions. There is no range check: setMinutes(75) stores 75.
void Clock::storeAndRedraw(double& field, double value, host::StringView key)
{
    field = value;
    check(context_.propertyChanged(key));
    PrintIfAmbient();
}

host::Boolean Clock::ShowLetters() const { return showLetters_; }

// Re-lays-out and redraws in run mode too, and tells the host nothing.
void Clock::setShowLetters(host::Boolean value)
{
    // The flag is stored first, then the layout is worked out, then the dial is drawn, so each
    // step works on the result of the one before. If the layout fails, the flag stays changed and
    // PrintClock is not reached.
    showLetters_ = value;
    UserControl_Resize();
    PrintClock();
}

host::Color Clock::HourColor() const { return hourColor_; }
void Clock::setHourColor(host::Color value) { storeAndRedraw(hourColor_, value, u"HourColor"); }
host::Color Clock::MinuteColor() const { return minuteColor_; }
void Clock::setMinuteColor(host::Color value) { storeAndRedraw(minuteColor_, value, u"MinuteColor"); }
host::Color Clock::SecondColor() const { return secondColor_; }
void Clock::setSecondColor(host::Color value) { storeAndRedraw(secondColor_, value, u"SecondColor"); }
double Clock::Hours() const { return hours_; }
void Clock::setHours(double value) { storeAndRedraw(hours_, value, u"Hours"); }
double Clock::Minutes() const { return minutes_; }
void Clock::setMinutes(double value) { storeAndRedraw(minutes_, value, u"Minutes"); }
double Clock::Seconds() const { return seconds_; }
void Clock::setSeconds(double value) { storeAndRedraw(seconds_, value, u"Seconds"); }
host::Color Clock::MinuteTickColor() const { return minuteTickColor_; }
void Clock::setMinuteTickColor(host::Color value)
{
    storeAndRedraw(minuteTickColor_, value, u"MinuteTickColor");
}
host::Color Clock::HourTickColor() const { return hourTickColor_; }
void Clock::setHourTickColor(host::Color value)
{
    storeAndRedraw(hourTickColor_, value, u"HourTickColor");
}
host::Color Clock::BorderColor() const { return borderColor_; }
void Clock::setBorderColor(host::Color value) { storeAndRedraw(borderColor_, value, u"BorderColor"); }

host::Color Clock::BackColor() const { return context_.surface().backColor(); }
void Clock::setBackColor(host::Color value)
{
    // The surface holds the only copy of this colour. If it refuses the value, check throws before
    // the host hears of a change.
    check(context_.surface().setBackColor(value));
    check(context_.propertyChanged(u"BackColor"));
    PrintIfAmbient();
}

host::PictureRef Clock::Picture() const { return context_.surface().picture(); }
void Clock::setPicture(host::PictureRef picture)
{
    // Unlike setBackColor, this write does not ask for the dial to be drawn again.
    check(context_.surface().setPicture(std::move(picture)));
    check(context_.propertyChanged(u"Picture"));
}

host::Color Clock::DigitalBackColor() const { return lblClockDigit_.backColor(); }
void Clock::setDigitalBackColor(host::Color value)
{
    // The label is the only store, and the dial is not redrawn because its surface is not touched.
    check(lblClockDigit_.setBackColor(value));
    check(context_.propertyChanged(u"DigitalBackColor"));
}

host::Color Clock::DigitalForeColor() const { return lblClockDigit_.foreColor(); }
void Clock::setDigitalForeColor(host::Color value)
{
    check(lblClockDigit_.setForeColor(value));
    check(context_.propertyChanged(u"DigitalForeColor"));
}

host::Boolean Clock::ZonaVisible() const { return zonaVisible_; }

// Shows or hides the caption whatever its text; the zone write applies the rule later.
void Clock::setZonaVisible(host::Boolean value)
{
    // Stored before the label is set, so a label that fails leaves the new flag in place.
    zonaVisible_ = value;
    check(lblZona_.setVisible(host::isTrue(value)));
    check(context_.propertyChanged(u"ZonaVisible"));
}

// The read-out's own font object, so changing it changes the read-out at once.
host::FontRef Clock::Font() const { return lblClockDigit_.font(); }
void Clock::setFont(host::FontRef font)
{
    check(lblClockDigit_.setFont(std::move(font)));
    check(context_.propertyChanged(u"Font"));
}

host::Integer Clock::BackStyle() const { return lblClockDigit_.backStyle(); }
void Clock::setBackStyle(host::Integer value)
{
    // No range is checked here: whatever the label accepts is kept, and a refusal throws before
    // the notice.
    check(lblClockDigit_.setBackStyle(value));
    check(context_.propertyChanged(u"BackStyle"));
}

}  // namespace varnolt
