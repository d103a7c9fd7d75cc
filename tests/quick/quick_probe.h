#pragma once
// What the QML tests ask of C++: to answer the zone menu (a Qt Quick Controls Menu) from the
// keyboard while it is open,
// and to render the same control with the widget host to compare pixels with an item.

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

namespace quicktest {

class QuickProbe : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Probe)
    QML_SINGLETON
public:
    // When a popup menu opens (it runs its own loop, where QML's test code cannot run), presses
    // Down downs times and then Return in it, as a user does.
    Q_INVOKABLE void chooseInNextMenu(int downs);
    // When a popup menu opens, presses keys (Qt.Key_ values) in it, one after another.
    Q_INVOKABLE void pressInNextMenu(const QVariantList& keys);
    // When a popup menu opens, closes target if it is a window and deletes it if it is an
    // item, as an application may at any moment.
    Q_INVOKABLE void endInNextMenu(QObject* target);
    // When a popup menu opens, clicks item as from the keyboard and presses Escape; presses
    // Escape in the menu that opens next.
    Q_INVOKABLE void clickInNextMenu(QQuickItem* item);
    // How many popup menus the probe has answered so far.
    Q_INVOKABLE int menusAnswered() const { return answered_; }
    // What the last menu the probe answered showed, read as it opened: its entries' texts
    // (entries) and which are enabled, checkable and checked (lists of bools), and its
    // top-left corner in its window's scene (x, y).
    Q_INVOKABLE QVariantMap lastMenu() const { return lastMenu_; }
    // Whether a popup menu is open now.
    Q_INVOKABLE bool menuOpen() const;
    // How many pixels of item, as its window shows them, differ by more than tolerance in a
    // colour channel from a control widget of the same class at the same size, pixel ratio
    // and fixed time, with the same properties put (props: name -> value); -1 when the
    // sizes differ or nothing could be rendered.
    Q_INVOKABLE int pixelsUnlikeWidget(QQuickItem* item, const QVariantMap& props, int tolerance);
    // Deletes item afterMs milliseconds from now, from whatever loop runs then (a control's
    // DoEvents included), as an application may delete an item at any moment.
    Q_INVOKABLE void deleteSoon(QQuickItem* item, int afterMs);
    // How many items deleteSoon() and endInNextMenu() have deleted so far.
    Q_INVOKABLE int deletedItems() const { return deleted_; }
    // What assistive technology reads of item through its QAccessibleInterface: role (the
    // role's name, "Dial"), name and description, and how many attached Accessible objects
    // the item has (attached); only attached when it has no interface (Qt Quick gives one
    // to an item with an attached object).
    Q_INVOKABLE QVariantMap accessibleOf(QQuickItem* item) const;
    // Turns Qt's platform accessibility active or not, as a screen reader connecting to the
    // desktop's accessibility bus does (and its leaving); its observers hear of it.
    Q_INVOKABLE void setAccessibilityActive(bool active);
    // A generic item of progId made in C++, as an application outside QML makes one: a child
    // of parent, in its window; parent deletes it.
    Q_INVOKABLE QQuickItem* makeItem(QQuickItem* parent, const QString& progId);
    // The size in device pixels of what the window shows of item.
    Q_INVOKABLE QSize shownSize(QQuickItem* item) const;

private:
    using Answer = std::function<void(QQuickWindow& window)>;
    // Runs the answers on the popup menus that open next, one each, in the window that shows
    // it; they replace the answers still waiting.
    void onNextMenus(std::vector<Answer> answers);
    static Answer pressing(const QVariantList& keys);

    QTimer poll_;
    std::vector<Answer> answers_;
    int answered_ = 0;
    QVariantMap lastMenu_;
    int deleted_ = 0;
};

}  // namespace quicktest
