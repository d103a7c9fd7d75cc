#include "container/quick/quick_menu.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>

namespace quickhost {

using host::Status;

namespace {

// One entry per caption; a triggered entry records its index and the menu closes itself.
// Modal, as a QMenu is: a press outside closes it and reaches nothing under it.
constexpr char kMenuSource[] = R"(
import QtQuick
import QtQuick.Controls
import QtQml.Models

Menu {
    id: menu
    objectName: "controlPopupMenu"
    modal: true
    dim: false
    property list<string> captions
    property int chosen: -1

    function openAt(x, y) { popup(x, y) }

    Instantiator {
        model: menu.captions
        delegate: MenuItem {
            required property int index
            required property string modelData
            text: modelData
            onTriggered: menu.chosen = index
        }
        onObjectAdded: (index, entry) => menu.insertItem(index, entry)
    }
}
)";

constexpr char kComponentName[] = "ctlhostPopupMenuComponent";

// The engine of the item, or of the nearest item above it that QML made (an item made in C++
// has none of its own).
QQmlEngine* engineOf(const QQuickItem& item)
{
    for (const QQuickItem* at = &item; at; at = at->parentItem())
        if (QQmlEngine* engine = qmlEngine(at)) return engine;
    return nullptr;
}

// Compiled once per engine, and owned by it.
QQmlComponent* menuComponent(QQmlEngine& engine)
{
    if (auto* made = engine.findChild<QQmlComponent*>(QLatin1String(kComponentName), Qt::FindDirectChildrenOnly))
        return made;
    auto* component = new QQmlComponent(&engine, &engine);
    component->setObjectName(QLatin1String(kComponentName));
    component->setData(kMenuSource, QUrl(QStringLiteral("qrc:/ctlhost/PopupMenu.qml")));
    return component;
}

}  // namespace

QuickMenu::QuickMenu(QQuickItem& item, QPointF at) : item_(&item), at_(at) {}

Status QuickMenu::choose(const std::vector<host::String>& captions, std::optional<int>& chosen)
{
    QQuickWindow* window = item_ ? item_->window() : nullptr;
    QQmlEngine* engine = item_ ? engineOf(*item_) : nullptr;
    if (!window) return Status::Unexpected;
    if (!engine) {
        qWarning("the popup menu cannot be made: no QML engine made the item or an item above it");
        return Status::Unexpected;
    }
    QQmlComponent* component = menuComponent(*engine);
    QStringList texts;
    for (const host::String& caption : captions) texts << QString::fromStdU16String(caption);

    // The menu belongs to the window's content: a window that goes takes it along.
    QQuickItem* content = window->contentItem();
    QPointer<QObject> menu = component->isReady() ? component->beginCreate(engine->rootContext()) : nullptr;
    if (!menu) {
        qWarning("%s", qPrintable(QStringLiteral("the popup menu cannot be made: %1").arg(component->errorString())));
        return Status::Unexpected;
    }
    QQmlEngine::setObjectOwnership(menu, QQmlEngine::CppOwnership);
    menu->setParent(content);
    component->setInitialProperties(menu, {{QStringLiteral("parent"), QVariant::fromValue(content)},
                                           {QStringLiteral("captions"), texts}});
    component->completeCreate();

    QEventLoop wait;
    bool ended = false;
    auto end = [&] {
        ended = true;
        wait.quit();
    };
    QPointer<QQuickWindow> shownIn(window);
    QObject::connect(menu, SIGNAL(closed()), &wait, SLOT(quit()));
    QObject::connect(menu, &QObject::destroyed, &wait, end);
    QObject::connect(item_, &QObject::destroyed, &wait, end);
    QObject::connect(window, &QObject::destroyed, &wait, end);
    QObject::connect(window, &QWindow::visibleChanged, &wait, [&](bool visible) {
        if (!visible) end();
    });

    const QPointF at = item_->mapToItem(content, at_);
    QMetaObject::invokeMethod(menu, "openAt", Q_ARG(QVariant, at.x()), Q_ARG(QVariant, at.y()));
    if (menu && menu->property("visible").toBool() && window->isVisible()) wait.exec();

    // Closed by the user: its choice, if any. Ended otherwise: no choice.
    if (menu && !ended && item_ && shownIn) {
        const int index = menu->property("chosen").toInt();
        if (index >= 0 && index < texts.size()) chosen = index;
    }
    delete menu.data();
    return Status::Ok;
}

}  // namespace quickhost
