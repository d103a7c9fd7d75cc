#pragma once
// The popup menu of the Qt host: a list of captions that popup() shows as a real, modal
// QMenu at the mouse position.

#include <vector>

#include "host/constituents.h"

namespace qthost {

class PopupMenu final : public host::Menu {
public:
    host::Status addItem(host::String caption) override;
    int itemCount() const override { return static_cast<int>(items_.size()); }
    host::Status itemCaption(int index, host::String& caption) const override;
    // Runs a QMenu at QCursor::pos() until the user chooses or dismisses; a chosen item's
    // handler runs to its end before popup() returns, and its status is popup()'s. Unexpected
    // when there is no QApplication or the menu is already open.
    host::Status popup(const std::function<host::Status(host::Integer index)>& onChosen) override;

private:
    std::vector<host::String> items_;
    bool open_ = false;
};

}  // namespace qthost
