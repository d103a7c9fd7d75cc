#pragma once
// Few repaints of each window per round of the shared timer. Every control that ticks asks
// for its repaint and yields (DoEvents); left alone, each of those yields would repaint the
// window and flush it to the window system, once per control that ticked. While a round
// runs, a window's update request waits, and each window whose controls yielded gets one
// after every 16 ticks and at the round's end: one repaint and one flush for each batch.
// (One for a whole round of a thousand costs more: Qt unites the dirty regions one at a
// time.) The yields still run the event loop; only the window's repaint moves.
//
// A control that yields a second time within its tick (an animation run from a timer) shows
// its frames: its window's repaint goes through at once, and for the rest of that tick.

#include <QWidget>

namespace qthost {

// Held by the timer for the whole of a round; rounds may nest (a tick's yield lets another
// interval's round through), and the held repaints go out when the outermost one ends. A
// round of one subscriber has nothing to share: it holds nothing (active false).
class RoundRepaints {
public:
    explicit RoundRepaints(bool active);
    ~RoundRepaints();
    RoundRepaints(const RoundRepaints&) = delete;
    RoundRepaints& operator=(const RoundRepaints&) = delete;

    // One subscriber's tick starts.
    static void tickStarts();
    // A control shown in widget (null: in none) yields; inside a round its window's repaint
    // waits for the round's end.
    static void yielding(const QWidget* widget);

private:
    bool active_;
};

}  // namespace qthost
