/*
 * Draws an analogue clock and a compass with plain QPainter calls. A step moves the clock on by a
 * second or the needle by a degree and only requests a repaint; the paint event then lays the
 * moving parts over the face. Depending on the Face chosen at construction, that face is painted
 * anew each frame or taken from a pixmap that lives until the widget's size or pixel ratio
 * changes. All positions come from the widget's current size, so the drawing scales, while fonts
 * and pen widths stay fixed. TimerDriven is separate: it runs a given function through a real
 * timer timeout and returns once that has happened.
 */
#include "bench/reference/plain_widgets.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <array>
#include <cmath>

namespace reference {
namespace {

constexpr double kPi = 3.14159265358979;

// The point at angle degrees (0 up, clockwise) and distance from centre.
QPointF polar(QPointF centre, double degrees, double distance)
{
    double radians = degrees * kPi / 180;
    // The cosine is subtracted because y grows downwards: 0 degrees lands above the centre, 90
    // degrees to its right.
    return {centre.x() + distance * std::sin(radians), centre.y() - distance * std::cos(radians)};
}

void antialiased(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

// Builds or reuses the pixmap of what does not move, at the widget's size and pixel ratio.
template <typename PaintFace>
const QPixmap& faceOf(QWidget& widget, QPixmap& cache, PaintFace paintFace)
{
    const qreal ratio = widget.devicePixelRatioF();
    // Compared in device pixels, so a change of pixel ratio alone also rebuilds: 204 x 193 at
    // ratio 1.5 needs 306 x 290.
    if (cache.size() != widget.size() * ratio) {
        cache = QPixmap(widget.size() * ratio);
        // Must precede the painter, which then works in the widget's logical coordinates;
        // otherwise the face would come out too small at ratios above 1.
        cache.setDevicePixelRatio(ratio);
        QPainter painter(&cache);
        antialiased(painter);
        paintFace(painter);
    }
    return cache;
}

// --- the clock's geometry, in pixels of the 204 x 193 design size --------------------------

const QColor kButtonFace(0xF0, 0xF0, 0xF0);
const QColor kHourHand(0xAF, 0xAF, 0xAF), kMinuteHand(0xBD, 0xBD, 0xBD), kSecondHand(0xFF, 0, 0);
const QColor kMinuteTick(0, 0, 0xFF), kHourTick(0, 0x7D, 0), kBorder(0x87, 0x87, 0x87), kReadOut(0xC0, 0, 0);

struct ClockGeometry {
    QPointF centre;
    double radius;
};

// The smaller side sets the radius so the dial fits: at 204 x 193 the centre is (102, 96.5) and
// the radius 96.5.
ClockGeometry clockGeometry(const QWidget& widget)
{
    return {QPointF(widget.width() / 2.0, widget.height() / 2.0), std::min(widget.width(), widget.height()) / 2.0};
}

}  // namespace

TimerDriven::TimerDriven(std::function<void()> step)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    // The lambda keeps this, so the object must stay at its address while the timer can fire.
    // Inside it, step is the captured function, not the member of that name.
    QObject::connect(&timer_, &QTimer::timeout, [this, step = std::move(step)] {
        step();
        // Counted after the function returns, so the wait in step() can't end before the work is
        // done.
        ++fired_;
    });
}

void TimerDriven::step()
{
    const long before = fired_;
    timer_.start(0);
    while (fired_ == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The function may only have posted events, such as the repaint an update() asks for; this
    // pass lets them be handled before returning.
    QCoreApplication::processEvents();
}

// --- PlainClock -----------------------------------------------------------------------------

PlainClock::PlainClock(Face face, QWidget* parent) : QWidget(parent), face_(face)
{
    // Qt then skips erasing the background, which holds because paintFace fills the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(204, 193);
}

void PlainClock::step()
{
    ++seconds_;
    update();
}

void PlainClock::resizeEvent(QResizeEvent*) { cachedFace_ = QPixmap(); }

void PlainClock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFrame(painter);
}

// Works on any painter, not just one on this widget, but takes its measures from this widget's
// size, so a caller must resize the clock to the area it wants filled.
void PlainClock::paintFrame(QPainter& painter)
{
    antialiased(painter);
    if (face_ == Face::Cached) painter.drawPixmap(0, 0, faceOf(*this, cachedFace_, [this](QPainter& p) { paintFace(p); }));
    else paintFace(painter);
    paintHands(painter);
    paintReadOut(painter);
}

void PlainClock::paintFace(QPainter& painter) const
{
    painter.fillRect(rect(), kButtonFace);
    const ClockGeometry g = clockGeometry(*this);
    QFont numbers(QStringLiteral("Liberation Sans"));
    numbers.setPointSizeF(8);
    numbers.setBold(true);
    painter.setFont(numbers);
    // Measured for the painter's device, since a size in points becomes different pixel counts at
    // different resolutions.
    const QFontMetricsF metrics(numbers, painter.device());
    // Six degrees a mark, starting at 1 so that the last is 12: i = 15 is at 90 degrees and reads
    // 3, i = 60 is at 360 and reads 12.
    for (int i = 1; i <= 60; ++i) {
        const bool hour = i % 5 == 0;
        painter.setPen(QPen(hour ? kHourTick : kMinuteTick, hour ? 2 : 1));
        QPointF inner = polar(g.centre, 6.0 * i, 0.72 * g.radius);
        painter.drawLine(polar(g.centre, 6.0 * i, 0.77 * g.radius), inner);
        if (!hour) continue;
        const QString number = QStringLiteral(" %1 ").arg(i / 5);
        QPointF at = polar(g.centre, 6.0 * i, 0.887 * g.radius);
        // drawText takes the baseline's left end: half the height up gives the top of the text,
        // and the ascent leads back down to the baseline. The number keeps the hour tick's pen
        // colour.
        painter.drawText(QPointF(at.x() - metrics.horizontalAdvance(number) / 2,
                                 at.y() - metrics.height() / 2 + metrics.ascent()),
                         number);
    }
    painter.setPen(QPen(kBorder, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(g.centre, 0.98 * g.radius, 0.98 * g.radius);
}

void PlainClock::paintHands(QPainter& painter) const
{
    const ClockGeometry g = clockGeometry(*this);
    // Kept as fractions so the hour and minute hands creep between marks: 5400 seconds is 1.5
    // hours, 45 degrees, with the minute hand at 180.
    const double hours = seconds_ / 3600.0, minutes = seconds_ / 60.0, seconds = seconds_;
    struct Hand {
        double degrees, length;
        QColor color;
        int width;
    };
    const Hand hands[] = {
        {std::fmod(hours, 12) * 30, 0.4 * g.radius, kHourHand, 3},
        {std::fmod(minutes, 60) * 6, 0.6 * g.radius, kMinuteHand, 2},
        {std::fmod(seconds, 60) * 6, 0.65 * g.radius, kSecondHand, 2},
    };
    // Drawn in array order, so the second hand lies on top where hands overlap.
    for (const Hand& hand : hands) {
        painter.setPen(QPen(hand.color, hand.width));
        painter.drawLine(polar(g.centre, hand.degrees, hand.length), g.centre);
    }
}

void PlainClock::paintReadOut(QPainter& painter) const
{
    static const QDate day(2026, 12, 18);
    // addSecs wraps at midnight, so after 86400 seconds the time reads 00:00:00 again under the
    // same date.
    const QDateTime now(day, QTime(0, 0).addSecs(seconds_));
    // The C locale keeps the month's name, and so the text drawn, independent of the user's
    // settings.
    const QString text = QLocale::c().toString(now, QStringLiteral("dd MMM yyyy hh:mm:ss"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kReadOut);
    const QRectF box(0, height() * 0.7, width(), height() * 0.1);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
}

// --- PlainCompass ---------------------------------------------------------------------------

namespace {

const QColor kCompassBack(0xC0, 0xFF, 0xC0), kDisc(0xFF, 0xFF, 0xC0), kNumber(0xFF, 0, 0);
const QColor kNeedle(0, 0, 0xFF), kCaption(0x80, 0, 0), kCaptionBack(0xFF, 0xFF, 0xC0);

struct Direction {
    const char* label;
    const char* number;
};
// The order matters: paintFace places entry k at 45 * k degrees, so entry 3, SE, stands at 135.
constexpr std::array<Direction, 8> kDirections{{{"N", "0"}, {"NE", "45"}, {"E", "90"}, {"SE", "135"},
                                               {"S", "180"}, {"SW", "225"}, {"W", "270"}, {"NW", "315"}}};

}  // namespace

PlainCompass::PlainCompass(Face face, QWidget* parent) : QWidget(parent), face_(face)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(180, 180);
}

void PlainCompass::step()
{
    // Wraps from 359 to 0, which keeps the caption within three digits.
    angle_ = (angle_ + 1) % 360;
    update();
}

void PlainCompass::resizeEvent(QResizeEvent*) { cachedFace_ = QPixmap(); }

void PlainCompass::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    antialiased(painter);
    if (face_ == Face::Cached) painter.drawPixmap(0, 0, faceOf(*this, cachedFace_, [this](QPainter& p) { paintFace(p); }));
    else paintFace(painter);
    paintNeedle(painter);
}

void PlainCompass::paintFace(QPainter& painter) const
{
    painter.fillRect(rect(), kCompassBack);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // A third of the longer side: at 180 x 180 the radius is 60, with ticks from 33.3 to 42.7,
    // numbers at 60 and labels at 73.3 from the centre.
    const double radius = std::max(width(), height()) / 3.0;
    QFont numbers(QStringLiteral("Liberation Mono"));
    numbers.setPointSizeF(7);
    QFont labels = numbers;
    labels.setPointSizeF(8);
    labels.setBold(true);
    const QFontMetricsF numberMetrics(numbers, painter.device()), labelMetrics(labels, painter.device());
    for (std::size_t k = 0; k < kDirections.size(); ++k) {
        const double degrees = 45.0 * static_cast<double>(k);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(polar(centre, degrees, radius / 2 + 3.3), polar(centre, degrees, radius / 2 + 12.7));
        const QString number = QString::fromLatin1(kDirections[k].number);
        QPointF at = polar(centre, degrees, radius);
        painter.setFont(numbers);
        painter.setPen(kNumber);
        painter.drawText(QPointF(at.x() - numberMetrics.horizontalAdvance(number) / 3,
                                 at.y() - numberMetrics.height() / 2 + numberMetrics.ascent()),
                         number);
        const QString label = QString::fromLatin1(kDirections[k].label);
        at = polar(centre, degrees, radius + 13.3);
        painter.setFont(labels);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(at.x() - labelMetrics.horizontalAdvance(label) / 2,
                                 at.y() - labelMetrics.height() / 2 + labelMetrics.ascent()),
                         label);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kDisc);
    // Its radius equals the ticks' inner end, so the ticks start right at the disc's edge.
    painter.drawEllipse(centre, radius / 2 + 3.3, radius / 2 + 3.3);
}

void PlainCompass::paintNeedle(QPainter& painter) const
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = std::max(width(), height()) / 3.0;
    const QPointF tip = polar(centre, angle_, radius / 1.2);
    // The two short barbs sit 30 degrees either side of the needle; at angle 0 the left one gets
    // -30, which sine and cosine take as 330.
    const QPointF left = polar(centre, angle_ - 30, 6.7), right = polar(centre, angle_ + 30, 6.7);
    painter.setPen(QPen(kNeedle, 1, Qt::SolidLine, Qt::RoundCap));
    const QLineF lines[] = {{left, tip}, {centre, tip}, {right, tip}, {centre, left}, {centre, right}};
    for (const QLineF& line : lines) painter.drawLine(line);

    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(7.5);
    font.setBold(true);
    painter.setFont(font);
    // Anchored to the bottom right corner, 0.3 pixels in from both edges, whatever the widget's
    // size.
    const QRectF box(width() - 33.1, height() - 15.5, 32.8, 15.2);
    // Drawn with the needle rather than the face because its text changes with the angle; the fill
    // also covers any needle line beneath it.
    painter.fillRect(box, kCaptionBack);
    painter.setPen(kCaption);
    // Padded with spaces to three characters, so 7 takes as many characters as 107.
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("%1\u00B0").arg(angle_, 3));
}

}  // namespace reference
