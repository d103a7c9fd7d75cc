#include "container/qt/widgets/control_widget.h"

#include <QBackingStore>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPointer>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "container/document/live_control.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/control_site.h"
#include "container/qt/services/direct_paint.h"
#include "container/qt/services/popup_menu.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/twips.h"
#include "container/qt/widgets/accessible_control.h"
#include "runtime/client.h"
#include "container/qt/widgets/default_loader.h"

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

// The keys that click a focused control: those that press a push button, and those that
// open a context menu.
struct ClickKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const ClickKey kClickKeys[] = {
    {Qt::Key_Space, Qt::NoModifier},
    {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Menu, Qt::NoModifier},
    {Qt::Key_F10, Qt::ShiftModifier},
};

bool clicks(const QKeyEvent& event)
{
    for (const ClickKey& row : kClickKeys)
        if (event.key() == row.key && event.modifiers() == row.modifiers) return true;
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
    void syncSize();
    Status invoke(const QString& name, rt::InvokeKind kind, std::span<host::Variant> args,
                  host::Variant* result);
    template <typename T>
    std::vector<const T*> constituentsOf() const;
    // The time source the site gives the control: the one set, or the system clock read as
    // the time reference says.
    std::shared_ptr<host::TimeSource> timeSource() const { return time ? time : systemTime(timeReference); }
    // The focus frame, where it meets dirty (everywhere when null).
    void paintFocusFrame(QPainter& painter, const QRegion* dirty) const;

    // Repaints as the surface's drawing or a label or line changed: what changed is worked
    // out once for all the changes of a frame, when the control yields or the event loop
    // runs next, and only that part of the widget is repainted.
    void postFlush();
    void flushChanges();

    // Dynamic properties into the control (see ControlWidget::progId()).
    void applyDynamicProperties();
    void applyDynamicProperty(const QByteArray& name);
    // "control widget 'clock' in 'Form'", for warnings.
    QString placeInForm() const;

    // SiteView
    void surfaceChanged() override;
    void heightWritten() override;
    void yielding() override { flushChanges(); }  // the frame is drawn: repaint what changed
    void onPropertyChanged(std::string_view property) override { emit q.propertyChanged(toQString(property)); }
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
    TimeReference timeReference = TimeReference::Local;
    // The size the control was placed at, in twips; empty while there is none.
    QSizeF placedTwips;
    bool pressed = false;
    bool inSetHeight = false;
    // Changes not yet turned into an update(): the drawing changed; the labels and lines
    // that changed.
    bool surfacePending = false;
    std::vector<const Constituent*> movedConstituents;
    // The rectangles asked to be repainted since the last paint on screen (one around the
    // drawing's changes, small ones apart for a label's changed glyphs), and their region.
    std::vector<QRect> paintRects;
    QRegion paintRegion;
    bool flushPosted = false;
    QString requestedProgId;  // what setProgId() was given, kept also when it failed
    // A label changed since assistive technology was last told.
    bool accessiblePending = false;
    AccessibleAnnouncer announcer;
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
        fail(error, QStringLiteral("a control widget needs a QApplication"));
        return false;
    }
    site = std::make_shared<ControlSite>(q.logicalDpiX(), siting::FormAmbient(userMode, ambientFont));
    site->setTime(timeSource());
    site->setView(this);
    return true;
}

bool ControlWidget::create(rt::Loader& loader, const QString& progIdOrClsid, QString* error)
{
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
        fail(error, QStringLiteral("no control to attach"));
        return false;
    }
    if (!d_->startSite(error)) return false;
    QPointer<ControlWidget> self(this);
    if (Status status = control->setSite(d_->site.get()); host::failed(status)) {
        control->setSite(nullptr);
        fail(error, QStringLiteral("siting the control failed with %1").arg(describe(status)));
        if (self) close();
        return false;
    }
    Status status = saved ? control->load(*saved) : control->initNew();
    if (!self) return false;
    if (host::failed(status)) {
        control->setSite(nullptr);
        fail(error, QStringLiteral("%1 failed with %2")
                        .arg(saved ? QStringLiteral("loading its properties")
                                   : QStringLiteral("initialising its properties"))
                        .arg(describe(status)));
        close();
        return false;
    }
    const display::RecordingSurface& surface = d_->site->surface();
    return d_->finishAttach(std::move(control), QSizeF(surface.width(), surface.height()), error);
}

bool ControlWidget::load(rt::Loader& loader, const doc::ControlEntry& entry, QString* error)
{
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
    rt::Ref<rt::Control> keep = control;
    Status status = keep->onResize();
    if (!self) return false;
    if (host::failed(status)) {
        fail(error, QStringLiteral("its first layout failed with %1").arg(describe(status)));
        return false;
    }
    placedTwips = q.sizeInTwips();
    q.setFocusPolicy(q.takesClicks() ? Qt::StrongFocus : Qt::NoFocus);
    q.updateGeometry();
    announcer.nameChanged();
    accessiblePending = true;
    applyDynamicProperties();
    if (!self) return false;
    q.update();
    return true;
}

bool ControlWidget::save(doc::ControlEntry& entry, QString* error)
{
    if (!d_->control) {
        fail(error, QStringLiteral("no control to save"));
        return false;
    }
    rt::Ref<rt::Control> keep = d_->control;
    doc::ControlEntry saved = entry;
    if (Status status = doc::saveProperties(*keep, saved); host::failed(status)) {
        fail(error, QStringLiteral("saving '%1' failed with %2").arg(objectName(), describe(status)));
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
    movedConstituents.clear();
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

void ControlWidgetPrivate::flushChanges()
{
    if (std::exchange(accessiblePending, false)) announcer.shownChanged();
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
                surface.ops(), display::Clear{surface.backColor(), surface.picture()}, target, &q);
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
    if (!member || member->kind != rt::MemberKind::Property || !member->put) return;
    const QVariant value = q.property(name.constData());
    if (!value.isValid()) return;  // the property was removed; the control keeps its value
    if (Status status = q.put(text, value); host::failed(status))
        qWarning("%s", qPrintable(QStringLiteral("%1: putting %2 = %3 into the control failed with %4")
                                      .arg(placeInForm(), text, value.toString(), describe(status))));
}

QString ControlWidgetPrivate::placeInForm() const
{
    QString place = q.objectName().isEmpty() ? QStringLiteral("a control widget")
                                             : QStringLiteral("control widget '%1'").arg(q.objectName());
    // The nearest named parent: the form, or the group in it that holds the widget.
    for (const QWidget* parent = q.parentWidget(); parent; parent = parent->parentWidget())
        if (!parent->objectName().isEmpty()) return place + QStringLiteral(" in '%1'").arg(parent->objectName());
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
    return d_->invoke(name, rt::InvokeKind::Put, std::span<host::Variant>(&arg, 1), nullptr);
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

bool ControlWidget::takesClicks() const
{
    const rt::ClassDescription* description = d_->dispatch ? rt::descriptionOf(*d_->dispatch) : nullptr;
    return description && description->handlers.click;
}

// --- size -------------------------------------------------------------------------------

double ControlWidget::twipsPerPixel() const { return qthost::twipsPerPixel(*this); }

QSizeF ControlWidget::sizeInTwips() const { return qthost::sizeInTwips(*this); }

void ControlWidget::resizeInTwips(const QSizeF& twips)
{
    resize(toPixels(twips, twipsPerPixel()));
    d_->syncSize();  // a hidden widget gets no resize event until it is shown
}

QSize ControlWidget::sizeHint() const
{
    if (d_->placedTwips.isEmpty()) return QWidget::sizeHint();
    return toPixels(d_->placedTwips, twipsPerPixel());
}

QSize ControlWidget::minimumSizeHint() const
{
    QSize hint = sizeHint();
    if (!hint.isValid()) return QWidget::minimumSizeHint();
    return {(hint.width() + 1) / 2, (hint.height() + 1) / 2};
}

void ControlWidgetPrivate::syncSize()
{
    if (!site) return;
    double tpp = q.twipsPerPixel();
    auto w = static_cast<host::Single>(q.width() * tpp);
    auto h = static_cast<host::Single>(q.height() * tpp);
    display::RecordingSurface& surface = site->surface();
    if (surface.width() == w && surface.height() == h) return;
    surface.setOuterSize(w, h);
    site->replay().invalidate();
    if (inSetHeight || !control) return;
    rt::Ref<rt::Control> keep = control;
    (void)keep->onResize();  // a failing layout has nobody to report to
}

void ControlWidgetPrivate::heightWritten()
{
    // The control wrote its surface's Height: the widget follows, in whole pixels, and the
    // control's resize handler runs inside that write, as a resize event would.
    double tpp = q.twipsPerPixel();
    display::RecordingSurface& surface = site->surface();
    int pixels = pixelsOf(surface.height(), tpp);
    inSetHeight = true;
    q.resize(q.width(), pixels);
    inSetHeight = false;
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
    d_->time = std::move(time);
    if (d_->site) d_->site->setTime(d_->timeSource());
}

void ControlWidget::setTimeReference(TimeReference reference)
{
    d_->timeReference = reference;
    if (d_->site) d_->site->setTime(d_->timeSource());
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
        d_->flushChanges();
        return true;
    }
    if (event->type() == QEvent::DynamicPropertyChange)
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
            if (!r || r->intersects(c->shownBounds().toAlignedRect())) c->paint(painter, target.twipsPerPixel, palette());
    };
    site->replay().paint(painter, surface.ops(), display::Clear{surface.backColor(), surface.picture()},
                         target, part ? &parts : nullptr, constituents);
    if (!onScreen) site->replay().forgetPainted();
    if (hasFocus()) {
        painter.setClipping(false);
        d_->paintFocusFrame(painter, part ? &dirty : nullptr);
    }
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

void ControlWidget::resizeEvent(QResizeEvent*) { d_->syncSize(); }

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
    if (!d_->userMode || !takesClicks() || !clicks(*event)) return QWidget::keyPressEvent(event);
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
