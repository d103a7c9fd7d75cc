#pragma once
// ControlWidget: the way a Qt application embeds one control.
//
//   rt::Loader loader(registryFiles);
//   qthost::ControlWidget clock(parent);
//   QString error;
//   if (!clock.create(loader, "Delvaro.Clock", &error)) qFatal("%s", qPrintable(error));
//   clock.put("ZonaVisible", true);
//   QObject::connect(&clock, &qthost::ControlWidget::eventRaised,
//                    [](const QString& name) { qDebug() << "event" << name; });
//
// The widget is the control's site: it gives it a surface (a display list painted here,
// above it the control's labels and lines), timers, popup menus, the ambient properties of
// the form it sits on, the time and the locale. Sizes are twips (1440 per inch at the
// screen's logical DPI) or pixels; the widget's size is the control's outer size.
//
// Deleting the widget closes the control. That is safe at any moment, also from inside a
// handler the control is running (an animation that yields, an open popup menu): the
// control's code then finds every host call failing and ends, and the object goes away
// when its last call returns.

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "container/display/display_list.h"
#include "host/site.h"
#include "runtime/interfaces.h"
#include "runtime/loader.h"

namespace doc {
struct ControlEntry;
}

namespace qthost {

class Constituent;
class QtLabel;
class QtLine;

class ControlWidget : public QWidget {
    Q_OBJECT
public:
    explicit ControlWidget(QWidget* parent = nullptr);
    ~ControlWidget() override;

    // Creates the class of progIdOrClsid through loader, sites it here, runs its first-time
    // property initialisation and gives it its design size. False with error set (the class,
    // the registry, the cause) when any step fails; the widget is then empty.
    bool create(rt::Loader& loader, const QString& progIdOrClsid, QString* error = nullptr);

    // The same for a control saved in a form document: its class, its saved properties,
    // and its size from the entry (the caller places the widget).
    bool load(rt::Loader& loader, const doc::ControlEntry& entry, QString* error = nullptr);

    // Sites a control that the caller created (for instance with rt::createInstance), then
    // as create() does: initNew, or load from saved when given, and the design size.
    bool attach(rt::Ref<rt::Control> control, host::PropertyBag* saved = nullptr,
                QString* error = nullptr);

    // Writes the control's properties into entry (its class, position and size too).
    bool save(doc::ControlEntry& entry, QString* error = nullptr);

    // Closes the control now; the widget stays, empty.
    void close();

    bool isLoaded() const { return static_cast<bool>(control_); }
    QString className() const;  // the ProgID, or empty

    // --- properties and methods, by name -------------------------------------------------
    // Values travel as QVariant: bool, int, double, QString, QDateTime or QTime for dates,
    // QColor for colours, and for fonts and pictures host::FontRef / host::PictureRef (a QFont
    // or a QImage is accepted too and becomes a new object). A failing call returns its
    // status (UnknownName, TypeMismatch, Overflow, Unexpected after close ...); get() and
    // call() then return an invalid QVariant and set *status when given.
    QVariant get(const QString& name, host::Status* status = nullptr);
    host::Status put(const QString& name, const QVariant& value);
    QVariant call(const QString& name, const QVariantList& args = {},
                  host::Status* status = nullptr);
    // As call(), with the by-reference arguments written back into args.
    host::Status callByRef(const QString& name, QVariantList& args, QVariant* result = nullptr);

    // A click as the user makes it (the control's click handler, and its popup menu).
    host::Status click();

    // --- size ------------------------------------------------------------------------
    double twipsPerPixel() const;
    QSizeF sizeInTwips() const;
    // Resizes to the nearest whole pixels and lets the control lay itself out at once.
    void resizeInTwips(const QSizeF& twips);

    // --- what the host gives the control -------------------------------------------------
    // The ambient properties of the form: design (false) or run mode (true), and its font.
    // A form sets them on every control it holds; a widget on its own runs with
    // "MS Sans Serif" 8.25.
    void setAmbient(bool userMode, const host::Font::Attributes& font);
    bool userMode() const { return userMode_; }
    // The clock the control reads; by default the system clock.
    void setTimeSource(std::shared_ptr<host::TimeSource> time);

    // --- what the control shows, for tests and tools ------------------------------------
    const display::DisplayList& displayList() const;
    const QtLabel* label(const QString& name) const;
    const QtLine* line(const QString& name) const;
    // Every label and line, in the order they are painted.
    std::vector<const QtLabel*> labels() const;
    std::vector<const QtLine*> lines() const;
    rt::Control* control() const { return control_.get(); }
    rt::Dispatch* dispatch() const { return dispatch_.get(); }
    // How many display-list operations the cached top layer holds (0 without one).
    std::size_t cachedLayerOps() const;

signals:
    // The control raised event name (Qt signals are fixed when this class is compiled; a
    // control's events are known only when its class is loaded, so one signal carries them
    // all by name). The handlers run before the control's RaiseEvent returns.
    void eventRaised(const QString& name, int dispId);
    // The control reported a change of property name (it is saved with the next save).
    void propertyChanged(const QString& name);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Site;
    friend class Site;
    friend class Constituent;

    bool startSite(QString* error);
    bool finishAttach(rt::Ref<rt::Control> control, QSizeF sizeTwips, QString* error);
    void syncSize();
    host::Status invokeByName(const QString& name, rt::InvokeKind kind, std::span<host::Variant> args,
                              host::Variant* result);

    void removeConstituent(const Constituent* constituent);
    void heightWritten();

    // Repaints as the surface's drawing or a label or line changed: what changed is worked
    // out once for all the changes of a frame, when the control yields or the event loop
    // runs next, and only that part of the widget is repainted.
    void surfaceChanged();
    void constituentChanged(const Constituent* constituent);
    void postFlush();
    void flushChanges();

    // Shared so that a site call on the stack (a yield, an event) keeps it alive while the
    // widget is deleted under it.
    std::shared_ptr<Site> site_;
    std::vector<const Constituent*> constituents_;  // painted in this order; owned by the control
    rt::Ref<rt::Control> control_;
    rt::Ref<rt::Dispatch> dispatch_;
    bool userMode_ = true;
    host::Font::Attributes ambientFont_;
    std::shared_ptr<host::TimeSource> time_;
    bool pressed_ = false;
    // Changes not yet turned into an update(): the drawing changed; the labels and lines
    // that changed.
    bool surfacePending_ = false;
    std::vector<const Constituent*> movedConstituents_;
    // The rectangles asked to be repainted since the last paint on screen (one around the
    // drawing's changes, small ones apart for a label's changed glyphs), and their region.
    std::vector<QRect> paintRects_;
    QRegion paintRegion_;
    bool flushPosted_ = false;
    bool inSetHeight_ = false;
};

}  // namespace qthost
