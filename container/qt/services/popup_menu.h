#pragma once
// The popup menu of the Qt host: a list of captions that popup() shows as a real, modal
// QMenu at the mouse position, or where a PopupAnchor says.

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
    // Runs a QMenu at QCursor::pos() (or at the anchor in scope) until the user chooses or
    // dismisses; a chosen item's handler runs to its end before popup() returns, and its
    // status is popup()'s. Unexpected when there is no QApplication or the menu is already
    // open.
    host::Status popup(const std::function<host::Status(host::Integer index)>& onChosen) override;

private:
    std::vector<host::String> items_;
    bool open_ = false;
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
