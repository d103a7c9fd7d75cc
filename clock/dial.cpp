// Dial drawing: every redraw clears the surface and draws the whole face from the geometry
// of the last layout. Angles are degrees, 0 at twelve o'clock, growing clockwise; the point
// at angle a and distance d is (CenterX + d * Sine(a), CenterY - d * Cosine(a)).

#include <array>
#include <bit>
#include <cmath>
#include <exception>

#include "clock/clock.h"
#include "host/convert.h"
#include "host/dates.h"

namespace varnolt {

using host::check;
using host::toSingle;

namespace {

// The clock's own value of pi, which is why Cosine(90) is not exactly 0.
constexpr double kPi = 3.14159265358979;

constexpr host::Single kNumberFontSize = 8;
constexpr host::Integer kNumbersAboveRadius = 900;
constexpr host::Integer kBoldNumbersAboveRadius = 1400;

host::Long asLong(host::Color color) { return static_cast<host::Long>(color.value); }
host::Color asColor(host::Long value) { return host::Color{static_cast<std::uint32_t>(value)}; }

// A Date moved by whole hours on the calendar.
host::Date addHours(host::Date date, host::Integer hours)
{
    return host::Date{host::checkFinite(host::addTime(date, std::chrono::hours{hours}).days)};
}

}  // namespace

double Clock::Sine(double i) const { return std::sin(i * (kPi / 180)); }
double Clock::Cosine(double i) const { return std::cos(i * (kPi / 180)); }

host::Integer Clock::Sign(double& number)
{
    return host::toInteger(host::divide(std::fabs(number), number));
}

// Redraws in the designer only; a failure while drawing never reaches the caller.
void Clock::PrintIfAmbient()
{
    try {
        bool runMode = false;
        if (host::failed(context_.ambient().userMode(runMode)) || !runMode) PrintClock();
    } catch (const host::Failure&) {
    }
}

// One hand: a line from its tip to the centre, which keeps the width and colour afterwards.
void Clock::DrawHand(double& size, double& angle, host::Long& color, host::Integer& borderWidth)
{
    double tipX = centerX_ + size * Sine(angle);
    double tipY = centerY_ - size * Cosine(angle);
    check(context_.surface().setDrawWidth(borderWidth));
    check(context_.surface().setForeColor(asColor(color)));
    check(context_.surface().line(toSingle(tipX), toSingle(tipY), toSingle(centerX_),
                                  toSingle(centerY_)));
}

namespace {

// The texts Print writes for the hour numbers 1 to 12.
const host::String& hourText(host::Integer hour)
{
    static const std::array<host::String, 12> texts = [] {
        std::array<host::String, 12> out;
        for (int k = 0; k < 12; ++k) out[static_cast<std::size_t>(k)] = host::printText(k + 1.0);
        return out;
    }();
    return texts[static_cast<std::size_t>(hour - 1)];
}

}  // namespace

const TickGeometry& Clock::tickGeometry()
{
    const TickGeometry::Key key{std::bit_cast<std::uint64_t>(centerX_), std::bit_cast<std::uint64_t>(centerY_),
                                std::bit_cast<std::uint64_t>(tickInnerRadius_),
                                std::bit_cast<std::uint64_t>(tickOuterRadius_),
                                static_cast<std::uint64_t>(static_cast<std::uint32_t>(letterOffset_))};
    if (tickGeometry_.valid && tickGeometry_.key == key) return tickGeometry_;
    for (host::Integer i = 1; i <= 60; ++i) {
        double a = 6.0 * i;
        TickGeometry::Tick& tick = tickGeometry_.ticks[static_cast<std::size_t>(i - 1)];
        tick.x1 = centerX_ + tickInnerRadius_ * Sine(a);
        tick.y1 = centerY_ - tickInnerRadius_ * Cosine(a);
        tick.x2 = centerX_ + tickOuterRadius_ * Sine(a);
        tick.y2 = centerY_ - tickOuterRadius_ * Cosine(a);
        tick.letterX = tick.x1 + letterOffset_ * Sine(a);
        tick.letterY = tick.y1 - letterOffset_ * Cosine(a);
    }
    tickGeometry_.key = key;
    tickGeometry_.valid = true;
    return tickGeometry_;
}

// Sixty ticks from the outer to the inner radius; each fifth is an hour tick, with its
// number centred LetterOffset beyond the tick's inner end on a dial large enough. Where the
// ticks run comes from the layout's TickGeometry.
void Clock::PrintTics()
{
    const TickGeometry& geometry = tickGeometry();
    // Nothing here yields to the host, so the surface stays the one asked for once.
    host::Surface& surface = context_.surface();
    for (host::Integer i = 1; i <= 60; ++i) {
        const TickGeometry::Tick& tick = geometry.ticks[static_cast<std::size_t>(i - 1)];
        check(surface.setForeColor(minuteTickColor_));
        check(surface.setDrawWidth(1));
        if (i % 5 == 0) {
            check(surface.setForeColor(hourTickColor_));
            check(surface.setDrawWidth(2));
            check(surface.setFontSize(kNumberFontSize));
            check(surface.setFontBold(radius_ > kBoldNumbersAboveRadius));
            const host::String& number = hourText(i / 5);
            double w = surface.textWidth(number);
            double h = surface.textHeight(number);
            check(surface.setCurrentX(toSingle(tick.letterX - w / 2)));
            check(surface.setCurrentY(toSingle(tick.letterY - h / 2)));
            if (radius_ > kNumbersAboveRadius && host::isTrue(showLetters_))
                check(surface.print(number));
        }
        check(surface.line(toSingle(tick.x2), toSingle(tick.y2), toSingle(tick.x1), toSingle(tick.y1)));
    }
}

// Clear, read-out, hour, minute and second hands, ticks, border; later items lie on top.
void Clock::PrintClock()
{
    check(context_.surface().cls());

    if (lblClockDigit_.visible()) {
        host::Integer shift = host::subInteger(fusoOrario_, 1);
        host::String text;
        check(context_.dateText().format(addHours(context_.timeSource().now(), shift), text));
        check(lblClockDigit_.setCaption(std::move(text)));
    }

    double hourAngle = host::checkFinite(hours_ / 12 * 360);
    host::Long hourColor = asLong(hourColor_);
    host::Integer hourWidth = 3;
    DrawHand(hourHandLength_, hourAngle, hourColor, hourWidth);

    double minuteAngle = host::checkFinite(minutes_ / 60 * 360);
    host::Long minuteColor = asLong(minuteColor_);
    host::Integer minuteWidth = 2;
    DrawHand(minuteHandLength_, minuteAngle, minuteColor, minuteWidth);

    double secondAngle = host::checkFinite(seconds_ / 60 * 360);
    host::Long secondColor = asLong(secondColor_);
    host::Integer secondWidth = 2;
    DrawHand(secondHandLength_, secondAngle, secondColor, secondWidth);

    PrintTics();

    check(context_.surface().setDrawWidth(2));
    check(context_.surface().setForeColor(borderColor_));
    check(context_.surface().circle(toSingle(centerX_), toSingle(centerY_), toSingle(radius_ * 0.98)));
}

}  // namespace varnolt
