#pragma once
// The site of a control that a Qt widget shows: the host::Site the control sees. What the
// sites of every host do the same way comes from siting::SiteCore (the display-list
// surface, the checks of the design, the ambient properties, change notification and
// events); this adds the Qt host's part: the system clock (or one set for it), the date in
// the user's locale, Qt's event loop for DoEvents, real popup menus, labels and lines that
// paint themselves, and timers on the shared TimerHub.
//
// The widget showing the control is the site's view, set with setView() and cleared when
// the widget closes the control or goes. The site is shared-owned: a call of the control on
// the stack (a yield, an event handler) keeps it alive while the widget goes, and it then
// tells nobody; reading ambient UserMode then fails with Unexpected.

#include <QString>
#include <QWidget>
#include <memory>

#include "container/qt/services/constituents.h"
#include "container/qt/services/qt_text_metrics.h"
#include "container/qt/services/replay.h"
#include "container/qt/services/time_services.h"
#include "container/site/site_core.h"

class QWindow;

namespace qthost {

// What a site tells the widget that shows its control: what the control reports, the
// changes of its labels and lines, and these.
class SiteView : public siting::SiteListener, public ConstituentLayer::Listener {
public:
    // The display list changed.
    virtual void surfaceChanged() = 0;
    // The control wrote its surface's Height: the widget follows, and runs the control's
    // resize handler inside that write.
    virtual void heightWritten() = 0;
    // The control yields: the frame it is drawing is complete.
    virtual void yielding() = 0;
    // The control's outermost DoEvents returned: work held back while it ran can be
    // scheduled for the event loop.
    virtual void yielded() = 0;
    // The widget the control is shown in: closing its window ends the control's work in
    // progress at its next yield.
    virtual const QWidget* shownWidget() const = 0;
    // The window a view that is no widget shows the control in (a Qt Quick item's), with the
    // same effect.
    virtual const QWindow* shownWindow() const { return nullptr; }

protected:
    ~SiteView() = default;
};

namespace detail {
// The first base of a ControlSite, so that its text metrics exist before the surface that
// measures with them.
struct SiteMetrics {
    explicit SiteMetrics(double logicalDpi) : metrics(logicalDpi) {}
    QtTextMetrics metrics;
};
}  // namespace detail

class ControlSite final : private detail::SiteMetrics,
                          public siting::SiteCore,
                          public std::enable_shared_from_this<ControlSite> {
public:
    // Measures text at logicalDpi; the ambient properties start as given.
    ControlSite(double logicalDpi, siting::FormAmbient ambient);
    ~ControlSite() override;

    // The widget that shows the control; null when none does any more.
    void setView(SiteView* view);
    // The clock the control reads; null for the system clock.
    void setTime(std::shared_ptr<host::TimeSource> time);

    // Whether the control is inside its DoEvents now (at any depth).
    bool yielding() const { return yieldDepth_ > 0; }

    // The labels and lines, in paint order.
    const ConstituentLayer& constituents() const { return layer_; }
    // The drawing's painter, which keeps what repeats from frame to frame.
    LayeredReplay& replay() { return replay_; }

    // --- host::Site
    host::TimeSource& timeSource() override { return *time_; }
    host::DateText& dateText() override { return dateText_; }
    // Both run Qt's pending events and fail with Unexpected when the application was asked
    // to quit or the control's window closed meanwhile (yield_watch.h).
    host::Status doEvents() override;
    host::Status keepWorking() override;
    host::Status createMenu(std::unique_ptr<host::Menu>& menu) override;

private:
    // siting::SiteCore: labels and lines in this site's layer, timers on the hub.
    std::unique_ptr<host::Label> makeLabel(const host::LabelDesign& design, host::FontRef font) override;
    std::unique_ptr<host::Line> makeLine(const host::LineDesign& design) override;
    std::unique_ptr<host::Timer> makeTimer(const host::TimerDesign& design,
                                           std::function<host::Status()> onTick) override;

    host::Status processEvents();

    SiteView* view_ = nullptr;
    LocaleDateText dateText_;
    LayeredReplay replay_;
    ConstituentLayer layer_;
    std::shared_ptr<host::TimeSource> time_;
    int yieldDepth_ = 0;
};

}  // namespace qthost
