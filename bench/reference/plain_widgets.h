#pragma once
// The reference every figure stands beside: the primitives of a clock frame and of a compass
// frame drawn the plain way, with QPainter in a widget's paintEvent, antialiased, at the
// controls' design sizes. No display list, no control, no runtime: what the same picture
// costs a widget written directly against Qt.
//
// Each widget draws either everything in every paint ("full"), or its unchanging part once
// into a pixmap that every paint blits before drawing what moves ("cached"). A step moves
// what moves and asks for a repaint of the whole widget, as a plain widget does.

#include <QPixmap>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace reference {

enum class Face { Full, Cached };

// Steps a plain widget from its own QTimer, as such a widget is driven: each step() starts
// the timer at once, runs the event loop until its timeout has stepped the widget, then
// lets the event loop finish what the step asked for (the repaint).
class TimerDriven {
public:
    explicit TimerDriven(std::function<void()> step);
    void step();

private:
    QTimer timer_;
    long fired_ = 0;
};

// The clock at 204 x 193 pixels: background, hour, minute and second hands (3, 2 and 2
// pixels), 60 ticks (48 one and 12 two pixels wide), twelve bold hour numbers, the border
// circle, and the date-and-time read-out under the centre. A step moves the time on by one
// second, from 10:08:15 on 18 December 2026.
class PlainClock final : public QWidget {
public:
    explicit PlainClock(Face face, QWidget* parent = nullptr);
    void step();
    // What a paint event paints, on any painter of the widget's size (a Qt Quick item's).
    void paintFrame(QPainter& painter);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void paintFace(QPainter& painter) const;
    void paintHands(QPainter& painter) const;
    void paintReadOut(QPainter& painter) const;

    Face face_;
    QPixmap cachedFace_;
    int seconds_ = 10 * 3600 + 8 * 60 + 15;
};

// The compass at 180 x 180 pixels: background, eight ticks, degree numbers and compass-point
// labels, the filled disc, then the needle of five one-pixel lines and the angle caption on
// its opaque box. A step turns the needle by one degree.
class PlainCompass final : public QWidget {
public:
    explicit PlainCompass(Face face, QWidget* parent = nullptr);
    void step();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void paintFace(QPainter& painter) const;
    void paintNeedle(QPainter& painter) const;

    Face face_;
    QPixmap cachedFace_;
    int angle_ = 0;
};

}  // namespace reference
