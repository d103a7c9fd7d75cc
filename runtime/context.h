#pragma once
// What a control instance sees of its host once it is sited: the site's services through
// guarded forwarders, and its constituents by name. A control keeps a Context& and asks it
// each time (surface(), ambient() ...) rather than caching what it returns, because after the
// control is closed these answer with stand-ins that fail with Unexpected.

#include <memory>
#include <string_view>

#include "host/site.h"
#include "runtime/interfaces.h"

namespace rt {

class Context {
public:
    virtual host::Surface& surface() = 0;
    virtual host::Ambient& ambient() = 0;
    virtual host::TimeSource& timeSource() = 0;
    virtual host::DateText& dateText() = 0;

    // Constituents of the design, alive as long as the control. An unknown name is a fault in
    // the control's own design and throws std::logic_error.
    virtual host::Label& label(std::string_view name) = 0;
    virtual host::Line& line(std::string_view name) = 0;
    virtual host::Timer& timer(std::string_view name) = 0;

    virtual host::Status propertyChanged(host::StringView name) = 0;
    // Raises the class's event with this dispatch id.
    virtual host::Status raiseEvent(host::DispId id) = 0;
    // Yields to the host; Unexpected when the control was closed while it ran.
    virtual host::Status doEvents() = 0;
    // Whether a long pause of the control goes on (host::Site::keepWorking); Unexpected
    // when the control was closed.
    virtual host::Status keepWorking() = 0;
    virtual host::Status createMenu(std::unique_ptr<host::Menu>& menu) = 0;

    // This control as its own dispatch interface (no reference added).
    virtual Dispatch& self() = 0;

protected:
    ~Context() = default;
};

}  // namespace rt
