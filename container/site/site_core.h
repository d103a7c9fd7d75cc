#pragma once
// What the site of every host does the same way, whatever shows the control. A host's site
// derives from SiteCore and adds what only that host knows: the clock and the date text,
// the message pump, menus, and the objects its labels, lines and timers are (built on the
// models of container/display).
//
//   - The surface is a display list (display::RecordingSurface) measured by the host's
//     text metrics.
//   - Building the design: the surface's settings and each constituent's are checked by
//     the rules of the surface and of the models, and one that breaks a rule is refused
//     with InvalidPropertyValue before anything is made. A font the design names is a new
//     object with the design's attributes; a design that names none gets the form's font.
//   - The ambient properties are those of the control's form (FormAmbient).
//   - PropertyChanged and RaiseEvent reach the container's listener with the name in
//     UTF-8; its handler of an event runs before RaiseEvent returns, and its status goes
//     back to the control. Without a listener they do nothing.

#include <functional>
#include <memory>
#include <string_view>

#include "container/display/recording_surface.h"
#include "container/display/text_metrics.h"
#include "container/site/form_ambient.h"
#include "host/site.h"

namespace siting {

// The container's side of what its control reports.
class SiteListener {
public:
    virtual void onPropertyChanged(std::string_view property) = 0;
    virtual host::Status onEvent(host::DispId id, std::string_view event) = 0;

protected:
    ~SiteListener() = default;
};

class SiteCore : public host::Site {
public:
    // metrics must outlive the site.
    SiteCore(const display::TextMetrics& metrics, FormAmbient ambient);
    SiteCore(const SiteCore&) = delete;
    SiteCore& operator=(const SiteCore&) = delete;

    display::RecordingSurface& surface() final { return surface_; }
    const display::RecordingSurface& surface() const { return surface_; }
    FormAmbient& ambient() final { return ambient_; }
    const FormAmbient& ambient() const { return ambient_; }
    // One listener; null for none.
    void setListener(SiteListener* listener) { listener_ = listener; }

    host::Status propertyChanged(host::StringView name) final;
    host::Status raiseEvent(host::DispId id, host::StringView name) final;

    host::Status initSurface(const host::SurfaceDesign& design) final;
    host::Status createLabel(const host::LabelDesign& design, std::unique_ptr<host::Label>& label) final;
    host::Status createLine(const host::LineDesign& design, std::unique_ptr<host::Line>& line) final;
    host::Status createTimer(const host::TimerDesign& design, std::function<host::Status()> onTick,
                             std::unique_ptr<host::Timer>& timer) final;

protected:
    // The host's own label, line and timer, for a design that obeys the rules.
    virtual std::unique_ptr<host::Label> makeLabel(const host::LabelDesign& design, host::FontRef font) = 0;
    virtual std::unique_ptr<host::Line> makeLine(const host::LineDesign& design) = 0;
    // onTick is the control's tick handler.
    virtual std::unique_ptr<host::Timer> makeTimer(const host::TimerDesign& design,
                                                   std::function<host::Status()> onTick) = 0;

private:
    host::FontRef fontFor(const host::FontDesign& design) const;

    display::RecordingSurface surface_;
    FormAmbient ambient_;
    SiteListener* listener_ = nullptr;
};

}  // namespace siting
