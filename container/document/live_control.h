#pragma once
// Moving a live control's properties in and out of a form document: Control::save into an
// in-memory property bag whose entries become the ControlEntry's properties, and the other
// way round through Control::load. Entries at their default are not in the bag, so they are
// not in the document either.

#include <string>

#include "container/document/form_document.h"
#include "host/site.h"
#include "runtime/interfaces.h"
#include "runtime/loader.h"

namespace doc {

// Replaces entry.properties with what the control writes into a fresh bag, in its order.
// Returns the control's status when saving fails; entry is then left as it was.
host::Status saveProperties(rt::Control& control, ControlEntry& entry);

// Hands entry.properties to the control's load handler through a bag holding exactly them.
// Returns the handler's status (what it applied before a failure stays applied).
host::Status loadProperties(rt::Control& control, const ControlEntry& entry);

// Creates entry's class through the loader, sites it on site (which builds its design and
// runs its initialise handler) and loads entry's properties. The caller's host then sizes
// it as usual. On failure control stays null and error names the control, its class and
// the cause ("control 'Clock1' (Delvaro.Clock): no class ... in ..."); a control that was
// created but failed to load is closed again.
host::Status createControl(rt::Loader& loader, const ControlEntry& entry, host::Site& site,
                           rt::Ref<rt::Control>& control, std::string& error);

}  // namespace doc
