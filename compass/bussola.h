#pragma once
// The compass gauge: a square dial with ticks, degree numbers and the eight compass-point
// labels, and a needle of five line objects that turns from north to a set angle one degree
// per step. Its members run on the host's thread and end at their first failing step with a
// host::Failure, which the runtime turns into the member's status.

#include <array>

#include "host/constituents.h"
#include "host/surface.h"
#include "host/types.h"
#include "runtime/context.h"

namespace sorvent {

class Bussola {
public:
    explicit Bussola(rt::Context& context);

    // Host events.
    void UserControl_Initialize();
    // Squares the control, draws the dial and replays the needle animation.
    void UserControl_Resize();

    // _Bussola, put only and by reference.
    // Stores the target angle as given, without range check; draws nothing.
    void setImpostaAnglo(host::Integer& degrees);
    // Caps value at 214000 (written back to the caller) and stores value x 10000; Overflow
    // below -214748, leaving the stored pause unchanged.
    void setDelay(host::Long& value);

    // _Bussola methods.
    // Redraws the dial and turns the needle from 0 to the stored angle. InvalidArgument at
    // 1000 degrees; any host failure on the way.
    void DisegnaLancetta();
    // Calls DisegnaLancetta through the control's own interface and fails as it does.
    void StartStop();

    // What the instance holds, for inspection from C++; none of it is readable by the host.
    host::Integer storedAngle() const { return impostaAnglo_; }
    host::Long storedDelay() const { return delay_; }
    host::Long centroX() const { return CentroX; }
    host::Long centroY() const { return CentroY; }
    host::Long raggio() const { return Raggio; }
    const host::String& punto(int index) const { return Punti.at(static_cast<std::size_t>(index)); }
    // Counting iterations all pauses of this instance have run so far.
    long long iterationsCounted() const { return iterationsCounted_; }

private:
    // Clears the surface and draws the dial for its current size (rose.cpp).
    void DisegnaBussola();
    void drawDirection(std::size_t k);
    void placeLabel();
    void anchorNeedle();

    // One needle step at angle i (needle.cpp).
    void moveNeedle(host::Integer i);
    void pause();

    // Asked anew at every use: after the control is closed it answers with a stand-in.
    host::Surface& surface() { return context_.surface(); }
    void callDisegnaLancetta();

    rt::Context& context_;
    host::Label& Label1;
    host::Line& Line1;
    host::Line& Line2;
    host::Line& Line3;
    host::Line& Line4;
    host::Line& Line5;

    host::Integer impostaAnglo_ = 0;
    host::Long delay_ = 0;
    host::Long CentroX = 0;
    host::Long CentroY = 0;
    host::Long Raggio = 0;
    // Indices 0 to 7 hold the compass-point labels; index 8 is never used.
    std::array<host::String, 9> Punti;
    long long iterationsCounted_ = 0;
};

}  // namespace sorvent
