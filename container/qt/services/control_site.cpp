#include "container/qt/services/control_site.h"

#include <QCoreApplication>

#include "container/qt/services/popup_menu.h"
#include "container/qt/services/round_repaints.h"
#include "container/qt/services/yield_watch.h"

namespace qthost {

using host::Status;

ControlSite::ControlSite(double logicalDpi, siting::FormAmbient ambient)
    : detail::SiteMetrics(logicalDpi), siting::SiteCore(metrics, std::move(ambient)), time_(systemTime(TimeReference::Zones))
{
    useLocaleDateTextForConversions();  // a Date turned into text reads as the read-out
    surface().setChangeListener([this] {
        replay_.opsChanged();
        if (view_) view_->surfaceChanged();
    });
    surface().setResizeHandler([this] {
        // The resize handler may close the control and the widget drop this site.
        auto keep = weak_from_this().lock();
        if (view_) view_->heightWritten();
    });
}

ControlSite::~ControlSite() { layer_.setListener(nullptr); }

void ControlSite::setView(SiteView* view)
{
    view_ = view;
    setListener(view);
    layer_.setListener(view);
    ambient().setUserModeStatus(view ? Status::Ok : Status::Unexpected);
}

void ControlSite::setTime(std::shared_ptr<host::TimeSource> time)
{
    time_ = time ? std::move(time) : systemTime(TimeReference::Zones);
}

Status ControlSite::doEvents()
{
    auto keep = weak_from_this().lock();
    if (view_) view_->yielding();
    return processEvents();
}

Status ControlSite::keepWorking()
{
    auto keep = weak_from_this().lock();
    return processEvents();
}

// A quit or the window's closing while the events ran ends the control's work in progress.
// Work that arrives for the control meanwhile waits until the outermost run returns.
Status ControlSite::processEvents()
{
    const QWidget* shown = view_ ? view_->shownWidget() : nullptr;
    const YieldWatch watch(shown, view_ ? view_->shownWindow() : nullptr);
    RoundRepaints::yielding(shown);
    ++yieldDepth_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --yieldDepth_;
    if (yieldDepth_ == 0 && view_) view_->yielded();
    return watch.ended() ? Status::Unexpected : Status::Ok;
}

Status ControlSite::createMenu(std::unique_ptr<host::Menu>& menu)
{
    menu = std::make_unique<PopupMenu>();
    return Status::Ok;
}

std::unique_ptr<host::Label> ControlSite::makeLabel(const host::LabelDesign& design, host::FontRef font)
{
    // The caller owns the label; layer_ holds a plain pointer, which the label removes when
    // destroyed.
    return std::make_unique<QtLabel>(design, std::move(font), &layer_);
}

std::unique_ptr<host::Line> ControlSite::makeLine(const host::LineDesign& design)
{
    return std::make_unique<QtLine>(design, &layer_);
}

std::unique_ptr<host::Timer> ControlSite::makeTimer(const host::TimerDesign& design,
                                                    std::function<Status()> onTick)
{
    return std::make_unique<HubTimer>(design, std::move(onTick));
}

}  // namespace qthost
