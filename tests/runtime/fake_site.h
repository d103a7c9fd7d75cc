#pragma once
// A deliberately tiny host site for the runtime's tests: it keeps a log of what the control
// asks of it (notifications, events, yields, constituents made and destroyed), runs queued
// messages at doEvents, lets a test tick a timer by hand, and can be told to fail a call.
// Constituents share the log with the site, so they stay safe after the site is gone.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/site.h"

namespace testing_support {

class FakeSite final : public host::Site {
public:
    struct Timer {
        host::TimerDesign design;
        bool enabled = false;
        std::function<host::Status()> onTick;
    };
    struct Shared {
        std::vector<std::string> log;
        std::map<std::string, Timer*> timers;  // the timers alive, by name
    };

    FakeSite();
    ~FakeSite() override;

    std::vector<std::string>& log() { return shared_->log; }
    std::vector<std::function<void()>> messages;  // run in order by the next doEvents

    // Scripted failures of the site's own calls.
    host::Status eventStatus = host::Status::Ok;
    host::Status notifyStatus = host::Status::Ok;
    host::Status labelStatus = host::Status::Ok;

    host::SurfaceDesign surfaceDesign;  // what initSurface was given
    // Runs the tick handler of the named timer as the host would; Unexpected when the timer
    // is gone or disabled.
    host::Status tick(const std::string& name);
    const Timer* timer(const std::string& name) const;

    host::Surface& surface() override;
    host::Ambient& ambient() override;
    host::TimeSource& timeSource() override;
    host::DateText& dateText() override;
    host::Status propertyChanged(host::StringView name) override;
    host::Status raiseEvent(host::DispId id, host::StringView name) override;
    host::Status doEvents() override;
    host::Status createMenu(std::unique_ptr<host::Menu>& menu) override;
    host::Status initSurface(const host::SurfaceDesign& design) override;
    host::Status createLabel(const host::LabelDesign& design,
                             std::unique_ptr<host::Label>& label) override;
    host::Status createLine(const host::LineDesign& design,
                            std::unique_ptr<host::Line>& line) override;
    host::Status createTimer(const host::TimerDesign& design, std::function<host::Status()> onTick,
                             std::unique_ptr<host::Timer>& timer) override;

private:
    struct Services;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Services> services_;
};

}  // namespace testing_support
