/*
 * Implements a host site as a null object, so that a closed control can go on calling its host
 * without checking pointers. DeadSite hands out references to its own surface, ambient and time
 * members, whose operations return one shared status. Nothing a caller passes in is stored, so
 * controls on a thread can share one instance.
 */
#include "runtime/dead_site.h"

namespace rt {
namespace {

using host::Status;
constexpr Status kClosed = Status::Unexpected;

// Setters drop their argument, so a value written is not read back: after setCurrentX(500),
// currentX() is still 0.
class DeadSurface final : public host::Surface {
public:
    Status cls() override { return kClosed; }
    Status line(host::Single, host::Single, host::Single, host::Single,
                std::optional<host::Color>) override { return kClosed; }
    Status circle(host::Single, host::Single, host::Single,
                  std::optional<host::Color>) override { return kClosed; }
    Status print(host::StringView) override { return kClosed; }
    host::Single textWidth(host::StringView) const override { return 0; }
    host::Single textHeight(host::StringView) const override { return 0; }
    host::Single currentX() const override { return 0; }
    Status setCurrentX(host::Single) override { return kClosed; }
    host::Single currentY() const override { return 0; }
    Status setCurrentY(host::Single) override { return kClosed; }
    // One, unlike the other numeric readings here, which are 0.
    host::Integer drawWidth() const override { return 1; }
    Status setDrawWidth(host::Integer) override { return kClosed; }
    host::Color foreColor() const override { return {}; }
    Status setForeColor(host::Color) override { return kClosed; }
    host::Color backColor() const override { return {}; }
    Status setBackColor(host::Color) override { return kClosed; }
    host::FillStyle fillStyle() const override { return host::FillStyle::Transparent; }
    Status setFillStyle(host::FillStyle) override { return kClosed; }
    host::Color fillColor() const override { return {}; }
    Status setFillColor(host::Color) override { return kClosed; }
    const host::FontRef& font() const override { return font_; }
    Status setFont(host::FontRef) override { return kClosed; }
    const host::PictureRef& picture() const override { return picture_; }
    Status setPicture(host::PictureRef) override { return kClosed; }
    host::Single scaleWidth() const override { return 0; }
    host::Single scaleHeight() const override { return 0; }
    host::Single width() const override { return 0; }
    host::Single height() const override { return 0; }
    Status setHeight(host::Single) override { return kClosed; }

private:
    // Held as a member because font() returns a reference. It points to a default Font, so callers
    // can dereference it, whereas picture_ stays null, meaning no picture.
    host::FontRef font_ = std::make_shared<host::Font>();
    host::PictureRef picture_;
};

class DeadAmbient final : public host::Ambient {
public:
    Status userMode(bool& runMode) const override
    {
        // Set even though the call fails, so a caller that ignores the status reads a defined
        // value.
        runMode = true;
        return kClosed;
    }
    host::FontRef font() const override { return std::make_shared<host::Font>(); }
};

class DeadTime final : public host::TimeSource, public host::DateText {
public:
    // Time stands still here: a loop that started at 100 and waits for 102 now reads 0, so it can
    // end only through a failing status, such as that of doEvents() or keepWorking().
    host::Single secondsSinceMidnight() override { return 0; }
    host::Date now() override { return {}; }
    Status format(host::Date, host::String&) const override { return kClosed; }
};

// The create functions leave the caller's unique_ptr as it was, so the status must be checked
// before the pointer is used. A tick handler given to createTimer() is discarded and never runs.
class DeadSite final : public host::Site {
public:
    host::Surface& surface() override { return surface_; }
    host::Ambient& ambient() override { return ambient_; }
    host::TimeSource& timeSource() override { return time_; }
    host::DateText& dateText() override { return time_; }
    Status propertyChanged(host::StringView) override { return kClosed; }
    Status raiseEvent(host::DispId, host::StringView) override { return kClosed; }
    Status doEvents() override { return kClosed; }
    Status keepWorking() override { return kClosed; }
    Status createMenu(std::unique_ptr<host::Menu>&) override { return kClosed; }
    Status initSurface(const host::SurfaceDesign&) override { return kClosed; }
    Status createLabel(const host::LabelDesign&, std::unique_ptr<host::Label>&) override { return kClosed; }
    Status createLine(const host::LineDesign&, std::unique_ptr<host::Line>&) override { return kClosed; }
    Status createTimer(const host::TimerDesign&, std::function<Status()>,
                       std::unique_ptr<host::Timer>&) override { return kClosed; }

private:
    DeadSurface surface_;
    DeadAmbient ambient_;
    DeadTime time_;
};

}  // namespace

host::Site& deadSite()
{
    // Built on a thread's first call and destroyed when that thread ends, so the reference must
    // not be kept beyond it. One instance per thread also means no locking is needed between
    // threads.
    static thread_local DeadSite site;
    return site;
}

}  // namespace rt
