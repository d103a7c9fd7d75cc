// The compass object: its stored values, the host events and the two methods that start a
// needle drawing.

#include "compass/bussola.h"

#include "compass/module.h"
#include "host/convert.h"
#include "host/status.h"

namespace sorvent {

namespace {
constexpr host::Long kDelayCap = 214000;
constexpr host::Long kDelayScale = 10000;
}  // namespace

Bussola::Bussola(rt::Context& context)
    : context_(context),
      Label1(context.label("Label1")),
      Line1(context.line("Line1")),
      Line2(context.line("Line2")),
      Line3(context.line("Line3")),
      Line4(context.line("Line4")),
      Line5(context.line("Line5"))
{
}

void Bussola::UserControl_Initialize()
{
    delay_ = kDelayScale;  // the same as a Delay put of 1
    impostaAnglo_ = 0;
}

void Bussola::UserControl_Resize()
{
    const host::Single height = surface().height();
    const host::Single width = surface().width();
    // Keep the control square. The host runs this handler again inside the write, and that
    // nested run draws the dial and the needle before this one goes on.
    if (width != height) host::check(surface().setHeight(surface().scaleWidth()));
    DisegnaBussola();
    callDisegnaLancetta();
}

void Bussola::setImpostaAnglo(host::Integer& degrees) { impostaAnglo_ = degrees; }

void Bussola::setDelay(host::Long& value)
{
    if (value > kDelayCap) value = kDelayCap;
    delay_ = host::mulLong(value, kDelayScale);
}

void Bussola::StartStop() { callDisegnaLancetta(); }

// Through the dispatch interface, as a host would call it, so the runtime's bookkeeping
// of nested calls sees it.
void Bussola::callDisegnaLancetta()
{
    host::check(context_.self().invoke(kDisegnaLancettaId, rt::InvokeKind::Method, {}, nullptr));
}

}  // namespace sorvent
