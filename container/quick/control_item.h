#pragma once
// ControlItem: a control in a Qt Quick scene, the Qt Quick host over the shared site core.
//
//   import CtlHost 1.1
//   Control { progId: "Delvaro.Clock"; width: 200; height: 200 }
//
// The item gives the control the same site as a control widget (qthost::ControlSite: the
// display-list surface, labels and lines, the shared timers, popup menus, the ambient
// properties, the time and the locale) and paints what the control drew with the widget
// host's replay and constituent painting, into the item's texture at the window's device
// pixel ratio. Its popup menus are Qt Quick Controls menus in its window (quick_menu.h), so
// a QGuiApplication is enough. Sizes are pixels at 96 logical dots per inch (15 twips to
// the pixel).
//
// Assistive technology reads it through Qt Quick's accessible interface of an item, from the
// attached Accessible role, name and description that the item writes from what the control
// shows, as the control widget's accessible interface reads it: from componentComplete on
// (an item made in C++, once it is in a window), never from inside its constructor.
//
// It takes focus and keys as the widget does: a control whose class handles clicks is a
// tab stop, and Space, Return, Enter, the Menu key and Shift+F10 click it, its menus then
// opening at the item; a left click of the mouse clicks it at the pointer.
//
// Nothing the control does that yields (DoEvents, a popup menu's loop) runs inside the scene
// graph's polish, sync or paint, nor inside the delivery of an input event: a resize, a
// click and a key are posted and run from the event loop, and work that arrives while the
// control is inside its DoEvents waits until it returns (the newest size, the last call of
// each method). Property writes and reads run at once.

#include <QDateTime>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "container/display/display_list.h"
#include "container/qt/services/time_services.h"
#include "runtime/interfaces.h"

namespace quickhost {

class ControlItemPrivate;

class ControlItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Control)
    // The class; setting it creates the control through the default loader.
    Q_PROPERTY(QString progId READ progId WRITE setProgId NOTIFY progIdChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY progIdChanged)
    // The clock the control reads: invalid (the default) for the system clock, read as
    // timeReference says; a date and time for a clock that stands still there.
    Q_PROPERTY(QDateTime fixedTime READ fixedTime WRITE setFixedTime NOTIFY fixedTimeChanged)
    // Whether the system clock is read as the computer's local time (false) or as the
    // zones' time, UTC + 1 hour (true, the default, as for a new form).
    Q_PROPERTY(bool zonesTime READ zonesTime WRITE setZonesTime NOTIFY zonesTimeChanged)
    // Design (false) or run mode (true, the default), as the form's ambient UserMode.
    Q_PROPERTY(bool userMode READ userMode WRITE setUserMode NOTIFY userModeChanged)
    // What the control's labels show, one line each, for assistive technology.
    Q_PROPERTY(QString shownText READ shownText NOTIFY shownTextChanged)
public:
    explicit ControlItem(QQuickItem* parent = nullptr);
    ~ControlItem() override;

    QString progId() const;
    // An empty ProgID closes the control; one that cannot be created leaves the item empty
    // with a warning naming the class and why.
    void setProgId(const QString& progId);
    bool isLoaded() const;

    QDateTime fixedTime() const;
    void setFixedTime(const QDateTime& at);
    bool zonesTime() const;
    void setZonesTime(bool zones);
    bool userMode() const;
    void setUserMode(bool userMode);
    QString shownText() const;
    // A clock of the application's own (a test's or a benchmark's); null for what fixedTime
    // and zonesTime say. It wins over both.
    void setTimeSource(std::shared_ptr<host::TimeSource> time);

    // The control's members by their own names, as ControlWidget's get(), put() and call().
    // As there, a put of the clock's ClockTime stands the item's clock still at the time
    // written: fixedTime becomes it, and a time source of the application's own is dropped.
    Q_INVOKABLE QVariant get(const QString& name);
    Q_INVOKABLE bool put(const QString& name, const QVariant& value);
    Q_INVOKABLE QVariant call(const QString& name, const QVariantList& args = {});
    // A click as from the keyboard: its menu opens at the item. Posted: it runs from the
    // event loop.
    Q_INVOKABLE void clickAtItem();

    // The status of the last get, put or call; Ok when it succeeded.
    host::Status lastStatus() const;
    // Whether work (a layout, a call, a click) waits for the event loop or for the control
    // to return from its DoEvents.
    bool isHolding() const;
    // What the control shows, for tests and tools.
    const display::DisplayList& displayList() const;
    rt::Dispatch* dispatch() const;
    double twipsPerPixel() const;

    void paint(QPainter* painter) override;

signals:
    void progIdChanged();
    void fixedTimeChanged();
    void zonesTimeChanged();
    void userModeChanged();
    void shownTextChanged();
    // The control raised event name; handlers run before its RaiseEvent returns.
    void eventRaised(const QString& name);
    // The control reported a change of its property name.
    void controlPropertyChanged(const QString& name);

protected:
    bool event(QEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class ControlItemPrivate;
    std::unique_ptr<ControlItemPrivate> d_;
};

}  // namespace quickhost
