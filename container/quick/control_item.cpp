#include "container/quick/control_item.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "container/qt/services/click_keys.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/control_site.h"
#include "container/qt/services/direct_paint.h"
#include "container/qt/services/held_clock.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/twips.h"
#include "container/qt/widgets/accessible_control.h"
#include "container/qt/widgets/default_loader.h"
#include "container/qt/widgets/held_work.h"
#include "container/quick/quick_menu.h"
#include "runtime/client.h"

namespace quickhost {

using host::Status;
using qthost::Constituent;
using qthost::ControlSite;

namespace {

// The item's pixels are logical pixels at 96 dots per inch, as Qt Quick's are.
constexpr double kLogicalDpi = 96;
constexpr double kTwipsPerPixel = 1440 / kLogicalDpi;

QString toQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
QString describe(Status status) { return QString::fromStdString(rt::statusText(status)); }

// Runs the work held for the control (a layout, calls, a click) from the event loop.
const QEvent::Type kRunHeldWork = static_cast<QEvent::Type>(QEvent::registerEventType());

// The frame a focused control shows inside its edge, in pixels.
constexpr int kFocusFrame = 2;

}  // namespace

// The site's view: what the control reports turns into repaints and signals; work that
// yields waits for the event loop.
class ControlItemPrivate final : public qthost::SiteView {
public:
    explicit ControlItemPrivate(ControlItem& item) : q(item) {}

    bool create(const QString& progId, QString& error);
    void close();
    // Lays the control out at the item's size when that changed since the last layout, or
    // always when forced; the control's resize handler runs.
    void syncSize(bool forced);
    void holdLayout(bool forced);
    void scheduleHeldWork();
    void runHeldWork();
    bool waits(const QString& method) const;
    Status invoke(const QString& name, rt::InvokeKind kind, std::span<host::Variant> args, host::Variant* result);
    std::shared_ptr<host::TimeSource> timeSource() const
    {
        if (time) return time;
        if (fixedTime.isValid()) return std::make_shared<qthost::FixedTime>(fixedTime);
        return qthost::systemTime(zones ? qthost::TimeReference::Zones : qthost::TimeReference::Local);
    }
    void timeChanged();
    // After a write of the clock's ClockTime: the item's clock stands still at what it shows,
    // as a control widget's does.
    void holdShownTime();
    // Writes the Accessible properties from what the control shows, once mayAttach() and
    // while assistive technology listens.
    void updateAccessible();
    bool mayAttach() const;
    QSize pixelSize() const { return {qRound(q.width()), qRound(q.height())}; }
    void clickNow(bool atItem);

    // Asks for a repaint once until the item paints: a tick draws hundreds of operations.
    void askRepaint()
    {
        if (std::exchange(repaintAsked, true)) return;
        q.update();
    }

    // SiteView
    void surfaceChanged() override { askRepaint(); }
    void heightWritten() override;
    void yielding() override {}
    void yielded() override
    {
        if (!held.empty() || clickPending) scheduleHeldWork();
    }
    const QWidget* shownWidget() const override { return nullptr; }
    const QWindow* shownWindow() const override { return q.window(); }
    void onPropertyChanged(std::string_view property) override { emit q.controlPropertyChanged(toQString(property)); }
    Status onEvent(host::DispId, std::string_view event) override
    {
        emit q.eventRaised(toQString(event));
        return Status::Ok;
    }
    // A label or line reports its next change only once this one is taken; the item repaints
    // whole, so only the report matters, and it is let go at once.
    void constituentChanged(const Constituent& c) override
    {
        c.reportNextChange();
        shownChanged();
    }
    void constituentGone(const Constituent&) override { shownChanged(); }
    // What the labels show changed: a repaint, and once from the event loop, for whoever
    // listens then (assistive technology, a handler of shownTextChanged), the Accessible
    // properties and the signal. Nothing is posted while nobody listens.
    void shownChanged()
    {
        askRepaint();
        if (textPosted || !(listening() || shownTextWatched())) return;
        textPosted = true;
        QMetaObject::invokeMethod(
            &q,
            [this] {
                textPosted = false;
                updateAccessible();
                emit q.shownTextChanged();
            },
            Qt::QueuedConnection);
    }
    static bool listening();
    bool shownTextWatched() const
    {
        static const QMetaMethod signal = QMetaMethod::fromSignal(&ControlItem::shownTextChanged);
        return q.isSignalConnected(signal);
    }

    ControlItem& q;
    std::shared_ptr<ControlSite> site;
    rt::Ref<rt::Control> control;
    rt::Ref<rt::Dispatch> dispatch;
    QString progId;
    QDateTime fixedTime;
    std::shared_ptr<host::TimeSource> time;
    bool zones = true;
    bool userMode = true;
    QSize laidOutAt;
    int heightOverWidth = 0;
    bool heightFollowsWidth = false;
    bool pressed = false;
    // A click waits for the event loop; from the keyboard its menu opens at the item, from
    // the mouse where the button went up.
    bool clickPending = false;
    bool clickAtItem = false;
    QPointF clickedAt;
    // A click's work runs (its menu may be open): a click that comes meanwhile waits for it.
    bool clicking = false;
    qthost::HeldWork held;
    bool heldRunPosted = false;
    bool runningHeld = false;
    bool textPosted = false;
    bool repaintAsked = false;
    Status lastStatus = Status::Ok;
    // The Accessible name and description this item wrote last: one the application wrote
    // since is its own and stays.
    QString accessibleName;
    QString accessibleDescription;
    bool destroying = false;
};

// Whether assistive technology listens, as Qt's platform accessibility announces it (a
// screen reader connecting turns it active), and the items, which write their Accessible
// properties only meanwhile: while nobody listens a tick costs nothing for them. When it
// starts listening every item writes them at once. Made with the first item and kept for
// the process (Qt's list of observers holds it until the end).
class ListeningItems final : public QAccessible::ActivationObserver {
public:
    static ListeningItems& instance()
    {
        static auto* items = new ListeningItems;
        return *items;
    }
    bool active() const { return active_; }
    void add(ControlItemPrivate* item) { items_.push_back(item); }
    void remove(ControlItemPrivate* item) { std::erase(items_, item); }

    void accessibilityActiveChanged(bool active) override
    {
        if (std::exchange(active_, active) || !active) return;
        // A copy: writing a property may run an application's handler that makes or deletes items.
        const std::vector<ControlItemPrivate*> items = items_;
        for (ControlItemPrivate* item : items)
            if (std::find(items_.begin(), items_.end(), item) != items_.end()) item->updateAccessible();
    }

private:
    ListeningItems() : active_(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }

    bool active_;
    std::vector<ControlItemPrivate*> items_;
};

bool ControlItemPrivate::listening() { return ListeningItems::instance().active(); }

// --- life -------------------------------------------------------------------------------

ControlItem::ControlItem(QQuickItem* parent) : QQuickPaintedItem(parent), d_(std::make_unique<ControlItemPrivate>(*this))
{
    setOpaquePainting(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(this, &QObject::objectNameChanged, this, [this] { d_->updateAccessible(); });
    ListeningItems::instance().add(d_.get());
}

ControlItem::~ControlItem()
{
    d_->destroying = true;
    ListeningItems::instance().remove(d_.get());
    d_->close();
}

void ControlItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    d_->updateAccessible();
}

bool ControlItemPrivate::create(const QString& wanted, QString& error)
{
    close();
    site = std::make_shared<ControlSite>(kLogicalDpi, siting::FormAmbient(userMode, host::Font::Attributes{}));
    site->setTime(timeSource());
    site->setView(this);
    rt::Ref<rt::Control> made;
    std::string why;
    if (host::failed(qthost::defaultLoader().create(wanted.toStdString(), made, why))) {
        error = QString::fromStdString(why);
        close();
        return false;
    }
    QPointer<ControlItem> self(&q);
    if (Status status = made->setSite(site.get()); host::failed(status)) {
        made->setSite(nullptr);
        error = QStringLiteral("siting the control failed with %1").arg(describe(status));
        close();
        return false;
    }
    if (Status status = made->initNew(); host::failed(status)) {
        made->setSite(nullptr);
        error = QStringLiteral("initialising its properties failed with %1").arg(describe(status));
        if (self) close();
        return false;
    }
    if (!self) return false;
    control = std::move(made);
    dispatch = rt::query<rt::Dispatch>(control);
    const display::RecordingSurface& surface = site->surface();
    const QSize design = qthost::toPixels(QSizeF(surface.width(), surface.height()), kTwipsPerPixel);
    q.setImplicitSize(design.width(), design.height());
    const rt::ClassDescription* description = rt::descriptionOf(*dispatch);
    const bool takesClicks = description && description->handlers.click;
    q.setActiveFocusOnTab(takesClicks);
    // The first layout runs even at the design size: the control has not laid itself out.
    holdLayout(true);
    return true;
}

void ControlItemPrivate::close()
{
    if (control) {
        rt::Ref<rt::Control> closing = std::move(control);
        dispatch.reset();
        closing->setSite(nullptr);
    }
    if (site) site->setView(nullptr);
    site.reset();
    held.clear();
    clickPending = false;
    laidOutAt = QSize();
    heightFollowsWidth = false;
    q.update();
}

QString ControlItem::progId() const { return d_->progId; }

void ControlItem::setProgId(const QString& progId)
{
    if (progId == d_->progId) return;
    d_->progId = progId;
    QPointer<ControlItem> self(this);
    if (progId.isEmpty()) {
        d_->close();
    } else if (QString error; !d_->create(progId, error)) {
        if (!self) return;
        qWarning("%s", qPrintable(QStringLiteral("%1: cannot create '%2': %3")
                                      .arg(objectName().isEmpty() ? QStringLiteral("a control item") : objectName(),
                                           progId, error)));
    }
    if (!self) return;
    d_->updateAccessible();
    emit progIdChanged();
}

bool ControlItem::isLoaded() const { return static_cast<bool>(d_->control); }

// --- time and ambient -------------------------------------------------------------------

QDateTime ControlItem::fixedTime() const { return d_->fixedTime; }

void ControlItem::setFixedTime(const QDateTime& at)
{
    if (at == d_->fixedTime) return;
    d_->fixedTime = at;
    d_->timeChanged();
    emit fixedTimeChanged();
}

bool ControlItem::zonesTime() const { return d_->zones; }

void ControlItem::setZonesTime(bool zones)
{
    if (zones == d_->zones) return;
    d_->zones = zones;
    d_->timeChanged();
    emit zonesTimeChanged();
}

void ControlItem::setTimeSource(std::shared_ptr<host::TimeSource> time)
{
    d_->time = std::move(time);
    d_->timeChanged();
}

void ControlItemPrivate::timeChanged()
{
    if (!site) return;
    site->setTime(timeSource());
    if (control) holdLayout(true);  // the control reads the new time at its next layout
}

bool ControlItem::userMode() const { return d_->userMode; }

void ControlItem::setUserMode(bool userMode)
{
    if (userMode == d_->userMode) return;
    d_->userMode = userMode;
    if (d_->site) d_->site->ambient().setRunMode(userMode);
    if (d_->control) {
        rt::Ref<rt::Control> keep = d_->control;
        (void)keep->onAmbientChanged(u"UserMode");
    }
    emit userModeChanged();
}

QString ControlItem::shownText() const
{
    QStringList lines;
    if (d_->site)
        for (const Constituent* c : d_->site->constituents().items())
            if (auto label = dynamic_cast<const qthost::QtLabel*>(c); label && label->visible())
                lines << QString::fromStdU16String(label->caption());
    return lines.join(QLatin1Char('\n'));
}

// --- accessibility ----------------------------------------------------------------------

// The attached object lives in the item's QML data. QML makes that data for an item only once
// the item's constructor returned (a typed item's constructor creates its control, whose code
// may yield to the event loop), and replaces any made before: an attached object made then
// would be lost, and its QML data leak. So the item's Accessible properties are written only
// once QML gave it its context (from componentComplete on) or, for an item made in C++, once
// it is in a window; and never while it is being destroyed.
bool ControlItemPrivate::mayAttach() const
{
    return !destroying && (qmlContext(&q) || q.window());
}

// The item's attached Accessible object, made when missing; null before Qt Quick registered
// its types. Qt's accessible interface of an item reads its role, name and description there.
static QObject* accessibleAttachedOf(QQuickItem& item)
{
    static const QMetaObject* type = nullptr;
    if (!type) type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (!type) return nullptr;
    QQmlAttachedPropertiesFunc make = qmlAttachedPropertiesFunction(&item, type);
    return make ? qmlAttachedPropertiesObject(&item, make, true) : nullptr;
}

// As the control widget's accessible interface: the role and name from what the control
// shows, and the description the main caption (the clock's read-out, the compass's heading)
// followed by the others (the zone), since an item has no value of text.
void ControlItemPrivate::updateAccessible()
{
    if (!listening() || !mayAttach()) return;
    QObject* attached = accessibleAttachedOf(q);
    if (!attached) return;
    std::vector<const qthost::QtLabel*> labels;
    bool hasLines = false;
    if (site)
        for (const Constituent* c : site->constituents().items()) {
            if (auto label = dynamic_cast<const qthost::QtLabel*>(c)) labels.push_back(label);
            hasLines = hasLines || dynamic_cast<const qthost::QtLine*>(c);
        }
    const qthost::AccessibleFacts facts = qthost::accessibleFacts(
        labels, hasLines, static_cast<bool>(control),
        qthost::accessibleControlName(q.objectName(), control ? progId : QString()));
    QStringList shown;
    for (const QString& part : {facts.value, facts.description})
        if (!part.isEmpty()) shown << part;
    attached->setProperty("role", QVariant::fromValue(facts.role));
    auto write = [attached](const char* key, QString& mine, const QString& now) {
        const QString current = attached->property(key).toString();
        if (!current.isEmpty() && current != mine) return;  // the application's own
        mine = now;
        attached->setProperty(key, now);
    };
    write("name", accessibleName, facts.name);
    write("description", accessibleDescription, shown.join(QStringLiteral(", ")));
}

// --- members by name --------------------------------------------------------------------

Status ControlItemPrivate::invoke(const QString& name, rt::InvokeKind kind, std::span<host::Variant> args,
                                  host::Variant* result)
{
    if (!dispatch) return Status::Unexpected;
    rt::Ref<rt::Dispatch> target = dispatch;  // the item may go away inside the call
    host::String member = name.toStdU16String();
    switch (kind) {
    case rt::InvokeKind::Get: return rt::get(*target, member, *result);
    case rt::InvokeKind::Put: return rt::put(*target, member, std::move(args[0]));
    default: return rt::call(*target, member, args, result);
    }
}

QVariant ControlItem::get(const QString& name)
{
    host::Variant value;
    QPointer<ControlItem> self(this);
    const Status status = d_->invoke(name, rt::InvokeKind::Get, {}, &value);
    if (self) d_->lastStatus = status;  // the item may have gone inside the control's code
    return host::succeeded(status) ? qthost::toQVariant(value) : QVariant();
}

bool ControlItem::put(const QString& name, const QVariant& value)
{
    host::Variant arg;
    if (Status status = qthost::fromQVariant(value, arg); host::failed(status)) {
        d_->lastStatus = status;
        return false;
    }
    QPointer<ControlItem> self(this);
    const Status status = d_->invoke(name, rt::InvokeKind::Put, std::span<host::Variant>(&arg, 1), nullptr);
    if (!self) return host::succeeded(status);
    d_->lastStatus = status;
    if (host::succeeded(status) && name.compare(u"ClockTime", Qt::CaseInsensitive) == 0) d_->holdShownTime();
    return host::succeeded(status);
}

void ControlItemPrivate::holdShownTime()
{
    const Status status = lastStatus;  // the reads below do not change what the write reported
    const QDateTime at = qthost::heldClockTime(q.get(QStringLiteral("ClockTime")), q.get(QStringLiteral("FusoOrario")));
    lastStatus = status;
    const bool hadOwnSource = static_cast<bool>(std::exchange(time, nullptr));
    if (at != fixedTime) q.setFixedTime(at);
    else if (hadOwnSource) timeChanged();
}

bool ControlItemPrivate::waits(const QString& method) const
{
    return dispatch && site && site->yielding() && qthost::canHold(*dispatch, method);
}

QVariant ControlItem::call(const QString& name, const QVariantList& args)
{
    if (d_->waits(name)) {
        d_->held.holdCall(name, args);
        d_->scheduleHeldWork();
        d_->lastStatus = Status::Ok;
        return {};
    }
    std::vector<host::Variant> values(static_cast<std::size_t>(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i)
        if (Status status = qthost::fromQVariant(args[i], values[static_cast<std::size_t>(i)]); host::failed(status)) {
            d_->lastStatus = status;
            return {};
        }
    host::Variant value;
    QPointer<ControlItem> self(this);
    const Status status = d_->invoke(name, rt::InvokeKind::Method, values, &value);
    if (self) d_->lastStatus = status;
    return host::succeeded(status) ? qthost::toQVariant(value) : QVariant();
}

host::Status ControlItem::lastStatus() const { return d_->lastStatus; }
bool ControlItem::isHolding() const { return !d_->held.empty() || d_->clickPending || d_->heldRunPosted; }
rt::Dispatch* ControlItem::dispatch() const { return d_->dispatch.get(); }
double ControlItem::twipsPerPixel() const { return kTwipsPerPixel; }

const display::DisplayList& ControlItem::displayList() const
{
    static const display::DisplayList kNothing;
    return d_->site ? d_->site->surface().ops() : kNothing;
}

// --- work from the event loop -----------------------------------------------------------

void ControlItemPrivate::holdLayout(bool forced)
{
    if (!site) return;
    held.holdLayout(forced);
    scheduleHeldWork();
}

void ControlItemPrivate::scheduleHeldWork()
{
    if (heldRunPosted) return;
    heldRunPosted = true;
    QCoreApplication::postEvent(&q, new QEvent(kRunHeldWork));
}

void ControlItemPrivate::runHeldWork()
{
    if (runningHeld || !site || site->yielding()) return;
    QPointer<ControlItem> self(&q);
    runningHeld = true;
    while (std::optional<qthost::HeldItem> item = held.takeFirst()) {
        if (item->kind == qthost::HeldItem::Kind::Layout) {
            syncSize(item->forced);
        } else {
            (void)q.call(item->method, item->args);
            if (self && host::failed(lastStatus))
                qWarning("%s", qPrintable(QStringLiteral("the call of %1 that waited failed with %2")
                                              .arg(item->method, describe(lastStatus))));
        }
        if (!self) return;  // the item went inside the control's code
        if (!site) break;
    }
    runningHeld = false;
    if (clickPending && !clicking && site) {
        clickPending = false;
        clickNow(clickAtItem);
    }
}

void ControlItemPrivate::clickNow(bool atItem)
{
    if (!control) return;
    rt::Ref<rt::Control> keep = control;  // the item may go away while the menu runs
    QPointer<ControlItem> self(&q);
    QuickMenu menu(q, atItem ? QPointF(q.width() / 2, q.height() / 2) : clickedAt);
    {
        const qthost::PopupRunner::Scope menuHere(menu);
        clicking = true;
        (void)keep->onClick();  // the click handler's status has nobody to go to
    }
    if (!self) return;
    clicking = false;
    if (clickPending) scheduleHeldWork();
}

void ControlItem::clickAtItem()
{
    if (!d_->control) return;
    d_->clickPending = true;
    d_->clickAtItem = true;
    d_->scheduleHeldWork();
}

void ControlItemPrivate::syncSize(bool forced)
{
    if (!site) return;
    const QSize size = pixelSize();
    if (!forced && size == laidOutAt) return;
    laidOutAt = size;
    display::RecordingSurface& surface = site->surface();
    surface.setOuterSize(static_cast<host::Single>(size.width() * kTwipsPerPixel),
                         static_cast<host::Single>(size.height() * kTwipsPerPixel));
    site->replay().invalidate();
    q.update();
    if (!control) return;
    rt::Ref<rt::Control> keep = control;
    (void)keep->onResize();  // a failing layout has nobody to report to
}

// The control wrote its own Height (the compass keeps itself square): the item's implicit
// height follows, and the surface takes the height the control wants; the item shows what
// fits in its own rectangle.
void ControlItemPrivate::heightWritten()
{
    display::RecordingSurface& surface = site->surface();
    const int pixels = qthost::pixelsOf(surface.height(), kTwipsPerPixel);
    heightFollowsWidth = true;
    heightOverWidth = pixels - pixelSize().width();
    q.setImplicitHeight(pixels);
    surface.setOuterSize(static_cast<host::Single>(pixelSize().width() * kTwipsPerPixel),
                         static_cast<host::Single>(pixels * kTwipsPerPixel));
    site->replay().invalidate();
    if (!control) return;
    rt::Ref<rt::Control> keep = control;
    (void)keep->onResize();
}

bool ControlItem::event(QEvent* event)
{
    if (event->type() == kRunHeldWork) {
        d_->heldRunPosted = false;
        d_->runHeldWork();
        return true;
    }
    return QQuickPaintedItem::event(event);
}

void ControlItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) d_->holdLayout(false);
}

void ControlItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    // A new window may have another pixel ratio: the layer is made again for it.
    if ((change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) && d_->site)
        d_->site->replay().invalidate();
    if (change == ItemSceneChange) d_->repaintAsked = false;  // the new window paints it whole
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window) d_->updateAccessible();  // an item made in C++
}

// --- painting ---------------------------------------------------------------------------

// Replays the control's drawing and paints its labels and lines above it, as the control
// widget does; nothing here calls the control.
void ControlItem::paint(QPainter* painter)
{
    d_->repaintAsked = false;
    const QPalette palette = QGuiApplication::palette();
    const QSize size = d_->pixelSize();
    ControlSite* site = d_->site.get();
    if (!site) {
        painter->fillRect(QRect(QPoint(), size), palette.color(QPalette::Window));
        return;
    }
    const display::RecordingSurface& surface = site->surface();
    // The item's image has the pixel ratio 1, and QQuickPaintedItem scales the painter to the
    // window's pixel ratio: the device pixels per logical pixel are the two together.
    const qreal ratio = painter->device()->devicePixelRatioF() * painter->transform().m11();
    qthost::ReplayTarget target{kTwipsPerPixel, size, ratio, &palette};
    auto constituents = [&](const QRect* part) {
        const qthost::HeldDirectPaint held(*painter, part);
        for (const Constituent* c : site->constituents().items()) c->paint(*painter, kTwipsPerPixel, palette);
    };
    site->replay().paint(*painter, surface.ops(), display::Clear{surface.backColor(), surface.picture()}, target,
                         nullptr, constituents);
    site->replay().forgetPainted();
    if (hasActiveFocus()) {
        const int w = size.width(), h = size.height(), t = std::min({kFocusFrame, w, h});
        const QColor highlight = palette.color(QPalette::Highlight);
        for (const QRect& side : {QRect(0, 0, w, t), QRect(0, h - t, w, t), QRect(0, 0, t, h), QRect(w - t, 0, t, h)})
            painter->fillRect(side, highlight);
    }
}

// --- input ------------------------------------------------------------------------------

static bool onLabel(const ControlSite* site, QPointF pixel)
{
    if (!site) return false;
    for (const Constituent* c : site->constituents().items())
        if (auto label = dynamic_cast<const qthost::QtLabel*>(c);
            label && label->takesClickAt(pixel.x() * kTwipsPerPixel, pixel.y() * kTwipsPerPixel))
            return true;
    return false;
}

void ControlItem::mousePressEvent(QMouseEvent* event)
{
    d_->pressed = event->button() == Qt::LeftButton && d_->control && !onLabel(d_->site.get(), event->position());
    if (!d_->pressed) return QQuickPaintedItem::mousePressEvent(event);
    if (activeFocusOnTab()) forceActiveFocus(Qt::MouseFocusReason);
    event->accept();
}

void ControlItem::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clicked = std::exchange(d_->pressed, false) && event->button() == Qt::LeftButton &&
                         contains(event->position()) && !onLabel(d_->site.get(), event->position());
    if (!clicked) return QQuickPaintedItem::mouseReleaseEvent(event);
    event->accept();
    d_->clickPending = true;  // from the event loop: the menu's own loop never runs inside delivery
    d_->clickAtItem = false;
    d_->clickedAt = event->position();
    d_->scheduleHeldWork();
}

void ControlItem::keyPressEvent(QKeyEvent* event)
{
    if (!d_->userMode || !activeFocusOnTab() || !qthost::clicksControl(*event)) return QQuickPaintedItem::keyPressEvent(event);
    event->accept();
    if (!event->isAutoRepeat()) clickAtItem();
}

void ControlItem::focusInEvent(QFocusEvent* event)
{
    update();
    QQuickPaintedItem::focusInEvent(event);
}

void ControlItem::focusOutEvent(QFocusEvent* event)
{
    update();
    QQuickPaintedItem::focusOutEvent(event);
}

}  // namespace quickhost
