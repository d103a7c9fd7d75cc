#include "container/qt/widgets/control_widget.h"

#include <QBackingStore>
#include <QColor>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPointer>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <utility>

#include "container/document/live_control.h"
#include "container/qt/services/click_keys.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/control_site.h"
#include "container/qt/services/direct_paint.h"
#include "container/qt/services/held_clock.h"
#include "container/qt/services/popup_menu.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/twips.h"
#include "container/qt/widgets/accessible_control.h"
#include "container/qt/widgets/default_loader.h"
#include "container/qt/widgets/held_work.h"
#include "runtime/client.h"

namespace qthost {

using host::Status;

namespace {

QString describe(Status status) { return QString::fromStdString(rt::statusText(status)); }

void fail(QString* error, const QString& message)
{
    if (error) *error = message;
}

QString toQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

const QEvent::Type kFlushChanges = static_cast<QEvent::Type>(QEvent::registerEventType());
// Runs the work held for the control (a layout, calls) from the event loop.
const QEvent::Type kRunHeldWork = static_cast<QEvent::Type>(QEvent::registerEventType());

// Whether layout, or a layout inside it, holds widget.
bool holds(const QLayout& layout, const QWidget& widget)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &widget) return true;
        if (item->layout() && holds(*item->layout(), widget)) return true;
    }
    return false;
}

// The frame a focused control shows inside its edge, in pixels.
constexpr int kFocusFrame = 2;

}  // namespace

// What the widget keeps out of its header: the site and the control, the ambient settings
// it gives each new site, and the repaint bookkeeping. It is the site's view.
class ControlWidgetPrivate final : public SiteView {
public:
    explicit ControlWidgetPrivate(ControlWidget& widget) : q(widget), announcer(widget) {}

    bool startSite(QString* error);
    bool finishAttach(rt::Ref<rt::Control> control, QSizeF sizeTwips, QString* error);
    void close();
    // Lays the control out at the widget's size when that changed since the last layout,
    // or always when forced; the control's resize handler runs.
    void syncSize(bool forced = false);
    // Whether a layout, a splitter or a scroll area decides the widget's rectangle.
    bool governedByParent() const;

    // Work that waits for the control to be out of its DoEvents (held_work.h), run from the
    // event loop.
    void holdLayout(bool forced);
    // Whether a call of method through the widget waits: the control is yielding and the
    // method gives no result.
    bool waits(const QString& method) const;
    void holdCall(const QString& method, const QVariantList& args);
    void scheduleHeldWork();
    void runHeldWork();
    // The time source changed: lay the control out again, so that it reads it now.
    enum class TimeChange { Layout, Redraw };
    void timeChanged(const std::shared_ptr<host::TimeSource>& before, TimeChange change = TimeChange::Layout);
    // After a put of the clock's ClockTime: its time stands still at what it shows.
    void holdShownTime();
    // Writes what the control reads for name into the widget's dynamic property of that name.
    void mirrorProperty(const QString& name);
    Status invoke(const QString& name, rt::InvokeKind kind, std::span<host::Variant> args,
                  host::Variant* result);
    template <typename T>
    std::vector<const T*> constituentsOf() const;
    // The time source the site gives the control: the one set, or the system clock read as
    // the time reference says.
    std::shared_ptr<host::TimeSource> timeSource() const { return time ? time : systemTime(timeReference); }
    // The focus frame, where it meets dirty (everywhere when null).
    void paintFocusFrame(QPainter& painter, const QRegion* dirty) const;
    // What an application's style sheet draws of the widget's box, where it meets dirty.
    void paintStyleSheetBox(QPainter& painter, const QRegion* dirty) const;

    // Repaints as the surface's drawing or a label or line changed: what changed is worked
    // out once for all the changes of a frame, when the control yields or the event loop
    // runs next, and only that part of the widget is repainted.
    void postFlush();
    void flushChanges();
    // While a hidden widget builds its control (create, load, attach), the repaints that the
    // control's frames ask for wait: nobody can see the frames in between. When the building
    // ends the widget is to be painted whole at its show, and what changed waits for that
    // (the labels' changes are taken then, as the first paint needs their faces anyway);
    // a paint before (a render) works it out as ever. Assistive technology still hears at
    // each yield, as it did.
    bool repaintsWait() const { return (building > 0 || awaitingShow) && !q.isVisible(); }
    void flushUnlessBuilding();
    void builtHidden();
    void takeChangesForShow();
    void announceShown()
    {
        if (std::exchange(accessiblePending, false)) announcer.shownChanged();
    }
    class Building;

    // Dynamic properties into the control (see ControlWidget::progId()).
    void applyDynamicProperties();
    void applyDynamicProperty(const QByteArray& name);
    // "control widget 'clock' in 'Form'", for warnings.
    QString placeInForm() const;

    // SiteView
    void surfaceChanged() override;
    void heightWritten() override;
    void yielding() override { flushUnlessBuilding(); }  // the frame is drawn: repaint what changed
    const QWidget* shownWidget() const override { return &q; }
    void yielded() override
    {
        if (!held.empty()) scheduleHeldWork();
    }
    void onPropertyChanged(std::string_view property) override
    {
        const QString name = toQString(property);
        if (!applyingDynamic && q.dynamicPropertyNames().contains(name.toUtf8())) mirrorProperty(name);
        emit q.propertyChanged(name);
    }
    Status onEvent(host::DispId id, std::string_view event) override
    {
        emit q.eventRaised(toQString(event), id);
        return Status::Ok;
    }
    void constituentChanged(const Constituent& constituent) override;
    void constituentGone(const Constituent& constituent) override;

    ControlWidget& q;
    // Shared so that a site call on the stack (a yield, an event) keeps it alive while the
    // widget is deleted under it.
    std::shared_ptr<ControlSite> site;
    rt::Ref<rt::Control> control;
    rt::Ref<rt::Dispatch> dispatch;
    bool userMode = true;
    host::Font::Attributes ambientFont;
    std::shared_ptr<host::TimeSource> time;
    TimeReference timeReference = TimeReference::Zones;
    // The size the control was placed at, in twips; empty while there is none.
    QSizeF placedTwips;
    // The widget's size and scale at the control's last layout.
    QSize laidOutAt;
    double laidOutTpp = 0;
    double viewScale = 1;  // setViewScale()
    display::DisplayList scaledOps;  // shownOps() at a view scale other than 1

    // The drawing as the view scale shows it: the pens, whose widths are pixels, as wide
    // as the scale makes them (at scale 1, the surface's own list).
    const display::DisplayList& shownOps();
    // The height the widget's parent (a layout) last gave it; 0 before any.
    int givenHeight = 0;
    // A dynamic property is being put into the control: it holds what was set already.
    bool applyingDynamic = false;
    // The control writes its own Height: that many pixels more than its width.
    bool heightFollowsWidth = false;
    int heightOverWidth = 0;
    bool pressed = false;
    bool inSetHeight = false;
    // Work held while the control is inside its DoEvents; whether a run is posted, running.
    HeldWork held;
    bool heldRunPosted = false;
    bool runningHeld = false;
    // A property was put since the control's last layout: it shows at the next one.
    bool putSinceLayout = false;
    // Dynamic properties that name no property of the control, warned about once.
    QSet<QByteArray> warnedNames;
    // The widget is writing a dynamic property itself (mirrorProperty): no put follows.
    bool mirroring = false;
    // Changes not yet turned into an update(): the drawing changed; the labels and lines
    // that changed.
    bool surfacePending = false;
    std::vector<const Constituent*> movedConstituents;
    // The rectangles asked to be repainted since the last paint on screen (one around the
    // drawing's changes, small ones apart for a label's changed glyphs), and their region.
    std::vector<QRect> paintRects;
    QRegion paintRegion;
    bool flushPosted = false;
    int building = 0;             // Building scopes open
    bool repaintsWaited = false;  // a flush waited for the building to end
    bool awaitingShow = false;    // built hidden: painted whole at the show, changes wait
    QString requestedProgId;  // what setProgId() was given, kept also when it failed
    // A label changed since assistive technology was last told.
    bool accessiblePending = false;
    AccessibleAnnouncer announcer;
};

// Marks the building of a control; when the outermost ends, what the control's frames
// changed is worked out once. The widget may go inside the control's code.
class ControlWidgetPrivate::Building {
public:
    explicit Building(ControlWidget& widget) : widget_(&widget) { ++widget.d_->building; }
    ~Building()
    {
        if (!widget_ || --widget_->d_->building > 0) return;
        if (std::exchange(widget_->d_->repaintsWaited, false)) widget_->d_->builtHidden();
    }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

private:
    QPointer<ControlWidget> widget_;
};

// --- life -------------------------------------------------------------------------------

ControlWidget::ControlWidget(QWidget* parent) : QWidget(parent), d_(std::make_unique<ControlWidgetPrivate>(*this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    installAccessibleControlFactory();
    connect(this, &QObject::objectNameChanged, this, [this] { d_->announcer.nameChanged(); });
}

ControlWidget::~ControlWidget() { close(); }

bool ControlWidgetPrivate::startSite(QString* error)
{
    close();
    if (!QCoreApplication::instance()) {
        fail(error, QCoreApplication::translate("qthost::ControlWidget", "a control widget needs a QApplication"));
        return false;
    }
    // Text is measured at the screen's DPI whatever the view scale, so the control's layout
    // in twips is the same at every zoom.
    site = std::make_shared<ControlSite>(q.QWidget::metric(QPaintDevice::PdmDpiX), siting::FormAmbient(userMode, ambientFont));
    site->setTime(timeSource());
    site->setView(this);
    return true;
}

bool ControlWidget::create(rt::Loader& loader, const QString& progIdOrClsid, QString* error)
{
    const ControlWidgetPrivate::Building building(*this);
    rt::Ref<rt::Control> control;
    std::string why;
    if (host::failed(loader.create(progIdOrClsid.toStdString(), control, why))) {
        fail(error, QString::fromStdString(why));
        return false;
    }
    return attach(std::move(control), nullptr, error);
}

bool ControlWidget::attach(rt::Ref<rt::Control> control, host::PropertyBag* saved, QString* error)
{
    if (!control) {
        fail(error, QCoreApplication::translate("qthost::ControlWidget", "no control to attach"));
        return false;
    }
    const ControlWidgetPrivate::Building building(*this);
    if (!d_->startSite(error)) return false;
    QPointer<ControlWidget> self(this);
    if (Status status = control->setSite(d_->site.get()); host::failed(status)) {
        control->setSite(nullptr);
        fail(error, QCoreApplication::translate("qthost::ControlWidget",
                                                "siting the control failed with %1").arg(describe(status)));
        if (self) close();
        return false;
    }
    Status status = saved ? control->load(*saved) : control->initNew();
    if (!self) return false;
    if (host::failed(status)) {
        control->setSite(nullptr);
        fail(error, QCoreApplication::translate("qthost::ControlWidget", "%1 failed with %2")
                        .arg(saved ? QCoreApplication::translate("qthost::ControlWidget", "loading its properties")
                                   : QCoreApplication::translate("qthost::ControlWidget",
                                                                 "initialising its properties"))
                        .arg(describe(status)));
        close();
        return false;
    }
    const display::RecordingSurface& surface = d_->site->surface();
    return d_->finishAttach(std::move(control), QSizeF(surface.width(), surface.height()), error);
}

bool ControlWidget::load(rt::Loader& loader, const doc::ControlEntry& entry, QString* error)
{
    const ControlWidgetPrivate::Building building(*this);
    if (!d_->startSite(error)) return false;
    QPointer<ControlWidget> self(this);
    rt::Ref<rt::Control> control;
    std::string why;
    if (host::failed(doc::createControl(loader, entry, *d_->site, control, why))) {
        fail(error, QString::fromStdString(why));
        if (self) close();
        return false;
    }
    if (!self) return false;
    setObjectName(QString::fromStdString(entry.name));
    const display::RecordingSurface& surface = d_->site->surface();
    QSizeF size(entry.width > 0 ? entry.width : surface.width(),
                entry.height > 0 ? entry.height : surface.height());
    if (d_->finishAttach(std::move(control), size, error)) return true;
    // Named as the document's own steps name it.
    if (error)
        *error = QStringLiteral("control '%1' (%2): %3")
                     .arg(QString::fromStdString(entry.name), QString::fromStdString(entry.classId), *error);
    return false;
}

bool ControlWidgetPrivate::finishAttach(rt::Ref<rt::Control> attached, QSizeF sizeTwips, QString* error)
{
    control = std::move(attached);
    dispatch = rt::query<rt::Dispatch>(control);
    // The first sizing runs the control's resize handler even when the widget already has
    // that size: the control has not laid itself out yet.
    QPointer<ControlWidget> self(&q);
    double tpp = q.twipsPerPixel();
    QSize pixels = toPixels(sizeTwips, tpp);
    inSetHeight = true;
    q.resize(pixels);
    inSetHeight = false;
    site->surface().setOuterSize(static_cast<host::Single>(pixels.width() * tpp),
                                 static_cast<host::Single>(pixels.height() * tpp));
    laidOutAt = pixels;
    laidOutTpp = tpp;
    rt::Ref<rt::Control> keep = control;
    Status status = keep->onResize();
    if (!self) return false;
    if (host::failed(status)) {
        fail(error, QCoreApplication::translate("qthost::ControlWidget", "its first layout failed with %1")
                        .arg(describe(status)));
        return false;
    }
    placedTwips = q.sizeInTwips();
    q.setFocusPolicy(q.takesClicks() ? Qt::StrongFocus : Qt::NoFocus);
    q.updateGeometry();
    announcer.nameChanged();
    accessiblePending = true;
    putSinceLayout = false;
    applyDynamicProperties();
    if (!self) return false;
    // What the form set shows: at the first show, or now on a widget already shown.
    if (putSinceLayout && q.isVisible()) holdLayout(true);
    q.update();
    return true;
}

bool ControlWidget::save(doc::ControlEntry& entry, QString* error)
{
    if (!d_->control) {
        fail(error, QCoreApplication::translate("qthost::ControlWidget", "no control to save"));
        return false;
    }
    rt::Ref<rt::Control> keep = d_->control;
    doc::ControlEntry saved = entry;
    if (Status status = doc::saveProperties(*keep, saved); host::failed(status)) {
        fail(error, QCoreApplication::translate("qthost::ControlWidget",
                                                "saving '%1' failed with %2").arg(objectName(), describe(status)));
        return false;
    }
    double tpp = twipsPerPixel();
    if (!objectName().isEmpty()) saved.name = objectName().toStdString();
    saved.classId = className().toStdString();
    saved.left = static_cast<host::Single>(x() * tpp);
    saved.top = static_cast<host::Single>(y() * tpp);
    QSizeF size = sizeInTwips();
    saved.width = static_cast<host::Single>(size.width());
    saved.height = static_cast<host::Single>(size.height());
    entry = std::move(saved);
    return true;
}

void ControlWidget::close() { d_->close(); }

void ControlWidgetPrivate::close()
{
    if (control) {
        rt::Ref<rt::Control> closing = std::move(control);
        dispatch.reset();
        // Timers stop now; the control object goes when no call of it is on the stack, and
        // its labels and lines with it.
        closing->setSite(nullptr);
    }
    if (site) site->setView(nullptr);
    site.reset();
    held.clear();
    warnedNames.clear();
    laidOutAt = QSize();
    if (std::exchange(heightFollowsWidth, false)) {
        QSizePolicy policy = q.sizePolicy();
        policy.setHeightForWidth(false);
        q.setSizePolicy(policy);
    }
    movedConstituents.clear();
    awaitingShow = false;
    requestedProgId.clear();
    placedTwips = QSizeF();
    q.setFocusPolicy(Qt::NoFocus);
    q.updateGeometry();
    q.update();
}

bool ControlWidget::isLoaded() const { return static_cast<bool>(d_->control); }

QString ControlWidget::className() const
{
    const rt::ClassDescription* description = d_->dispatch ? rt::descriptionOf(*d_->dispatch) : nullptr;
    if (!description) return {};
    return QString::fromUtf8(description->progId.data(), static_cast<qsizetype>(description->progId.size()));
}

// --- what to repaint ----------------------------------------------------------------------

void ControlWidgetPrivate::surfaceChanged()
{
    surfacePending = true;
    postFlush();
}

void ControlWidgetPrivate::constituentChanged(const Constituent& constituent)
{
    accessiblePending = true;
    if (std::find(movedConstituents.begin(), movedConstituents.end(), &constituent) == movedConstituents.end())
        movedConstituents.push_back(&constituent);
    postFlush();
}

void ControlWidgetPrivate::constituentGone(const Constituent& constituent)
{
    accessiblePending = true;
    std::erase(movedConstituents, &constituent);
    q.update();
}

void ControlWidgetPrivate::postFlush()
{
    if (flushPosted) return;
    flushPosted = true;
    QCoreApplication::postEvent(&q, new QEvent(kFlushChanges));
}

void ControlWidgetPrivate::flushUnlessBuilding()
{
    if (!repaintsWait()) return flushChanges();
    announceShown();
    // The labels report each later change, as when their changes are taken here.
    for (const Constituent* c : movedConstituents) c->reportNextChange();
    repaintsWaited = true;
}

void ControlWidgetPrivate::builtHidden()
{
    announceShown();
    if (q.isVisible()) return flushChanges();
    // Nothing was painted yet from this site (a new site has a new replay), so the first
    // paint is of everything whatever changed.
    awaitingShow = true;
    surfacePending = false;
    for (const Constituent* c : movedConstituents) c->reportNextChange();
    q.update();
}

void ControlWidgetPrivate::takeChangesForShow()
{
    // The show paints the whole widget: the changes are taken, so that the labels report
    // again and the next repaint builds on what this one shows, and need no repaint of
    // their own.
    awaitingShow = false;
    surfacePending = false;
    const double tpp = q.twipsPerPixel();
    for (const Constituent* c : std::exchange(movedConstituents, {})) (void)c->takeChanges(tpp, &q);
    q.update();
}

void ControlWidgetPrivate::flushChanges()
{
    awaitingShow = false;  // what changed is worked out now
    announceShown();
    if (!surfacePending && movedConstituents.empty()) return;
    bool everything = false;
    QRect whole;
    const double tpp = q.twipsPerPixel();
    if (surfacePending) {
        if (!site) {
            everything = true;
        } else {
            const display::RecordingSurface& surface = site->surface();
            ReplayTarget target{tpp, q.size(), q.devicePixelRatioF(), &q.palette()};
            std::optional<QRect> changed = site->replay().changedRect(
                shownOps(), display::Clear{surface.backColor(), surface.picture()}, target, &q);
            if (changed) whole |= *changed;
            else everything = true;
        }
    }
    // One rectangle around everything that changed, and apart from it the cells of a
    // label's changed glyphs: a region of a few rectangles, each repainted on its own.
    std::vector<QRect> apart;
    for (const Constituent* c : movedConstituents) {
        const Constituent::Changes changes = c->takeChanges(tpp, &q);
        const QRect area = changes.area.toAlignedRect();
        if (area.isEmpty()) continue;
        if (changes.apart) apart.push_back(area);
        else whole |= area;
    }
    // Cells inside the rectangle around the rest are repainted with it.
    std::erase_if(apart, [&](const QRect& cells) { return whole.contains(cells); });
    if (!whole.isEmpty()) apart.insert(apart.begin(), whole);
    if (everything) {
        q.update();
    } else if (!apart.empty()) {
        QRegion region;
        for (const QRect& r : apart) region += r;
        paintRects.insert(paintRects.end(), apart.begin(), apart.end());
        paintRegion += region;
        q.update(region);
    }
    surfacePending = false;
    movedConstituents.clear();
}

// --- made from a form description -------------------------------------------------------

QString ControlWidget::progId() const { return d_->requestedProgId.isEmpty() ? className() : d_->requestedProgId; }

void ControlWidget::setProgId(const QString& progId)
{
    if (progId == this->progId()) return;
    if (progId.isEmpty()) {
        close();
        return;
    }
    // A form gives the geometry before the class; a widget nobody sized gets the design size.
    if (const QRect held = heldGeometry(geometry()); held != geometry()) setGeometry(held);
    const bool sized = testAttribute(Qt::WA_Resized);
    const QSize given = size();
    close();  // the control of another class goes, also when this one cannot be made
    QPointer<ControlWidget> self(this);
    QString error;
    const bool created = create(defaultLoader(), progId, &error);
    if (!self) return;
    d_->requestedProgId = progId;  // after create(), which closes what was here first
    if (!created) {
        qWarning("%s", qPrintable(QStringLiteral("%1: cannot create '%2': %3").arg(d_->placeInForm(), progId, error)));
        return;
    }
    if (sized && size() != given) {
        resize(given);
        d_->syncSize();
    }
}

void ControlWidgetPrivate::applyDynamicProperties()
{
    QPointer<ControlWidget> self(&q);
    for (const QByteArray& name : q.dynamicPropertyNames()) {
        applyDynamicProperty(name);
        if (!self) return;
    }
}

void ControlWidgetPrivate::applyDynamicProperty(const QByteArray& name)
{
    if (!dispatch) return;
    const rt::ClassDescription* description = nullptr;
    if (host::failed(dispatch->typeInfo(description)) || !description) return;
    const QString text = QString::fromUtf8(name);
    const rt::Member* member = description->findMember(host::StringView(text.toStdU16String()));
    // Names in the controls' style (a capital first) that the class lacks are typing mistakes;
    // an application's own properties (lower case first) and Qt's ("_q_") are left alone.
    const bool controlStyle = !name.isEmpty() && QChar::fromLatin1(name.front()).isUpper();
    if (!member && controlStyle && !warnedNames.contains(name)) {
        warnedNames.insert(name);
        qWarning("%s", qPrintable(QStringLiteral("%1: %2 has no property '%3'")
                                      .arg(placeInForm(), q.className(), text)));
    }
    if (!member || member->kind != rt::MemberKind::Property || !member->put) return;
    const QVariant value = q.property(name.constData());
    if (!value.isValid()) return;  // the property was removed; the control keeps its value
    applyingDynamic = true;
    const Status status = q.put(text, value);
    applyingDynamic = false;
    if (host::failed(status))
        qWarning("%s", qPrintable(QStringLiteral("%1: putting %2 = %3 into the control failed with %4")
                                      .arg(placeInForm(), text, value.toString(), describe(status))));
}

QString ControlWidgetPrivate::placeInForm() const
{
    QString place = q.objectName().isEmpty() ? QCoreApplication::translate("qthost::ControlWidget", "a control widget")
                                             : QCoreApplication::translate("qthost::ControlWidget",
                                                                           "control widget '%1'").arg(q.objectName());
    // The nearest named parent: the form, or the group in it that holds the widget.
    for (const QWidget* parent = q.parentWidget(); parent; parent = parent->parentWidget())
        if (!parent->objectName().isEmpty())
            return place + QCoreApplication::translate("qthost::ControlWidget", " in '%1'").arg(parent->objectName());
    return place;
}

// --- properties and methods -------------------------------------------------------------

Status ControlWidgetPrivate::invoke(const QString& name, rt::InvokeKind kind, std::span<host::Variant> args,
                                    host::Variant* result)
{
    if (!dispatch) return Status::Unexpected;
    rt::Ref<rt::Dispatch> target = dispatch;  // the widget may go away inside the call
    host::String member = name.toStdU16String();
    switch (kind) {
    case rt::InvokeKind::Get: return rt::get(*target, member, *result);
    case rt::InvokeKind::Put: return rt::put(*target, member, std::move(args[0]));
    default: return rt::call(*target, member, args, result);
    }
}

QVariant ControlWidget::get(const QString& name, Status* status)
{
    host::Variant value;
    Status result = d_->invoke(name, rt::InvokeKind::Get, {}, &value);
    if (status) *status = result;
    return host::succeeded(result) ? toQVariant(value) : QVariant();
}

Status ControlWidget::put(const QString& name, const QVariant& value)
{
    host::Variant arg;
    if (Status status = fromQVariant(value, arg); host::failed(status)) return status;
    QPointer<ControlWidget> self(this);
    Status status = d_->invoke(name, rt::InvokeKind::Put, std::span<host::Variant>(&arg, 1), nullptr);
    if (!self || host::failed(status)) return status;
    d_->putSinceLayout = true;
    if (!d_->applyingDynamic) d_->mirrorProperty(name);
    if (name.compare(u"ClockTime", Qt::CaseInsensitive) == 0) d_->holdShownTime();
    return status;
}

void ControlWidgetPrivate::mirrorProperty(const QString& name)
{
    if (mirroring || !dispatch) return;
    const rt::ClassDescription* description = rt::descriptionOf(*dispatch);
    const rt::Member* member = description ? description->findMember(host::StringView(name.toStdU16String())) : nullptr;
    if (!member || member->kind != rt::MemberKind::Property || !member->get) return;
    // Under the name the control spells it, so that a second spelling makes no second property.
    const QByteArray key = toQString(member->name).toUtf8();
    QVariant value = q.get(toQString(member->name));
    if (!value.isValid()) return;
    // A colour the form set as a QColor stays one while the control holds a plain RGB value.
    const QVariant before = q.property(key.constData());
    if (before.metaType() == QMetaType::fromType<QColor>() && value.metaType() == QMetaType::fromType<int>()) {
        const auto bgr = static_cast<std::uint32_t>(value.toInt());
        if (!(bgr & 0x80000000u)) value = QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }
    mirroring = true;
    q.setProperty(key.constData(), value);
    mirroring = false;
}

void ControlWidgetPrivate::holdShownTime()
{
    const QDateTime at = heldClockTime(q.get(QStringLiteral("ClockTime")), q.get(QStringLiteral("FusoOrario")));
    const std::shared_ptr<host::TimeSource> before = timeSource();
    time = std::make_shared<FixedTime>(at);
    timeChanged(before, TimeChange::Redraw);
}

QVariant ControlWidget::call(const QString& name, const QVariantList& args, Status* status)
{
    QVariantList copy = args;
    QVariant result;
    Status outcome = callByRef(name, copy, &result);
    if (status) *status = outcome;
    return result;
}

Status ControlWidget::callByRef(const QString& name, QVariantList& args, QVariant* result)
{
    if (d_->waits(name)) {
        d_->holdCall(name, args);
        if (result) *result = QVariant();
        return Status::Ok;
    }
    std::vector<host::Variant> values(static_cast<std::size_t>(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i)
        if (Status status = fromQVariant(args[i], values[static_cast<std::size_t>(i)]); host::failed(status))
            return status;
    host::Variant value;
    Status status = d_->invoke(name, rt::InvokeKind::Method, values, &value);
    if (host::failed(status)) return status;
    for (qsizetype i = 0; i < args.size(); ++i) args[i] = toQVariant(values[static_cast<std::size_t>(i)]);
    if (result) *result = toQVariant(value);
    return status;
}

Status ControlWidget::click()
{
    if (!d_->control) return Status::Unexpected;
    rt::Ref<rt::Control> control = d_->control;  // the widget may go away while the menu runs
    return control->onClick();
}

Status ControlWidget::clickAtControl()
{
    PopupAnchor anchor(mapToGlobal(rect().center()));
    return click();
}

bool ControlWidget::isHolding() const { return !d_->held.empty(); }

bool ControlWidget::takesClicks() const
{
    const rt::ClassDescription* description = d_->dispatch ? rt::descriptionOf(*d_->dispatch) : nullptr;
    return description && description->handlers.click;
}

// --- size -------------------------------------------------------------------------------

double ControlWidget::twipsPerPixel() const { return qthost::twipsPerPixel(*this); }

void ControlWidget::setViewScale(double scale)
{
    if (!(scale > 0) || scale == d_->viewScale) return;
    d_->viewScale = scale;
    layOutNow();  // the twips per pixel changed: the control lays itself out again
    update();
}

double ControlWidget::viewScale() const { return d_->viewScale; }

const display::DisplayList& ControlWidgetPrivate::shownOps()
{
    const display::DisplayList& ops = site->surface().ops();
    if (viewScale == 1) return ops;
    auto scaled = [this](host::Integer width) {
        return width > 0 ? static_cast<host::Integer>(std::max(1, qRound(width * viewScale))) : width;
    };
    scaledOps.assign(ops.begin(), ops.end());
    for (display::Op& op : scaledOps) {
        if (auto* segment = std::get_if<display::Segment>(&op)) segment->width = scaled(segment->width);
        else if (auto* circle = std::get_if<display::Circle>(&op)) circle->width = scaled(circle->width);
    }
    return scaledOps;
}

int ControlWidget::metric(PaintDeviceMetric metric) const
{
    const int value = QWidget::metric(metric);
    if (d_->viewScale == 1 || (metric != PdmDpiX && metric != PdmDpiY)) return value;
    return std::max(1, qRound(value * d_->viewScale));
}

QSizeF ControlWidget::sizeInTwips() const { return qthost::sizeInTwips(*this); }

void ControlWidget::resizeInTwips(const QSizeF& twips)
{
    resize(toPixels(twips, twipsPerPixel()));
    layOutNow();  // a hidden widget gets no resize event until it is shown
}

void ControlWidget::layOutNow()
{
    if (d_->site && d_->site->yielding()) d_->holdLayout(false);
    else d_->syncSize();
}

QSize ControlWidget::sizeHint() const
{
    if (d_->placedTwips.isEmpty()) return QWidget::sizeHint();
    QSize hint = toPixels(d_->placedTwips, twipsPerPixel());
    if (d_->heightFollowsWidth) hint.setHeight(heightForWidth(hint.width()));
    return hint;
}

bool ControlWidget::hasHeightForWidth() const { return d_->heightFollowsWidth; }

int ControlWidget::heightForWidth(int width) const
{
    return d_->heightFollowsWidth ? std::max(0, width + d_->heightOverWidth) : -1;
}

bool ControlWidgetPrivate::governedByParent() const
{
    const QWidget* parent = q.parentWidget();
    if (!parent || q.isWindow()) return false;
    if (const QLayout* layout = parent->layout(); layout && holds(*layout, q)) return true;
    if (qobject_cast<const QSplitter*>(parent)) return true;
    const auto* area = qobject_cast<const QScrollArea*>(parent->parentWidget());
    return area && area->widget() == &q && area->widgetResizable();
}

QSize ControlWidget::minimumSizeHint() const
{
    QSize hint = sizeHint();
    if (!hint.isValid()) return QWidget::minimumSizeHint();
    return {(hint.width() + 1) / 2, (hint.height() + 1) / 2};
}

void ControlWidgetPrivate::syncSize(bool forced)
{
    if (!site) return;
    double tpp = q.twipsPerPixel();
    if (!forced && q.size() == laidOutAt && tpp == laidOutTpp) return;
    laidOutAt = q.size();
    laidOutTpp = tpp;
    display::RecordingSurface& surface = site->surface();
    surface.setOuterSize(static_cast<host::Single>(q.width() * tpp), static_cast<host::Single>(q.height() * tpp));
    site->replay().invalidate();
    q.update();
    if (inSetHeight || !control) return;
    putSinceLayout = false;
    rt::Ref<rt::Control> keep = control;
    (void)keep->onResize();  // a failing layout has nobody to report to
}

void ControlWidgetPrivate::holdLayout(bool forced)
{
    if (!site) return;
    held.holdLayout(forced);
    scheduleHeldWork();
}

bool ControlWidgetPrivate::waits(const QString& method) const
{
    return dispatch && site && site->yielding() && canHold(*dispatch, method);
}

void ControlWidgetPrivate::holdCall(const QString& method, const QVariantList& args)
{
    held.holdCall(method, args);
    scheduleHeldWork();
}

void ControlWidgetPrivate::scheduleHeldWork()
{
    if (heldRunPosted) return;
    heldRunPosted = true;
    QCoreApplication::postEvent(&q, new QEvent(kRunHeldWork));
}

void ControlWidgetPrivate::runHeldWork()
{
    // Inside the control's DoEvents nothing runs: the outermost DoEvents schedules the run
    // again when it returns (yielded()). A run in progress takes up what comes meanwhile.
    if (runningHeld || !site || site->yielding()) return;
    QPointer<ControlWidget> self(&q);
    runningHeld = true;
    while (std::optional<HeldItem> item = held.takeFirst()) {
        if (item->kind == HeldItem::Kind::Layout) {
            syncSize(item->forced);
        } else {
            QVariantList args = item->args;
            Status status = q.callByRef(item->method, args);
            if (self && host::failed(status))
                qWarning("%s", qPrintable(QStringLiteral("%1: the call of %2 that waited failed with %3")
                                              .arg(placeInForm(), item->method, describe(status))));
        }
        if (!self) return;  // the widget went inside the control's code
        if (!site) break;
    }
    runningHeld = false;
}

void ControlWidgetPrivate::heightWritten()
{
    // The control wrote its surface's Height: the widget follows, in whole pixels, and the
    // control's resize handler runs inside that write, as a resize event would. Layouts hear
    // that the height goes with the width.
    double tpp = q.twipsPerPixel();
    display::RecordingSurface& surface = site->surface();
    int pixels = pixelsOf(surface.height(), tpp);
    const int overWidth = pixels - q.width();
    if (!heightFollowsWidth || heightOverWidth != overWidth) {
        heightFollowsWidth = true;
        heightOverWidth = overWidth;
        QSizePolicy policy = q.sizePolicy();
        policy.setHeightForWidth(true);
        q.setSizePolicy(policy);
        q.updateGeometry();
    }
    // In a layout's rectangle the widget may grow no taller than it was given; the surface
    // takes the control's height, and the widget shows what fits.
    int shown = pixels;
    if (givenHeight > 0 && governedByParent()) shown = std::min(pixels, givenHeight);
    inSetHeight = true;
    q.resize(q.width(), shown);
    inSetHeight = false;
    laidOutAt = q.size();
    surface.setOuterSize(static_cast<host::Single>(q.width() * tpp), static_cast<host::Single>(pixels * tpp));
    site->replay().invalidate();
    if (!control) return;
    rt::Ref<rt::Control> keep = control;
    (void)keep->onResize();
}

// --- ambient ------------------------------------------------------------------------------

void ControlWidget::setAmbient(bool userMode, const host::Font::Attributes& font)
{
    const bool modeChanged = userMode != d_->userMode;
    const bool fontChanged = font != d_->ambientFont;
    d_->userMode = userMode;
    d_->ambientFont = font;
    if (!d_->site) return;
    d_->site->ambient().setRunMode(userMode);
    d_->site->ambient().setFont(font);
    // A sited control hears of each change, so that one that reads an ambient property
    // (the clock's PrintIfAmbient reads UserMode) can follow it.
    if (!d_->control) return;
    rt::Ref<rt::Control> control = d_->control;  // the widget may go away inside the handler
    if (modeChanged) (void)control->onAmbientChanged(u"UserMode");
    if (fontChanged) (void)control->onAmbientChanged(u"Font");
}

bool ControlWidget::userMode() const { return d_->userMode; }

void ControlWidget::setTimeSource(std::shared_ptr<host::TimeSource> time)
{
    const std::shared_ptr<host::TimeSource> before = d_->timeSource();
    d_->time = std::move(time);
    d_->timeChanged(before);
}

void ControlWidget::setTimeReference(TimeReference reference)
{
    const std::shared_ptr<host::TimeSource> before = d_->timeSource();
    d_->timeReference = reference;
    d_->timeChanged(before);
}

void ControlWidgetPrivate::timeChanged(const std::shared_ptr<host::TimeSource>& before, TimeChange change)
{
    if (!site) return;
    site->setTime(timeSource());
    if (!control || timeSource() == before) return;
    // An application's call, not Qt's dispatch: the control redraws now, unless it is
    // yielding. A clock's PrintClock draws the hands where they are and the read-out from
    // the new time; a layout reads the time anew.
    const rt::ClassDescription* description = dispatch ? rt::descriptionOf(*dispatch) : nullptr;
    if (change == TimeChange::Redraw && description && description->findMember(u"PrintClock")) {
        (void)q.call(QStringLiteral("PrintClock"));  // its status has nobody to go to
        return;
    }
    if (site->yielding()) holdLayout(true);
    else syncSize(true);
}

TimeReference ControlWidget::timeReference() const { return d_->timeReference; }

// --- what it shows --------------------------------------------------------------------------

const display::DisplayList& ControlWidget::displayList() const
{
    static const display::DisplayList kNothing;
    return d_->site ? d_->site->surface().ops() : kNothing;
}

template <typename T>
std::vector<const T*> ControlWidgetPrivate::constituentsOf() const
{
    std::vector<const T*> out;
    if (!site) return out;
    for (const Constituent* c : site->constituents().items())
        if (auto found = dynamic_cast<const T*>(c)) out.push_back(found);
    return out;
}

std::vector<const QtLabel*> ControlWidget::labels() const { return d_->constituentsOf<QtLabel>(); }
std::vector<const QtLine*> ControlWidget::lines() const { return d_->constituentsOf<QtLine>(); }

namespace {

template <typename T>
const T* named(const std::vector<const T*>& list, const QString& name)
{
    std::string wanted = name.toStdString();
    for (const T* c : list)
        if (c->name() == wanted) return c;
    return nullptr;
}

// Whether r meets the whole pixels under box: r.intersects(box.toAlignedRect()), compared
// in floating point instead of rounding four edges out through libm (a repaint asks it of
// every label and line, in every rectangle). An edge in floating point is left of a whole
// pixel edge exactly when its floor is; a box of width or height 0 still covers the pixel
// it lies in unless it lies on a pixel edge.
bool meetsPixelsOf(const QRect& r, const QRectF& box)
{
    auto spans = [](double from, double size, int start, int length) {
        const double to = from + size;
        if (!(to > from) && !(to == from && std::floor(from) != from)) return false;
        return length > 0 && from < start + length && start < to;
    };
    return spans(box.x(), box.width(), r.x(), r.width()) && spans(box.y(), box.height(), r.y(), r.height());
}

}  // namespace

const QtLabel* ControlWidget::label(const QString& name) const { return named(labels(), name); }
const QtLine* ControlWidget::line(const QString& name) const { return named(lines(), name); }

rt::Control* ControlWidget::control() const { return d_->control.get(); }
rt::Dispatch* ControlWidget::dispatch() const { return d_->dispatch.get(); }

std::size_t ControlWidget::cachedLayerOps() const { return d_->site ? d_->site->replay().layerOps() : 0; }

// --- events -------------------------------------------------------------------------------

bool ControlWidget::event(QEvent* event)
{
    if (event->type() == kFlushChanges) {
        d_->flushPosted = false;
        d_->flushUnlessBuilding();
        return true;
    }
    if (event->type() == kRunHeldWork) {
        d_->heldRunPosted = false;
        d_->runHeldWork();
        return true;
    }
    if (event->type() == QEvent::DynamicPropertyChange && !d_->mirroring)
        d_->applyDynamicProperty(static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName());
    return QWidget::event(event);
}

void ControlWidget::paintEvent(QPaintEvent* event)
{
    // Changes since the last update() was asked for are not all inside this paint's region:
    // ask for them now, and the next paint shows them.
    d_->flushChanges();
    QPainter painter(this);
    ControlSite* site = d_->site.get();
    if (!site) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        d_->paintStyleSheetBox(painter, nullptr);
        return;
    }
    const display::RecordingSurface& surface = site->surface();
    // The device painted on: the screen's backing store, or the image of a render().
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : this;
    ReplayTarget target{twipsPerPixel(), size(), device->devicePixelRatioF(), &palette()};
    const QRegion& dirty = event->region();
    const bool part = !(dirty.rectCount() == 1 && dirty.boundingRect().contains(rect()));
    // Only what is painted into the backing store stays on screen for the next repaint of
    // part of the widget to build on.
    QBackingStore* store = backingStore();
    const bool onScreen = store && device == store->paintDevice();
    // A repaint of just what was asked for goes by the rectangles asked for (they may
    // overlap: each is painted whole), any other by the region's.
    std::vector<QRect> parts =
        part && dirty == d_->paintRegion ? d_->paintRects : std::vector<QRect>(dirty.begin(), dirty.end());
    if (onScreen) {
        d_->paintRects.clear();
        d_->paintRegion = QRegion();
    }
    // Labels and lines go above the drawing, in each rectangle before the next.
    auto constituents = [&](const QRect* r) {
        const HeldDirectPaint held(painter, r);  // looked at once for them all, clipped to r
        for (const Constituent* c : site->constituents().items())
            if (!r || meetsPixelsOf(*r, c->shownBounds())) c->paint(painter, target.twipsPerPixel, palette());
    };
    site->replay().paint(painter, d_->shownOps(), display::Clear{surface.backColor(), surface.picture()},
                         target, part ? &parts : nullptr, constituents);
    if (!onScreen) site->replay().forgetPainted();
    painter.setClipping(false);
    d_->paintStyleSheetBox(painter, part ? &dirty : nullptr);
    if (hasFocus()) d_->paintFocusFrame(painter, part ? &dirty : nullptr);
}

void ControlWidgetPrivate::paintStyleSheetBox(QPainter& painter, const QRegion* dirty) const
{
    // An application's style sheet gives the widget a box: its border and padding show
    // around the control's drawing, in the band between the widget's edge and the box's
    // contents; an empty widget shows the box whole, background and all.
    QStyle* style = q.style();
    if (!style->inherits("QStyleSheetStyle")) return;
    QStyleOptionFrame option;
    option.initFrom(&q);
    QRegion area(q.rect());
    if (site) {
        const QRect contents = style->subElementRect(QStyle::SE_FrameContents, &option, &q);
        if (!contents.isValid() || contents.contains(q.rect())) return;
        area -= contents;
    }
    if (dirty) area &= *dirty;
    if (area.isEmpty()) return;
    painter.save();
    painter.resetTransform();
    painter.setClipRegion(area);
    style->drawPrimitive(QStyle::PE_Widget, &option, &painter, &q);
    painter.restore();
}

void ControlWidgetPrivate::paintFocusFrame(QPainter& painter, const QRegion* dirty) const
{
    // Whole pixels of the palette's highlight colour just inside the edge, so that a repaint
    // of any part of the widget paints the same pixels of it. A tick repaints around the
    // hands, away from the edge: then there is nothing to paint.
    const int w = q.width(), h = q.height(), t = std::min({kFocusFrame, w, h});
    if (dirty && q.rect().adjusted(t, t, -t, -t).contains(dirty->boundingRect())) return;
    const QRect sides[] = {{0, 0, w, t}, {0, h - t, w, t}, {0, 0, t, h}, {w - t, 0, t, h}};
    const QColor highlight = q.palette().color(QPalette::Highlight);
    for (const QRect& side : sides) {
        if (dirty && !dirty->intersects(side)) continue;
        painter.save();
        painter.resetTransform();
        painter.fillRect(side, highlight);
        painter.restore();
    }
}

// Qt's dispatch of a resize or a show runs no control code: the layout comes from the
// event loop.
void ControlWidget::resizeEvent(QResizeEvent*)
{
    if (!d_->inSetHeight) d_->givenHeight = height();
    if (size() != d_->laidOutAt) d_->holdLayout(false);
}

void ControlWidget::showEvent(QShowEvent*)
{
    if (d_->awaitingShow) d_->takeChangesForShow();
    if (d_->putSinceLayout) d_->holdLayout(true);
}

// Whether a point of the widget lies on a visible label, which takes a click there and does
// nothing with it: only a click on the rest of the surface is the control's.
static bool onLabel(const ControlWidget& widget, QPointF pixel)
{
    const double tpp = widget.twipsPerPixel();
    for (const QtLabel* label : widget.labels())
        if (label->takesClickAt(pixel.x() * tpp, pixel.y() * tpp)) return true;
    return false;
}

void ControlWidget::mousePressEvent(QMouseEvent* event)
{
    d_->pressed = event->button() == Qt::LeftButton && !onLabel(*this, event->position());
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event)
{
    bool clicked = d_->pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
                   !onLabel(*this, event->position());
    d_->pressed = false;
    if (clicked) (void)click();  // the click handler's status has nobody to go to
}

void ControlWidget::keyPressEvent(QKeyEvent* event)
{
    // In design mode (ambient UserMode false) no key clicks, as the designer lets no mouse
    // click through.
    if (!d_->userMode || !takesClicks() || !clicksControl(*event)) return QWidget::keyPressEvent(event);
    event->accept();
    if (!event->isAutoRepeat()) (void)clickAtControl();  // its status has nobody to go to
}

void ControlWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The Menu key clicked already as a key; a platform that reports it as a keyboard context
    // menu as well gets no second menu. A mouse's context menu is the parent's.
    if (event->reason() == QContextMenuEvent::Keyboard && d_->userMode && takesClicks()) event->accept();
    else event->ignore();
}

void ControlWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && d_->site) {
        d_->site->replay().invalidate();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace qthost
