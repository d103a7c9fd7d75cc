#pragma once
// Menulook: the hidden form that owns the zone menu ZoneFuso with its 25 GMTTime items. One
// instance per thread, shared by every clock of that thread, created at the first click on
// any of them. It holds a counted reference to the clock clicked last and changes that clock
// only through its dispatch interface, so a clock closed in the meantime answers with an
// error instead of being touched.

#include <memory>

#include "host/constituents.h"
#include "host/types.h"
#include "runtime/context.h"
#include "runtime/interfaces.h"

namespace varnolt {

class Menulook {
public:
    // The thread's form, created with its menu from context at first use. Fails with the
    // host's status when the menu cannot be made; nothing is kept then.
    static std::shared_ptr<Menulook> ofThisThread(rt::Context& context);

    // Makes clock the target of the next choice, releasing the one held before.
    void ClockRef(rt::Dispatch& clock);
    // Pops ZoneFuso up at the mouse, modally: a chosen row's GMTTime_Click has run when this
    // returns; a dismissed menu changes nothing. The handler's failure is returned.
    void PopupZoneFuso();
    // Sets the target clock's FusoOrario to index - 12, then its ZonaFusoOrario to the row's
    // caption. Does nothing for an index below 0.
    void GMTTime_Click(host::Integer index);

private:
    std::unique_ptr<host::Menu> ZoneFuso_;
    rt::Ref<rt::Dispatch> target_;
};

}  // namespace varnolt
