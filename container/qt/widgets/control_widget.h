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
// The widget shows the control and, through its site (services/control_site.h), gives it a
// surface (a display list painted here, above it the control's labels and lines), timers,
// popup menus, the ambient properties of the form it sits on, the time and the locale. Sizes are twips (1440 per inch at the
// screen's logical DPI) or pixels; the widget's size is the control's outer size.
//
// It behaves as Qt widgets do: its size hint is the control's design size, so a layout
// opens it at that size; a control whose class handles clicks takes focus by Tab and by
// click, shows it with the style's focus frame, and takes Space, Return, the Menu key and
// Shift+F10 as a click (its menus then open at the control, not at the mouse); assistive
// technology reads it through an accessible interface (accessible_control.h) built from
// what the control shows.
//
// The control's code that yields (DoEvents) never runs inside Qt's own dispatch of a show,
// resize, layout or paint: a resize lays the control out from the event loop, a moment
// later. While a hidden widget builds its control (create, load, attach: a form being
// loaded), the repaints of the frames the control draws meanwhile are worked out once, when
// it is built, since nobody can see the frames in between; its DoEvents run as ever.
// Work that arrives while the control is inside its DoEvents waits until it returns:
// resizes (the newest size wins) and method calls through call() (a repeat of a method
// replaces the one waiting), so that nothing nests without bound and the control ends where
// the application last asked. Property puts and reads run at once.
//
// Deleting the widget closes the control. That is safe at any moment, also from inside a
// handler the control is running (an animation that yields, an open popup menu): the
// control's code then finds every host call failing and ends, and the object goes away
// when its last call returns.

#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

#include "container/display/display_list.h"
#include "container/qt/services/time_services.h"
#include "host/export.h"
#include "host/site.h"
#include "runtime/interfaces.h"
#include "runtime/loader.h"

namespace doc {
struct ControlEntry;
}

namespace qthost {

class ControlWidgetPrivate;
class QtLabel;
class QtLine;

class CTL_QT_EXPORT ControlWidget : public QWidget {
    Q_OBJECT
    // The control's class; setting it creates the control (see setProgId).
    Q_PROPERTY(QString progId READ progId WRITE setProgId)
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

    bool isLoaded() const;
    QString className() const;  // the ProgID, or empty

    // --- made from a form description ---------------------------------------------------
    // How uic code, QUiLoader and Qt Designer make a control: they construct the widget, set
    // its progId, and set the control's properties as dynamic properties of the widget:
    //
    //   auto* clock = new qthost::ControlWidget(form);
    //   clock->setProgId(QStringLiteral("Delvaro.Clock"));
    //   clock->setProperty("BackColor", QColor(Qt::yellow));   // becomes a put
    //
    // A dynamic property whose name is a writable property of the control is put into it
    // when it is set and the control exists, and again each time a control is created here.
    // A put that fails gives a warning naming the widget, the property and the status; a name
    // in the controls' style (a capital first) that the class does not have warns once,
    // naming the widget, the class and the name (an application's own lower-case names and
    // Qt's "_q_" ones are left alone). What is put before the widget is first shown
    // shows when it is: the control is laid out again then. After a put, by setProperty() or
    // put(), property(name) reads what get(name) reads.
    //
    // The ProgID (or class id) last given to setProgId(), else the loaded class's ProgID.
    QString progId() const;
    // Creates the control of progId through defaultLoader(), keeping the widget's size when it
    // was given one (a form sets the geometry first) and its design size otherwise. A class
    // that cannot be created leaves the widget empty with a warning naming the class, the
    // widget and its form (the nearest named parent); progId() keeps the name, so a form
    // saved again loses nothing. An empty progId closes the control; the ProgID the widget
    // already has changes nothing.
    void setProgId(const QString& progId);

    // --- properties and methods, by name -------------------------------------------------
    // Values travel as QVariant: bool, int, double, QString, QDateTime or QTime for dates,
    // QColor for colours, and for fonts and pictures host::FontRef / host::PictureRef (a QFont
    // or a QImage is accepted too and becomes a new object). A failing call returns its
    // status (UnknownName, TypeMismatch, Overflow, Unexpected after close ...); get() and
    // call() then return an invalid QVariant and set *status when given.
    //
    // A call() or callByRef() of a method without a result, made while the control is inside
    // its own DoEvents (a slider moved during the compass's animation), is held and runs once
    // the control has returned, replacing any held call of the same method; it returns Ok at
    // once, its arguments as they were. A method with a result runs at once. isHolding()
    // says whether work waits.
    //
    // put("ClockTime", time) also makes the clock the control reads stand still at that
    // time as the control shows it (a FixedTime) and redraws, so that hands and read-out agree.
    QVariant get(const QString& name, host::Status* status = nullptr);
    host::Status put(const QString& name, const QVariant& value);
    QVariant call(const QString& name, const QVariantList& args = {},
                  host::Status* status = nullptr);
    // As call(), with the by-reference arguments written back into args.
    host::Status callByRef(const QString& name, QVariantList& args, QVariant* result = nullptr);

    // A click as the user makes it (the control's click handler, and its popup menu).
    host::Status click();
    // The same, as from the keyboard or assistive technology: a popup menu it opens appears
    // at the control rather than at the mouse.
    host::Status clickAtControl();
    // Whether work (a layout, a call) waits for the control to return from its DoEvents.
    bool isHolding() const;
    // Whether the class handles clicks (it has a UserControl_Click handler). Such a control
    // takes focus, and the keys that click; others take no focus.
    bool takesClicks() const;

    // --- size ------------------------------------------------------------------------
    // The widget shows the control at scale times its size (a designer's zoom): its logical
    // DPI is the screen's times scale, so its twips give that many more pixels and its
    // fonts grow with them, while the control measures text as at scale 1. Lays the control
    // out again at the new scale.
    void setViewScale(double scale);
    double viewScale() const;
    double twipsPerPixel() const;
    QSizeF sizeInTwips() const;
    // Resizes to the nearest whole pixels and lets the control lay itself out at once.
    void resizeInTwips(const QSizeF& twips);
    // Lays the control out at the widget's size now, when that changed since its last
    // layout, as the resize event does a moment later. For code that resizes the widget and
    // wants the control's new layout before it goes on (a designer's drag); never called
    // from Qt's dispatch of a resize. Inside the control's DoEvents the layout waits.
    void layOutNow();
    // The size the control was placed at, in pixels at the widget's DPI: a new control's
    // design size (after its first layout), a loaded one's saved size; invalid while no
    // control is loaded. A layout may shrink it to half that (minimumSizeHint).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A control that writes its own Height from its width (the compass keeps itself square)
    // tells layouts so: its height for a width is that width plus the difference it made.
    // In a layout, a splitter or a resizable scroll area, whose rectangle the widget keeps,
    // such a write changes the control's surface only, and the widget paints nothing outside
    // that rectangle; anywhere else the widget follows the write, as a form's controls do.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // --- what the host gives the control -------------------------------------------------
    // The ambient properties of the form: design (false) or run mode (true), and its font.
    // A form sets them on every control it holds; a widget on its own runs with
    // "MS Sans Serif" 8.25. A sited control is told of each one that changes.
    void setAmbient(bool userMode, const host::Font::Attributes& font);
    bool userMode() const;
    // The clock the control reads; by default (null) the system clock, read as the time
    // reference says: the computer's local time (Local) or UTC + 1 hour (Zones, the default,
    // as for a new form). A time source that is set wins over the reference. A change lays
    // a loaded control out again, so that it shows the new time at once.
    void setTimeSource(std::shared_ptr<host::TimeSource> time);
    void setTimeReference(TimeReference reference);
    TimeReference timeReference() const;

    // --- what the control shows, for tests and tools ------------------------------------
    const display::DisplayList& displayList() const;
    const QtLabel* label(const QString& name) const;
    const QtLine* line(const QString& name) const;
    // Every label and line, in the order they are painted.
    std::vector<const QtLabel*> labels() const;
    std::vector<const QtLine*> lines() const;
    rt::Control* control() const;
    rt::Dispatch* dispatch() const;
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
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    int metric(PaintDeviceMetric metric) const override;

private:
    // The site, the control and the repaint bookkeeping.
    friend class ControlWidgetPrivate;
    std::unique_ptr<ControlWidgetPrivate> d_;
};

}  // namespace qthost
