/*
 * Answers a control's popup menu from a timer and compares a control item with a widget of the
 * same control. A test queues its answers before it opens the menu; every 10 ms the timer looks
 * for an open menu, records what it shows and gives its window to the next answer, which sends
 * keys, clicks or ends an object. The comparison uses no menu: it cuts the item out of a grab of
 * its window, renders the widget into an image and counts the pixels that differ.
 */
#include "tests/quick/quick_probe.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QDir>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>
#include <cstdlib>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "container/qt/widgets/control_widget.h"
#include "container/quick/control_item.h"
#include "container/qt/widgets/default_loader.h"

namespace quicktest {
namespace {

// The control's popup menu open now, and the window that shows it.
QObject* openMenu(QQuickWindow** shownIn = nullptr)
{
    // A menu that exists but is closed is passed over. shownIn is written only when a menu is
    // found, so a caller must check the result before using the window.
    for (QWindow* top : QGuiApplication::topLevelWindows()) {
        auto* window = qobject_cast<QQuickWindow*>(top);
        if (!window) continue;
        for (QObject* menu : window->contentItem()->findChildren<QObject*>(QStringLiteral("controlPopupMenu"),
                                                                            Qt::FindDirectChildrenOnly))
            if (menu->property("opened").toBool()) {
                if (shownIn) *shownIn = window;
                return menu;
            }
    }
    return nullptr;
}

QVariantMap factsOf(QObject& menu)
{
    QVariantList entries, enabled, checkable, checked;
    const int count = menu.property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(&menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
        // An index without an item is left out of all four lists, so they stay parallel, but
        // positions then fall behind the menu's: with no item at index 1 of three, position 1
        // holds the menu's index 2.
        if (!entry) continue;
        entries << entry->property("text");
        enabled << entry->isEnabled();
        checkable << entry->property("checkable");
        checked << entry->property("checked");
    }
    return {{QStringLiteral("entries"), entries},     {QStringLiteral("enabled"), enabled},
            {QStringLiteral("checkable"), checkable}, {QStringLiteral("checked"), checked},
            {QStringLiteral("x"), menu.property("x")}, {QStringLiteral("y"), menu.property("y")}};
}

QImage shownImage(QQuickItem* item)
{
    QQuickWindow* window = item->window();
    if (!window) return {};
    const QImage whole = window->grabWindow();
    const qreal dpr = window->effectiveDevicePixelRatio();
    // The item's place is in logical pixels and the grab in device pixels: 100 x 100 at (10, 20)
    // becomes 200 x 200 at (20, 40) at ratio 2. Fractions round outwards: at ratio 1.25, x from 10
    // to 110 becomes 12.5 to 137.5 and is cut from 12 to 138, 126 pixels.
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return whole.copy(QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect());
}

}  // namespace

void QuickProbe::onNextMenus(std::vector<Answer> answers)
{
    // Without this, each call would add another handler to the timer and one tick would run
    // several.
    poll_.disconnect();
    answers_ = std::move(answers);
    std::reverse(answers_.begin(), answers_.end());
    poll_.setInterval(10);
    connect(&poll_, &QTimer::timeout, this, [this] {
        QQuickWindow* window = nullptr;
        QObject* menu = openMenu(&window);
        if (!menu || answers_.empty()) return;
        // Taken off the queue before it runs, so that a tick arriving while the answer lets events
        // run cannot start it again. An answer has to get its menu closed before the next tick, or
        // the next answer goes to the same menu.
        const Answer answer = std::move(answers_.back());
        answers_.pop_back();
        if (answers_.empty()) poll_.stop();
        ++answered_;
        lastMenu_ = factsOf(*menu);
        answer(*window);
    });
    poll_.start();
}

void QuickProbe::chooseInNextMenu(int downs)
{
    QVariantList keys(downs, int(Qt::Key_Down));
    keys << int(Qt::Key_Return);
    pressInNextMenu(keys);
}

// Key events sent to the window, which gives them to the open menu: Qt Test's key clicks take the
// application for a QApplication wherever Qt Widgets is linked, which this one need not be.
QuickProbe::Answer QuickProbe::pressing(const QVariantList& keys)
{
    return [keys](QQuickWindow& window) {
        // A key may close and destroy the window, so it is checked before each press and each
        // release.
        QPointer<QQuickWindow> target(&window);
        for (const QVariant& key : keys)
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                if (!target) return;
                QKeyEvent event(type, key.toInt(), Qt::NoModifier);
                QCoreApplication::sendEvent(target, &event);
            }
    };
}

void QuickProbe::pressInNextMenu(const QVariantList& keys) { onNextMenus({pressing(keys)}); }

void QuickProbe::clickInNextMenu(QQuickItem* item)
{
    const QVariantList escape{int(Qt::Key_Escape)};
    QPointer<quickhost::ControlItem> clicked(qobject_cast<quickhost::ControlItem*>(item));
    // The Escape is queued behind the click, which the item posts: the click comes while the
    // menu is open.
    onNextMenus({[this, clicked, escape](QQuickWindow& window) {
                     if (clicked) clicked->clickAtItem();
                     QPointer<QQuickWindow> shown(&window);
                     QMetaObject::invokeMethod(
                         this, [shown, escape] { if (shown) pressing(escape)(*shown); }, Qt::QueuedConnection);
                 },
                 pressing(escape)});
}

// Only a deletion counts in deletedItems(), not a closed window. With a target that is null or
// already gone, the menu counts as answered and stays as it is.
void QuickProbe::endInNextMenu(QObject* target)
{
    QPointer<QObject> ending(target);
    onNextMenus({[this, ending](QQuickWindow&) {
        if (auto* window = qobject_cast<QWindow*>(ending)) {
            window->close();
        } else if (ending) {
            delete ending.data();
            ++deleted_;
        }
    }});
}

void QuickProbe::deleteSoon(QQuickItem* item, int afterMs)
{
    // The item is the timer's context: if it is destroyed earlier, the call is dropped, with no
    // second delete and no count.
    QTimer::singleShot(afterMs, item, [this, item] {
        delete item;
        ++deleted_;
    });
}

QVariantMap QuickProbe::accessibleOf(QQuickItem* item) const
{
    qsizetype attached = 0;
    for (const QObject* child : item->children())
        attached += child->inherits("QQuickAccessibleAttached");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    if (!accessible) return {{QStringLiteral("attached"), attached}};
    const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(accessible->role());
    return {{QStringLiteral("role"), QString::fromLatin1(role)},
            {QStringLiteral("name"), accessible->text(QAccessible::Name)},
            {QStringLiteral("description"), accessible->text(QAccessible::Description)},
            {QStringLiteral("attached"), attached}};
}

void QuickProbe::setAccessibilityActive(bool active)
{
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform) qFatal("the platform has no accessibility");
    platform->setActive(active);
}

QQuickItem* QuickProbe::makeItem(QQuickItem* parent, const QString& progId)
{
    auto* item = new quickhost::ControlItem(parent);
    item->setParent(parent);
    item->setSize(QSizeF(100, 100));
    item->setProgId(progId);
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

bool QuickProbe::menuOpen() const { return openMenu() != nullptr; }

QSize QuickProbe::shownSize(QQuickItem* item) const { return shownImage(item).size(); }

int QuickProbe::pixelsUnlikeWidget(QQuickItem* item, const QVariantMap& props, int tolerance)
{
    auto* control = qobject_cast<quickhost::ControlItem*>(item);
    if (!control) return -1;
    const QImage shown = shownImage(item).convertToFormat(QImage::Format_RGB32);
    qthost::ControlWidget widget;
    if (!widget.create(qthost::defaultLoader(), control->progId())) return -1;
    if (control->fixedTime().isValid()) widget.setTimeSource(std::make_shared<qthost::FixedTime>(control->fixedTime()));
    else widget.setTimeReference(control->zonesTime() ? qthost::TimeReference::Zones : qthost::TimeReference::Local);
    // A QVariantMap iterates in key order, so the properties are put in that order, not as the
    // test wrote them.
    for (auto it = props.begin(); it != props.end(); ++it) widget.put(it.key(), it.value());
    widget.resize(qRound(item->width()), qRound(item->height()));
    widget.layOutNow();
    const qreal dpr = item->window()->effectiveDevicePixelRatio();
    QImage rendered(widget.size() * dpr, QImage::Format_RGB32);
    rendered.setDevicePixelRatio(dpr);
    widget.render(&rendered);
    // Rounding alone can cause this: the item of 126 pixels in the example in shownImage() meets a
    // widget image of 125.
    if (rendered.size() != shown.size()) return -1;
    int unlike = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = rendered.pixel(x, y);
            // One channel past the tolerance is enough, and a pixel counts once: at tolerance 2,
            // 120 against 122 passes, 120 against 123 counts.
            if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > tolerance)
                ++unlike;
        }
    if (unlike > 0) {
        // Both pictures, for whoever reads a failure.
        const QString stem = QDir::temp().filePath(QStringLiteral("quick-probe-%1").arg(QCoreApplication::applicationPid()));
        // The name varies only with the process id, so a later mismatch in the same run overwrites
        // both files.
        shown.save(stem + QStringLiteral("-item.png"));
        rendered.save(stem + QStringLiteral("-widget.png"));
        qWarning("%d pixels differ: %s-item.png, %s-widget.png", unlike, qPrintable(stem), qPrintable(stem));
    }
    return unlike;
}

}  // namespace quicktest
