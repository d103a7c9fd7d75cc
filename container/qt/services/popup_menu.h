#pragma once
// The popup menu of the Qt host: a list of captions that popup() shows as a real, modal
// QMenu at the mouse position, or where a PopupAnchor says; or, while a PopupRunner::Scope
// lives, as that runner shows it (a Qt Quick item's menu in its own window).

#include <QPoint>
#include <optional>
#include <vector>

#include "host/constituents.h"

namespace qthost {

class PopupMenu final : public host::Menu {
public:
    host::Status addItem(host::String caption) override;
    int itemCount() const override { return static_cast<int>(items_.size()); }
    host::Status itemCaption(int index, host::String& caption) const override;
    // Runs the runner in scope, or else a QMenu at QCursor::pos() (or at the anchor in
    // scope), until the user chooses or dismisses; a chosen item's handler runs to its end
    // before popup() returns, and its status is popup()'s. Unexpected when the menu is
    // already open, or when no runner is in scope and there is no QApplication.
    host::Status popup(const std::function<host::Status(host::Integer index)>& onChosen) override;

private:
    std::vector<host::String> items_;
    bool open_ = false;
};

// How a host whose controls are no widgets shows a popup menu. While a Scope lives, the
// first popup menu opened on this thread runs through its runner instead of a QMenu; a menu
// opened inside that one (by another host's control) is a QMenu again. The menu form is
// shared by the thread's controls, so the host says how to show it at the click, not when
// it makes the menu. Scopes nest; each restores the one before it.
class PopupRunner {
public:
    // Shows captions modally until the user chooses one (its index into captions in chosen)
    // or dismisses them (chosen stays empty); Unexpected when they cannot be shown.
    virtual host::Status choose(const std::vector<host::String>& captions, std::optional<int>& chosen) = 0;

    class Scope {
    public:
        explicit Scope(PopupRunner& runner);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // The runner in scope and unused, once; null otherwise.
        static PopupRunner* take();

    private:
        PopupRunner* previous_;
    };

protected:
    ~PopupRunner() = default;
};

// While it lives, the first popup menu opened on this thread opens at globalPos instead of
// at the mouse: a click made from the keyboard or by assistive technology opens its menu at
// the control it clicked. Anchors nest; each restores the one before it.
class PopupAnchor {
public:
    explicit PopupAnchor(QPoint globalPos);
    ~PopupAnchor();
    PopupAnchor(const PopupAnchor&) = delete;
    PopupAnchor& operator=(const PopupAnchor&) = delete;

    // Where the next popup opens, once: the anchor's place if one is in scope and unused,
    // otherwise none (the mouse).
    static std::optional<QPoint> take();

private:
    std::optional<QPoint> previous_;
};

}  // namespace qthost
