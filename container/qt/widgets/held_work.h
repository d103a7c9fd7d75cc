#pragma once
// The work a control widget holds back while its control is inside its own DoEvents: a
// layout at the widget's size, and the application's method calls. Each runs later, from the
// event loop, once the control has returned; a repeat of the same work replaces the one held
// before and moves to the end, so that what runs is the newest size and the last call of
// each method, in the order they last came.

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace rt {
class Dispatch;
}

namespace qthost {

// Whether a call of method can wait: a method of the control's class without a result.
bool canHold(rt::Dispatch& dispatch, const QString& method);

struct HeldItem {
    enum class Kind { Layout, Call };
    Kind kind = Kind::Layout;
    // Layout: also when the widget's size did not change (properties were set since).
    bool forced = false;
    // Call: the method and its arguments.
    QString method;
    QVariantList args;
};

class HeldWork {
public:
    void holdLayout(bool forced);
    void holdCall(const QString& method, const QVariantList& args);
    bool empty() const { return items_.empty(); }
    std::optional<HeldItem> takeFirst();
    void clear() { items_.clear(); }

private:
    void hold(HeldItem item);
    // Few at a time, one of each kind and method; a vector takes no memory while empty, as
    // it is in nearly every control of a form (a deque takes a block of its own at once).
    std::vector<HeldItem> items_;
};

}  // namespace qthost
