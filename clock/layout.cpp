// Layout: the dial is a circle centred in the control, its radius set by the shorter side;
// the read-out and the zone caption are placed by the control's full width and height.

#include "clock/clock.h"
#include "host/convert.h"

namespace varnolt {

using host::check;

namespace {

// Hand lengths and tick radii as fractions of the radius.
struct Proportions {
    double hourHand, minuteHand, secondHand, tickInner, tickOuter;
};

// The letter layout pulls hands and ticks inwards to leave a ring for the hour numbers.
constexpr Proportions kLetterLayout{0.4, 0.6, 0.65, 0.72, 0.77};
constexpr Proportions kPlainLayout{0.6, 0.8, 0.85, 0.92, 0.97};
constexpr double kLetterOffset = 0.167;
constexpr host::Integer kSmallestLetterRadius = 900;

}  // namespace

void Clock::UserControl_Resize()
{
    double scaleHeight = context_.surface().scaleHeight();
    double scaleWidth = context_.surface().scaleWidth();
    tallerThanWide_ = host::toBoolean(scaleWidth < scaleHeight);

    centerX_ = scaleWidth / 2;
    centerY_ = scaleHeight / 2;

    radius_ = host::toInteger(host::isTrue(tallerThanWide_) ? scaleWidth / 2 : scaleHeight / 2);

    bool letters = host::isTrue(showLetters_) && radius_ >= kSmallestLetterRadius;
    const Proportions& layout = letters ? kLetterLayout : kPlainLayout;
    double radius = radius_;
    hourHandLength_ = radius * layout.hourHand;
    minuteHandLength_ = radius * layout.minuteHand;
    secondHandLength_ = radius * layout.secondHand;
    tickInnerRadius_ = radius * layout.tickInner;
    tickOuterRadius_ = radius * layout.tickOuter;
    if (letters) letterOffset_ = host::toLong(radius * kLetterOffset);

    // The labels go by the outer size; the read-out's width is read after its font size.
    double width = context_.surface().width();
    double height = context_.surface().height();
    check(lblClockDigit_.setFontSize(host::toSingle(host::intFloor(width / 480) + 1)));
    check(lblClockDigit_.setTop(host::toSingle(2 * host::intFloor(height / 3) + 100)));
    check(lblClockDigit_.setLeft(host::toSingle(host::intFloor((width - lblClockDigit_.width()) / 2))));
    check(lblZona_.setTop(host::toSingle(host::intFloor(height / 3) - lblZona_.height())));
    check(lblZona_.setLeft(host::toSingle(host::intFloor((width - lblZona_.width()) / 2))));

    PrintIfAmbient();
    GetTime();
    PrintClock();
    check(context_.doEvents());
}

}  // namespace varnolt
