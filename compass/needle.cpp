// The needle animation: five line objects turned from north, one degree per step, to the
// stored angle, with the angle caption, a yield to the host and the counted pause at every
// step.

#include <cmath>

#include "compass/bussola.h"
#include "compass/caption.h"
#include "compass/pause.h"
#include "compass/radianti.h"
#include "host/convert.h"
#include "host/status.h"

namespace sorvent {

namespace {
constexpr double kBaseDistance = 100;  // the base points, whatever the dial's size
constexpr double kTipDivisor = 1.2;    // the tip at Raggio / 1.2
}  // namespace

void Bussola::DisegnaLancetta()
{
    DisegnaBussola();
    for (host::Line* line : {&Line1, &Line2, &Line3, &Line4, &Line5})
        host::check(line->setVisible(true));

    // Read once: a put during the animation does not move its end. Everything else is read
    // again at every step, since a nested resize or put may change it.
    const host::Integer last = impostaAnglo_;
    for (host::Integer i = 0; i <= last; i = host::addInteger(i, 1)) {
        moveNeedle(i);
        host::check(Label1.setCaption(angleCaption(i)));
        host::check(context_.doEvents());
        pause();
    }
}

// Places the kite centre C, left base L (i - 30), tip T (i), right base R (i + 30), in the
// order the lines have always been moved in.
void Bussola::moveNeedle(host::Integer i)
{
    const double s0 = std::sin(Radianti(i));
    const double c0 = -std::cos(Radianti(i));
    const host::Integer left = host::subInteger(i, 30);
    const double sL = std::sin(Radianti(left));
    const double cL = -std::cos(Radianti(left));
    const host::Integer right = host::addInteger(i, 30);
    const double sR = std::sin(Radianti(right));
    const double cR = -std::cos(Radianti(right));

    // Each coordinate from the centre and radius as they are now, as a single.
    auto baseX = [&](double s) { return host::toSingle(CentroX + kBaseDistance * s); };
    auto baseY = [&](double c) { return host::toSingle(CentroY + kBaseDistance * c); };
    auto tipX = [&] { return host::toSingle(CentroX + (Raggio * s0) / kTipDivisor); };
    auto tipY = [&] { return host::toSingle(CentroY + (Raggio * c0) / kTipDivisor); };

    host::check(Line1.setX1(baseX(sL)));
    host::check(Line1.setY1(baseY(cL)));
    host::check(Line3.setX1(baseX(sR)));
    host::check(Line3.setY1(baseY(cR)));
    host::check(Line3.setX2(tipX()));
    host::check(Line3.setY2(tipY()));
    host::check(Line1.setX2(tipX()));
    host::check(Line1.setY2(tipY()));
    host::check(Line2.setX2(tipX()));
    host::check(Line2.setY2(tipY()));
    host::check(Line4.setX2(baseX(sL)));
    host::check(Line4.setY2(baseY(cL)));
    host::check(Line5.setX2(baseX(sR)));
    host::check(Line5.setY2(baseY(cR)));
}

// The stored pause is read now, after the yield, so a put made during it counts.
// A long pause asks the host now and then whether to go on, so closing the window or
// quitting ends it at once, as a failing yield ends a step.
void Bussola::pause()
{
    iterationsCounted_ += countOut(delay_, [this] { return context_.keepWorking(); });
}

}  // namespace sorvent
