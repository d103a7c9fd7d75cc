#pragma once
// What the QML tests ask of C++: to answer the zone menu from the keyboard while it is open,
// and to render the same control with the widget host to compare pixels with an item.

#include <QObject>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace quicktest {

class QuickProbe : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Probe)
    QML_SINGLETON
public:
    // When a popup menu opens (it runs its own loop, where QML's test code cannot run), presses
    // Down downs times and then Return in it, as a user does.
    Q_INVOKABLE void chooseInNextMenu(int downs);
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
    // How many items deleteSoon() has deleted so far.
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
    QTimer poll_;
    int deleted_ = 0;
};

}  // namespace quicktest
