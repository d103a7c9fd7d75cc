#include "tests/quick/quick_probe.h"

#include <QAccessible>
#include <QApplication>
#include <QMetaEnum>
#include <QDir>
#include <QMenu>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <cstdlib>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "container/qt/widgets/control_widget.h"
#include "container/quick/control_item.h"
#include "container/qt/widgets/default_loader.h"

namespace quicktest {
namespace {

QMenu* openMenu()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) return menu;
    return nullptr;
}

QImage shownImage(QQuickItem* item)
{
    QQuickWindow* window = item->window();
    if (!window) return {};
    const QImage whole = window->grabWindow();
    const qreal dpr = window->effectiveDevicePixelRatio();
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return whole.copy(QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect());
}

}  // namespace

void QuickProbe::chooseInNextMenu(int downs)
{
    poll_.disconnect();
    poll_.setInterval(10);
    connect(&poll_, &QTimer::timeout, this, [this, downs] {
        QMenu* menu = openMenu();
        if (!menu) return;
        poll_.stop();
        for (int i = 0; i < downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll_.start();
}

void QuickProbe::deleteSoon(QQuickItem* item, int afterMs)
{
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
    for (auto it = props.begin(); it != props.end(); ++it) widget.put(it.key(), it.value());
    widget.resize(qRound(item->width()), qRound(item->height()));
    widget.layOutNow();
    const qreal dpr = item->window()->effectiveDevicePixelRatio();
    QImage rendered(widget.size() * dpr, QImage::Format_RGB32);
    rendered.setDevicePixelRatio(dpr);
    widget.render(&rendered);
    if (rendered.size() != shown.size()) return -1;
    int unlike = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = rendered.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > tolerance)
                ++unlike;
        }
    if (unlike > 0) {
        // Both pictures, for whoever reads a failure.
        const QString stem = QDir::temp().filePath(QStringLiteral("quick-probe-%1").arg(QCoreApplication::applicationPid()));
        shown.save(stem + QStringLiteral("-item.png"));
        rendered.save(stem + QStringLiteral("-widget.png"));
        qWarning("%d pixels differ: %s-item.png, %s-widget.png", unlike, qPrintable(stem), qPrintable(stem));
    }
    return unlike;
}

}  // namespace quicktest
