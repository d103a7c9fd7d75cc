/*
 * Keeps a list of captions, shows it as a menu and reports the chosen index. popup() hands the
 * list to the PopupRunner in scope if there is one, and otherwise runs a QMenu at the anchored
 * position or the cursor. Runner and anchor are per thread and serve one popup: taking either
 * clears it. Their scope objects put the previous value back when destroyed, so they must be
 * destroyed in reverse order of creation.
 */
#include "container/qt/services/popup_menu.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <utility>

namespace qthost {

namespace {

thread_local std::optional<QPoint> anchoredAt;
thread_local PopupRunner* runnerInScope = nullptr;

}  // namespace

PopupRunner::Scope::Scope(PopupRunner& runner) : previous_(std::exchange(runnerInScope, &runner)) {}

// Restores the outer runner whether or not take() has already cleared this one.
PopupRunner::Scope::~Scope() { runnerInScope = previous_; }

PopupRunner* PopupRunner::Scope::take() { return std::exchange(runnerInScope, nullptr); }

PopupAnchor::PopupAnchor(QPoint globalPos) : previous_(anchoredAt) { anchoredAt = globalPos; }

PopupAnchor::~PopupAnchor() { anchoredAt = previous_; }

std::optional<QPoint> PopupAnchor::take() { return std::exchange(anchoredAt, std::nullopt); }

host::Status PopupMenu::addItem(host::String caption)
{
    items_.push_back(std::move(caption));
    return host::Status::Ok;
}

host::Status PopupMenu::itemCaption(int index, host::String& caption) const
{
    if (index < 0 || index >= itemCount()) return host::Status::InvalidArgument;
    caption = items_[static_cast<std::size_t>(index)];
    return host::Status::Ok;
}

host::Status PopupMenu::popup(const std::function<host::Status(host::Integer index)>& onChosen)
{
    // Showing a menu runs an event loop, from which popup() may be called again on this same
    // object; that call is refused.
    if (open_) return host::Status::Unexpected;
    if (PopupRunner* runner = PopupRunner::Scope::take()) {
        std::optional<int> chosen;
        open_ = true;
        const host::Status shown = runner->choose(items_, chosen);
        // Cleared before onChosen runs, so the handler may open this menu again.
        open_ = false;
        if (host::failed(shown) || !chosen) return shown;
        return onChosen(static_cast<host::Integer>(*chosen));
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return host::Status::Unexpected;
    // The QMenu lives only while it is shown, so this menu never holds a widget that could
    // outlive the application or the window that asked for it.
    QMenu menu;
    menu.setObjectName(QStringLiteral("controlPopupMenu"));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The index travels with the action, so two items with the same caption remain distinct.
        QAction* action = menu.addAction(QString::fromStdU16String(items_[i]));
        action->setData(static_cast<int>(i));
    }
    // A choice made by code (QAction::trigger) counts like a click: it closes the menu too.
    QPointer<QAction> chosen;
    // exec() may return null when the action was triggered by code, so the choice is remembered
    // here and used as the fallback below.
    QObject::connect(&menu, &QMenu::triggered, &menu, [&](QAction* action) {
        chosen = action;
        menu.close();
    });
    // The anchor is taken only on this path; a popup shown by a runner leaves it in place.
    const QPoint at = PopupAnchor::take().value_or(QCursor::pos());
    open_ = true;
    QAction* result = menu.exec(at);
    open_ = false;
    if (!result) result = chosen;
    // Dismissing the menu is not a failure: the status is Ok and onChosen is not called.
    if (!result) return host::Status::Ok;
    return onChosen(static_cast<host::Integer>(result->data().toInt()));
}

}  // namespace qthost
