#include "container/qt/widgets/control_widget.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#include "container/display/recording_surface.h"
#include "container/document/live_control.h"
#include "container/qt/services/constituents.h"
#include "container/qt/services/direct_paint.h"
#include "container/qt/services/popup_menu.h"
#include "container/qt/services/qt_text_metrics.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/replay.h"
#include "container/qt/services/time_services.h"
#include "container/qt/services/timer_hub.h"
#include "runtime/description.h"

namespace qthost {

using host::Status;

namespace {

QString describe(Status status)
{
    return QStringLiteral("%1 (0x%2)")
        .arg(QString::fromLatin1(host::statusName(status)))
        .arg(static_cast<std::uint32_t>(status), 8, 16, QLatin1Char('0'));
}

void fail(QString* error, const QString& message)
{
    if (error) *error = message;
}

host::FontRef makeFont(const host::FontDesign& design)
{
    return std::make_shared<host::Font>(
        host::Font::Attributes{host::String(design.name), design.size, design.bold});
}

std::shared_ptr<host::TimeSource> systemTime()
{
    static auto time = std::make_shared<SystemTime>();
    return time;
}

}  // namespace

// --- the site ---------------------------------------------------------------------------

// What one control sees of the widget it sits on. It holds the widget by a guarded pointer:
// a call that is on the stack when the widget goes away (a yield, an event handler) keeps
// the site alive through a shared_ptr and finds no widget when it returns.
class ControlWidget::Site final : public host::Site,
                                  public host::Ambient,
                                  public std::enable_shared_from_this<Site> {
public:
    explicit Site(ControlWidget& widget)
        : widget_(&widget), metrics_(widget.logicalDpiX()), surface_(metrics_)
    {
        surface_.setChangeListener([this] {
            if (widget_) widget_->surfaceChanged();
        });
        surface_.setResizeHandler([this] {
            auto keep = shared_from_this();
            if (widget_) widget_->heightWritten();
        });
    }

    display::RecordingSurface& recording() { return surface_; }
    LayeredReplay& replay() { return replay_; }

    // host::Site
    host::Surface& surface() override { return surface_; }
    host::Ambient& ambient() override { return *this; }
    host::TimeSource& timeSource() override { return *time_; }
    host::DateText& dateText() override { return dateText_; }

    Status propertyChanged(host::StringView name) override
    {
        auto keep = shared_from_this();
        if (widget_) emit widget_->propertyChanged(QString::fromStdU16String(host::String(name)));
        return Status::Ok;
    }

    Status raiseEvent(host::DispId id, host::StringView name) override
    {
        auto keep = shared_from_this();
        if (widget_) emit widget_->eventRaised(QString::fromStdU16String(host::String(name)), id);
        return Status::Ok;
    }

    Status doEvents() override
    {
        auto keep = shared_from_this();
        if (widget_) widget_->flushChanges();  // the frame is drawn: repaint what changed
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return Status::Ok;
    }

    Status createMenu(std::unique_ptr<host::Menu>& menu) override
    {
        menu = std::make_unique<PopupMenu>();
        return Status::Ok;
    }

    Status initSurface(const host::SurfaceDesign& design) override
    {
        surface_.applyDesign(design, makeFont(design.font));
        return Status::Ok;
    }

    Status createLabel(const host::LabelDesign& design, std::unique_ptr<host::Label>& label) override
    {
        label = std::make_unique<QtLabel>(design, makeFont(design.font), widget_.data());
        return Status::Ok;
    }

    Status createLine(const host::LineDesign& design, std::unique_ptr<host::Line>& line) override
    {
        line = std::make_unique<QtLine>(design, widget_.data());
        return Status::Ok;
    }

    Status createTimer(const host::TimerDesign& design, std::function<Status()> onTick,
                       std::unique_ptr<host::Timer>& timer) override
    {
        if (design.interval < 0) return Status::InvalidPropertyValue;
        timer = std::make_unique<QtTimer>(design, std::move(onTick));
        return Status::Ok;
    }

    // host::Ambient
    Status userMode(bool& runMode) const override
    {
        if (!widget_) return Status::Unexpected;
        runMode = widget_->userMode_;
        return Status::Ok;
    }

    host::FontRef font() const override
    {
        // A new object each time: a control that changes the font it was given must not
        // change the form's.
        return std::make_shared<host::Font>(widget_ ? widget_->ambientFont_ : host::Font::Attributes{});
    }

    void setTime(std::shared_ptr<host::TimeSource> time) { time_ = std::move(time); }

private:
    QPointer<ControlWidget> widget_;
    QtTextMetrics metrics_;
    display::RecordingSurface surface_;
    LocaleDateText dateText_;
    LayeredReplay replay_;
    std::shared_ptr<host::TimeSource> time_ = systemTime();
};

// --- life -------------------------------------------------------------------------------

ControlWidget::ControlWidget(QWidget* parent) : QWidget(parent), time_(systemTime())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ControlWidget::~ControlWidget() { close(); }

bool ControlWidget::startSite(QString* error)
{
    close();
    if (!QCoreApplication::instance()) {
        fail(error, QStringLiteral("a control widget needs a QApplication"));
        return false;
    }
    site_ = std::make_shared<Site>(*this);
    site_->setTime(time_);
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
    if (!startSite(error)) return false;
    QPointer<ControlWidget> self(this);
    if (Status status = control->setSite(site_.get()); host::failed(status)) {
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
    const display::RecordingSurface& surface = site_->recording();
    return finishAttach(std::move(control), QSizeF(surface.width(), surface.height()), error);
}

bool ControlWidget::load(rt::Loader& loader, const doc::ControlEntry& entry, QString* error)
{
    if (!startSite(error)) return false;
    QPointer<ControlWidget> self(this);
    rt::Ref<rt::Control> control;
    std::string why;
    if (host::failed(doc::createControl(loader, entry, *site_, control, why))) {
        fail(error, QString::fromStdString(why));
        if (self) close();
        return false;
    }
    if (!self) return false;
    setObjectName(QString::fromStdString(entry.name));
    const display::RecordingSurface& surface = site_->recording();
    QSizeF size(entry.width > 0 ? entry.width : surface.width(),
                entry.height > 0 ? entry.height : surface.height());
    return finishAttach(std::move(control), size, error);
}

bool ControlWidget::finishAttach(rt::Ref<rt::Control> control, QSizeF sizeTwips, QString* error)
{
    control_ = std::move(control);
    dispatch_ = rt::query<rt::Dispatch>(control_);
    // The first sizing runs the control's resize handler even when the widget already has
    // that size: the control has not laid itself out yet.
    QPointer<ControlWidget> self(this);
    double tpp = twipsPerPixel();
    QSize pixels(qRound(sizeTwips.width() / tpp), qRound(sizeTwips.height() / tpp));
    inSetHeight_ = true;
    resize(pixels);
    inSetHeight_ = false;
    site_->recording().setOuterSize(static_cast<host::Single>(pixels.width() * tpp),
                                    static_cast<host::Single>(pixels.height() * tpp));
    rt::Ref<rt::Control> keep = control_;
    Status status = keep->onResize();
    if (!self) return false;
    if (host::failed(status)) {
        fail(error, QStringLiteral("the control's first layout failed with %1").arg(describe(status)));
        return false;
    }
    update();
    return true;
}

bool ControlWidget::save(doc::ControlEntry& entry, QString* error)
{
    if (!control_) {
        fail(error, QStringLiteral("no control to save"));
        return false;
    }
    rt::Ref<rt::Control> keep = control_;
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

void ControlWidget::close()
{
    if (control_) {
        rt::Ref<rt::Control> control = std::move(control_);
        dispatch_.reset();
        // Timers stop now; the control object goes when no call of it is on the stack, and
        // its labels and lines with it.
        control->setSite(nullptr);
    }
    constituents_.clear();
    site_.reset();
    update();
}

void ControlWidget::removeConstituent(const Constituent* constituent)
{
    std::erase(constituents_, constituent);
    std::erase(movedConstituents_, constituent);
    update();
}

// --- what to repaint ----------------------------------------------------------------------

namespace {

const QEvent::Type kFlushChanges = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

void ControlWidget::surfaceChanged()
{
    surfacePending_ = true;
    if (site_) site_->replay().opsChanged();
    postFlush();
}

void ControlWidget::constituentChanged(const Constituent* constituent)
{
    if (std::find(movedConstituents_.begin(), movedConstituents_.end(), constituent) == movedConstituents_.end())
        movedConstituents_.push_back(constituent);
    postFlush();
}

void ControlWidget::postFlush()
{
    if (flushPosted_) return;
    flushPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kFlushChanges));
}

void ControlWidget::flushChanges()
{
    if (!surfacePending_ && movedConstituents_.empty()) return;
    bool everything = false;
    QRect whole;
    const double tpp = twipsPerPixel();
    if (surfacePending_) {
        if (!site_) {
            everything = true;
        } else {
            const display::RecordingSurface& surface = site_->recording();
            ReplayTarget target{tpp, size(), devicePixelRatioF(), &palette()};
            std::optional<QRect> changed = site_->replay().changedRect(
                surface.ops(), display::Clear{surface.backColor(), surface.picture()}, target, this);
            if (changed) whole |= *changed;
            else everything = true;
        }
    }
    // One rectangle around everything that changed, and apart from it the cells of a
    // label's changed glyphs: a region of a few rectangles, each repainted on its own.
    std::vector<QRect> apart;
    for (const Constituent* c : movedConstituents_) {
        const Constituent::Changes changes = c->takeChanges(tpp, this);
        const QRect area = changes.area.toAlignedRect();
        if (area.isEmpty()) continue;
        if (changes.apart) apart.push_back(area);
        else whole |= area;
    }
    // Cells inside the rectangle around the rest are repainted with it.
    std::erase_if(apart, [&](const QRect& cells) { return whole.contains(cells); });
    if (!whole.isEmpty()) apart.insert(apart.begin(), whole);
    if (everything) {
        update();
    } else if (!apart.empty()) {
        QRegion region;
        for (const QRect& r : apart) region += r;
        paintRects_.insert(paintRects_.end(), apart.begin(), apart.end());
        paintRegion_ += region;
        update(region);
    }
    surfacePending_ = false;
    movedConstituents_.clear();
}

QString ControlWidget::className() const
{
    const rt::ClassDescription* description = nullptr;
    if (!dispatch_ || host::failed(dispatch_->typeInfo(description)) || !description) return {};
    return QString::fromUtf8(description->progId.data(), static_cast<qsizetype>(description->progId.size()));
}

// --- properties and methods -------------------------------------------------------------

Status ControlWidget::invokeByName(const QString& name, rt::InvokeKind kind,
                                   std::span<host::Variant> args, host::Variant* result)
{
    if (!dispatch_) return Status::Unexpected;
    rt::Ref<rt::Dispatch> dispatch = dispatch_;  // the widget may go away inside the call
    host::DispId id = 0;
    if (Status status = dispatch->idOfName(name.toStdU16String(), id); host::failed(status))
        return status;
    if (kind == rt::InvokeKind::Put && args.size() == 1 &&
        args[0].type() == host::VarType::Dispatch) {
        const rt::ClassDescription* description = nullptr;
        if (host::succeeded(dispatch->typeInfo(description)) && description) {
            const rt::Member* member = description->findMember(id);
            if (member && member->isObjectProperty()) kind = rt::InvokeKind::PutRef;
        }
    }
    return dispatch->invoke(id, kind, args, result);
}

QVariant ControlWidget::get(const QString& name, Status* status)
{
    host::Variant value;
    Status result = invokeByName(name, rt::InvokeKind::Get, {}, &value);
    if (status) *status = result;
    return host::succeeded(result) ? toQVariant(value) : QVariant();
}

Status ControlWidget::put(const QString& name, const QVariant& value)
{
    host::Variant arg;
    if (Status status = fromQVariant(value, arg); host::failed(status)) return status;
    return invokeByName(name, rt::InvokeKind::Put, std::span<host::Variant>(&arg, 1), nullptr);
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
    Status status = invokeByName(name, rt::InvokeKind::Method, values, &value);
    if (host::failed(status)) return status;
    for (qsizetype i = 0; i < args.size(); ++i) args[i] = toQVariant(values[static_cast<std::size_t>(i)]);
    if (result) *result = toQVariant(value);
    return status;
}

Status ControlWidget::click()
{
    if (!control_) return Status::Unexpected;
    rt::Ref<rt::Control> control = control_;  // the widget may go away while the menu runs
    return control->onClick();
}

// --- size -------------------------------------------------------------------------------

double ControlWidget::twipsPerPixel() const { return 1440.0 / logicalDpiX(); }

QSizeF ControlWidget::sizeInTwips() const
{
    double tpp = twipsPerPixel();
    return {width() * tpp, height() * tpp};
}

void ControlWidget::resizeInTwips(const QSizeF& twips)
{
    double tpp = twipsPerPixel();
    resize(qRound(twips.width() / tpp), qRound(twips.height() / tpp));
    syncSize();  // a hidden widget gets no resize event until it is shown
}

void ControlWidget::syncSize()
{
    if (!site_) return;
    double tpp = twipsPerPixel();
    auto w = static_cast<host::Single>(width() * tpp);
    auto h = static_cast<host::Single>(height() * tpp);
    display::RecordingSurface& surface = site_->recording();
    if (surface.width() == w && surface.height() == h) return;
    surface.setOuterSize(w, h);
    site_->replay().invalidate();
    if (inSetHeight_ || !control_) return;
    rt::Ref<rt::Control> control = control_;
    (void)control->onResize();  // a failing layout has nobody to report to
}

void ControlWidget::heightWritten()
{
    // The control wrote its surface's Height: the widget follows, in whole pixels, and the
    // control's resize handler runs inside that write, as a resize event would.
    double tpp = twipsPerPixel();
    display::RecordingSurface& surface = site_->recording();
    int pixels = qRound(surface.height() / tpp);
    inSetHeight_ = true;
    resize(width(), pixels);
    inSetHeight_ = false;
    surface.setOuterSize(static_cast<host::Single>(width() * tpp), static_cast<host::Single>(pixels * tpp));
    site_->replay().invalidate();
    if (!control_) return;
    rt::Ref<rt::Control> control = control_;
    (void)control->onResize();
}

// --- ambient ------------------------------------------------------------------------------

void ControlWidget::setAmbient(bool userMode, const host::Font::Attributes& font)
{
    userMode_ = userMode;
    ambientFont_ = font;
}

void ControlWidget::setTimeSource(std::shared_ptr<host::TimeSource> time)
{
    time_ = time ? std::move(time) : systemTime();
    if (site_) site_->setTime(time_);
}

// --- what it shows --------------------------------------------------------------------------

const display::DisplayList& ControlWidget::displayList() const
{
    static const display::DisplayList kNothing;
    return site_ ? site_->recording().ops() : kNothing;
}

const QtLabel* ControlWidget::label(const QString& name) const
{
    for (const Constituent* c : constituents_)
        if (auto label = dynamic_cast<const QtLabel*>(c); label && QString::fromStdString(c->name()) == name)
            return label;
    return nullptr;
}

const QtLine* ControlWidget::line(const QString& name) const
{
    for (const Constituent* c : constituents_)
        if (auto line = dynamic_cast<const QtLine*>(c); line && QString::fromStdString(c->name()) == name)
            return line;
    return nullptr;
}

std::vector<const QtLabel*> ControlWidget::labels() const
{
    std::vector<const QtLabel*> out;
    for (const Constituent* c : constituents_)
        if (auto label = dynamic_cast<const QtLabel*>(c)) out.push_back(label);
    return out;
}

std::vector<const QtLine*> ControlWidget::lines() const
{
    std::vector<const QtLine*> out;
    for (const Constituent* c : constituents_)
        if (auto line = dynamic_cast<const QtLine*>(c)) out.push_back(line);
    return out;
}

std::size_t ControlWidget::cachedLayerOps() const { return site_ ? site_->replay().layerOps() : 0; }

// --- events -------------------------------------------------------------------------------

bool ControlWidget::event(QEvent* event)
{
    if (event->type() == kFlushChanges) {
        flushPosted_ = false;
        flushChanges();
        return true;
    }
    return QWidget::event(event);
}

void ControlWidget::paintEvent(QPaintEvent* event)
{
    // Changes since the last update() was asked for are not all inside this paint's region:
    // ask for them now, and the next paint shows them.
    flushChanges();
    QPainter painter(this);
    if (!site_) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    const display::RecordingSurface& surface = site_->recording();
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
    std::vector<QRect> parts = part && dirty == paintRegion_ ? paintRects_ : std::vector<QRect>(dirty.begin(), dirty.end());
    if (onScreen) {
        paintRects_.clear();
        paintRegion_ = QRegion();
    }
    // Labels and lines go above the drawing, in each rectangle before the next.
    auto constituents = [&](const QRect* r) {
        const HeldDirectPaint held(painter, r);  // looked at once for them all, clipped to r
        for (const Constituent* c : constituents_)
            if (!r || r->intersects(c->shownBounds().toAlignedRect())) c->paint(painter, target.twipsPerPixel, palette());
    };
    site_->replay().paint(painter, surface.ops(), display::Clear{surface.backColor(), surface.picture()},
                          target, part ? &parts : nullptr, constituents);
    if (!onScreen) site_->replay().forgetPainted();
}

void ControlWidget::resizeEvent(QResizeEvent*) { syncSize(); }

void ControlWidget::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event)
{
    bool clicked = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked) (void)click();  // the click handler's status has nobody to go to
}

void ControlWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && site_) {
        site_->replay().invalidate();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace qthost
