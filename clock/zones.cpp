// Zone selection: the zone offset and caption, and the click that opens the zone menu.
// FusoOrario shifts the shown time by FusoOrario - 1 hours; ZonaFusoOrario is only a caption.

#include "clock/clock.h"
#include "clock/menulook.h"

namespace varnolt {

using host::check;

host::Integer Clock::FusoOrario() const { return fusoOrario_; }

// No range check, no notification, no event; the caption stays as it is.
void Clock::setFusoOrario(host::Integer value)
{
    fusoOrario_ = value;
    UserControl_Resize();
    PrintClock();
}

host::String Clock::ZonaFusoOrario() const { return zonaFusoOrario_; }

// Not compared with the old text: every non-empty caption raises CambioZona. The offset is
// never parsed from it.
void Clock::setZonaFusoOrario(const host::String& value)
{
    zonaFusoOrario_ = value;
    check(lblZona_.setCaption(zonaFusoOrario_));
    if (!zonaFusoOrario_.empty()) {
        check(lblZona_.setVisible(host::isTrue(zonaVisible_)));
        check(context_.raiseEvent(kCambioZonaEvent));
    } else {
        check(lblZona_.setVisible(false));
    }
    UserControl_Resize();
    PrintClock();
}

// Raises Click, then pops up the thread's zone menu for this clock, whatever the mode.
void Clock::UserControl_Click()
{
    check(context_.raiseEvent(kClickEvent));
    std::shared_ptr<Menulook> menulook = Menulook::ofThisThread(context_);
    menulook->ClockRef(context_.self());
    menulook->PopupZoneFuso();
}

}  // namespace varnolt
