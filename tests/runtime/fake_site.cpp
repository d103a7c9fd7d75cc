/*
 * Stands in for a container so that a control can run without a window. Calls the control makes to
 * its site are written to a log or stored, and the statuses set on the site decide whether
 * notifications, events and label creation succeed. Labels and timers share the log's state with
 * the site, so their destruction is recorded in order with everything else. Nothing happens by
 * itself: queued messages run when the control calls doEvents, and a timer fires when a test calls
 * tick.
 */
#include "tests/runtime/fake_site.h"

namespace testing_support {
namespace {

using host::Single;
using host::Status;

// A surface that accepts every call and draws nothing; the runtime never looks at it.
class NullSurface final : public host::Surface {
public:
    Status cls() override { return Status::Ok; }
    Status line(Single, Single, Single, Single, std::optional<host::Color>) override { return Status::Ok; }
    Status circle(Single, Single, Single, std::optional<host::Color>) override { return Status::Ok; }
    Status print(host::StringView) override { return Status::Ok; }
    // Text measures zero in both directions, and so do the surface's sizes below, so no layout
    // result can be expected from this surface.
    Single textWidth(host::StringView) const override { return 0; }
    Single textHeight(host::StringView) const override { return 0; }
    Single currentX() const override { return 0; }
    Status setCurrentX(Single) override { return Status::Ok; }
    Single currentY() const override { return 0; }
    Status setCurrentY(Single) override { return Status::Ok; }
    host::Integer drawWidth() const override { return 1; }
    Status setDrawWidth(host::Integer) override { return Status::Ok; }
    host::Color foreColor() const override { return {}; }
    Status setForeColor(host::Color) override { return Status::Ok; }
    host::Color backColor() const override { return {}; }
    Status setBackColor(host::Color) override { return Status::Ok; }
    host::FillStyle fillStyle() const override { return host::FillStyle::Transparent; }
    Status setFillStyle(host::FillStyle) override { return Status::Ok; }
    host::Color fillColor() const override { return {}; }
    Status setFillColor(host::Color) override { return Status::Ok; }
    const host::FontRef& font() const override { return font_; }
    // Setters report success but store nothing, so a getter goes on returning its fixed value.
    Status setFont(host::FontRef) override { return Status::Ok; }
    const host::PictureRef& picture() const override { return picture_; }
    Status setPicture(host::PictureRef) override { return Status::Ok; }
    Single scaleWidth() const override { return 0; }
    Single scaleHeight() const override { return 0; }
    Single width() const override { return 0; }
    Single height() const override { return 0; }
    Status setHeight(Single) override { return Status::Ok; }

private:
    // The font getter returns a reference, so the object has to live here. It is a real default
    // font, while the picture below stays null.
    host::FontRef font_ = std::make_shared<host::Font>();
    host::PictureRef picture_;
};

// One object plays all three roles, and the site hands it out for each. Its answers are constant,
// so results never depend on the clock or the locale.
class FixedServices final : public host::Ambient, public host::TimeSource, public host::DateText {
public:
    Status userMode(bool& runMode) const override
    {
        runMode = true;
        return Status::Ok;
    }
    // Each call makes a new font, so changing one that was handed out does not affect the next.
    host::FontRef font() const override { return std::make_shared<host::Font>(); }
    Single secondsSinceMidnight() override { return 0; }
    host::Date now() override { return {}; }
    Status format(host::Date, host::String& text) const override
    {
        // Every date formats as empty text, and whatever the caller had in the string is removed.
        text.clear();
        return Status::Ok;
    }
};

// A label that keeps its caption and font and logs its destruction.
class LoggedLabel final : public host::Label {
public:
    LoggedLabel(std::shared_ptr<FakeSite::Shared> shared, const host::LabelDesign& design)
        : shared_(std::move(shared)), name_(design.name), caption_(design.caption),
          font_(host::Font::make(host::String(design.font.name), design.font.size))
    {
    }
    // The log is held through the shared pointer, so this write is valid even if the label
    // outlives the site.
    ~LoggedLabel() override { shared_->log.push_back("~" + name_); }

    const host::String& caption() const override { return caption_; }
    Status setCaption(host::String caption) override
    {
        caption_ = std::move(caption);
        return Status::Ok;
    }
    bool visible() const override { return true; }
    // Only the caption and the font are kept. The other setters accept the value and drop it, so
    // tests cannot read it back.
    Status setVisible(bool) override { return Status::Ok; }
    host::Color backColor() const override { return {}; }
    Status setBackColor(host::Color) override { return Status::Ok; }
    host::Color foreColor() const override { return {}; }
    Status setForeColor(host::Color) override { return Status::Ok; }
    host::Integer backStyle() const override { return 1; }
    Status setBackStyle(host::Integer) override { return Status::Ok; }
    const host::FontRef& font() const override { return font_; }
    Status setFont(host::FontRef font) override
    {
        font_ = std::move(font);
        return Status::Ok;
    }
    Single left() const override { return 0; }
    Status setLeft(Single) override { return Status::Ok; }
    Single top() const override { return 0; }
    Status setTop(Single) override { return Status::Ok; }
    Single width() const override { return 0; }
    Status setWidth(Single) override { return Status::Ok; }
    Single height() const override { return 0; }
    Status setHeight(Single) override { return Status::Ok; }

private:
    std::shared_ptr<FakeSite::Shared> shared_;
    std::string name_;
    host::String caption_;
    host::FontRef font_;
};

// A timer that never runs on its own. It publishes its state under its name, so the site can find
// it, show it to a test and fire it.
class LoggedTimer final : public host::Timer {
public:
    LoggedTimer(std::shared_ptr<FakeSite::Shared> shared, FakeSite::Timer state)
        : shared_(std::move(shared)), state_(std::move(state))
    {
        // The map points into this object, so the timer must not be copied or moved once built.
        // Names have to be unique within a site, since a second timer of the same name would take
        // over the entry.
        shared_->timers[name()] = &state_;
    }
    ~LoggedTimer() override
    {
        // The entry goes before the state it points to is destroyed, so a later lookup finds
        // nothing instead of a dangling pointer.
        shared_->timers.erase(name());
        shared_->log.push_back("~" + name());
    }
    host::Long interval() const override { return state_.design.interval; }
    Status setInterval(host::Long ms) override
    {
        state_.design.interval = ms;
        return Status::Ok;
    }
    bool enabled() const override { return state_.enabled; }
    Status setEnabled(bool enabled) override
    {
        // The design's own flag is left as it was, so a test can still tell the designed setting
        // from the current one. The interval, in contrast, is changed in the design itself.
        state_.enabled = enabled;
        return Status::Ok;
    }

private:
    std::string name() const { return std::string(state_.design.name); }
    std::shared_ptr<FakeSite::Shared> shared_;
    FakeSite::Timer state_;
};

}  // namespace

struct FakeSite::Services {
    NullSurface surface;
    FixedServices fixed;
};

FakeSite::FakeSite() : shared_(std::make_shared<Shared>()), services_(std::make_unique<Services>()) {}
// Defined here, where Services is complete, because the unique_ptr that owns it needs the full
// type to delete it.
FakeSite::~FakeSite() = default;

host::Surface& FakeSite::surface() { return services_->surface; }
host::Ambient& FakeSite::ambient() { return services_->fixed; }
host::TimeSource& FakeSite::timeSource() { return services_->fixed; }
host::DateText& FakeSite::dateText() { return services_->fixed; }

Status FakeSite::propertyChanged(host::StringView name)
{
    // The call is logged before the status is returned, so a notification that a test makes fail
    // still appears.
    log().push_back("propertyChanged " + host::toUtf8(name));
    return notifyStatus;
}

Status FakeSite::raiseEvent(host::DispId id, host::StringView name)
{
    // The id follows the name, so Click with id 1 is logged as "event Click 1".
    log().push_back("event " + host::toUtf8(name) + " " + std::to_string(id));
    return eventStatus;
}

Status FakeSite::doEvents()
{
    log().push_back("doEvents");
    // The queue is moved out before anything runs, because a message may post another one. A new
    // message then waits for the next doEvents and cannot disturb this loop.
    auto pending = std::move(messages);
    // A moved-from container may hold anything, so it is emptied explicitly.
    messages.clear();
    for (auto& message : pending) message();
    return Status::Ok;
}

Status FakeSite::createMenu(std::unique_ptr<host::Menu>&) { return Status::NotImplemented; }

Status FakeSite::initSurface(const host::SurfaceDesign& design)
{
    surfaceDesign = design;
    return Status::Ok;
}

Status FakeSite::createLabel(const host::LabelDesign& design, std::unique_ptr<host::Label>& label)
{
    // A test sets labelStatus to make creation fail, in which case the caller's pointer is left
    // untouched.
    if (host::failed(labelStatus)) return labelStatus;
    label = std::make_unique<LoggedLabel>(shared_, design);
    return Status::Ok;
}

Status FakeSite::createLine(const host::LineDesign&, std::unique_ptr<host::Line>&)
{
    return Status::NotImplemented;
}

Status FakeSite::createTimer(const host::TimerDesign& design, std::function<Status()> onTick,
                             std::unique_ptr<host::Timer>& timer)
{
    // The current enabled flag starts from the design. The callback is only stored, and tick is
    // what calls it.
    timer = std::make_unique<LoggedTimer>(shared_, Timer{design, design.enabled, std::move(onTick)});
    return Status::Ok;
}

// The pointer is null for an unknown name and otherwise valid only until that timer is destroyed.
const FakeSite::Timer* FakeSite::timer(const std::string& name) const
{
    auto it = shared_->timers.find(name);
    return it == shared_->timers.end() ? nullptr : it->second;
}

Status FakeSite::tick(const std::string& name)
{
    const Timer* t = timer(name);
    // A missing or disabled timer does not fire, and the test learns of it through the status.
    if (!t || !t->enabled) return Status::Unexpected;
    auto onTick = t->onTick;  // the handler may destroy the timer
    return onTick();
}

}  // namespace testing_support
