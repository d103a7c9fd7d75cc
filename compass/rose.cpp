// The compass dial: ticks, degree numbers and compass-point labels for the eight
// directions around a filled circle, then the label and the needle's anchor.

#include <cmath>

#include "compass/bussola.h"
#include "compass/directions.h"
#include "compass/radianti.h"
#include "host/convert.h"
#include "host/status.h"

namespace sorvent {

namespace {

constexpr host::Color kBlack{0};
constexpr host::Color kNumberColor{255};
constexpr host::Single kNumberSize = 7;
constexpr host::Single kLabelSize = 8;

}  // namespace

void Bussola::DisegnaBussola()
{
    host::check(surface().cls());

    // The centre comes from the outer size; the radius from the larger half.
    CentroX = host::toLong(surface().width() / 2.0);
    CentroY = host::toLong(surface().height() / 2.0);
    Raggio = host::toLong(CentroX / 1.5);
    if (CentroY / 1.5 > Raggio) Raggio = host::toLong(CentroY / 1.5);

    surface().font()->setName(u"Courier New");

    for (std::size_t k = 0; k < kDirections.size(); ++k) Punti[k] = host::String(kDirections[k].label);

    for (std::size_t k = 0; k < kDirections.size(); ++k) drawDirection(k);

    // Drawn last, over nothing: with the solid fill it is a disc inside the black outline.
    host::check(surface().circle(host::toSingle(CentroX), host::toSingle(CentroY),
                                 host::toSingle(Raggio / 2.0 + 50), kBlack));
    placeLabel();
    anchorNeedle();
}

// The tick, the degree number and the compass-point label of direction k.
void Bussola::drawDirection(std::size_t k)
{
    const Direction& direction = kDirections[k];
    const double s = std::sin(Radianti(direction.angle));
    const double c = -std::cos(Radianti(direction.angle));

    host::check(surface().setFontBold(false));
    host::check(surface().setFontSize(kNumberSize));
    host::check(surface().setForeColor(kNumberColor));

    const double tickInner = Raggio / 2.0 + 50;
    const double tickOuter = Raggio / 2.0 + 190;
    host::check(surface().line(host::toSingle(CentroX + tickInner * s),
                               host::toSingle(CentroY + tickInner * c),
                               host::toSingle(CentroX + tickOuter * s),
                               host::toSingle(CentroY + tickOuter * c), kBlack));

    // A number on the east side starts two thirds of its width left of its anchor, elsewhere
    // one third; the quotient is a single before it is subtracted.
    const host::StringView number = direction.number;
    const host::Single numberShift =
        host::toSingle(surface().textWidth(number) / (direction.east ? 1.5 : 3.0));
    host::check(surface().setCurrentX(host::toSingle(CentroX + Raggio * s - numberShift)));
    host::check(surface().setCurrentY(
        host::toSingle(CentroY + Raggio * c - surface().textHeight(number) / 2.0)));
    host::check(surface().print(number));

    // The label is measured in the number's 7-point regular font but printed in the 8-point
    // bold one, so it reaches a little further right and down than its measurement.
    const host::String& label = Punti[k];
    const double labelRadius = host::addLong(Raggio, 200);
    const host::Single labelShift =
        host::toSingle(surface().textWidth(label) / (direction.east ? 1.5 : 2.0));
    host::check(surface().setCurrentX(host::toSingle(CentroX + labelRadius * s - labelShift)));
    host::check(surface().setCurrentY(
        host::toSingle(CentroY + labelRadius * c - surface().textHeight(label) / 2.0)));
    host::check(surface().setFontBold(true));
    host::check(surface().setFontSize(kLabelSize));
    host::check(surface().setForeColor(kBlack));
    host::check(surface().print(label));
}

// Label1 into the lower right corner, 5 units in from both edges, in single precision.
void Bussola::placeLabel()
{
    const host::Single top = surface().scaleHeight() - Label1.height() - 5.0f;
    host::check(Label1.setTop(host::toSingle(top)));
    const host::Single left = surface().scaleWidth() - Label1.width() - 5.0f;
    host::check(Label1.setLeft(host::toSingle(left)));
}

// The three needle lines that start at the centre.
void Bussola::anchorNeedle()
{
    for (host::Line* line : {&Line2, &Line4, &Line5}) {
        host::check(line->setX1(host::toSingle(CentroX)));
        host::check(line->setY1(host::toSingle(CentroY)));
    }
}

}  // namespace sorvent
