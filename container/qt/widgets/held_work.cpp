/*
 * Queues layouts and method calls that must wait, keeping one entry per kind and method. Both hold
 * functions end in hold(), which drops the older match before appending; takeFirst() hands entries
 * out oldest first.
 */
#include "container/qt/widgets/held_work.h"

#include <algorithm>
#include <utility>

#include "runtime/client.h"

namespace qthost {

bool canHold(rt::Dispatch& dispatch, const QString& method)
{
    const rt::ClassDescription* description = rt::descriptionOf(dispatch);
    const rt::Member* member = description ? description->findMember(host::StringView(method.toStdU16String())) : nullptr;
    // A caller needs a result at once, so only Void methods can wait; a class without a
    // description gives false.
    return member && member->kind == rt::MemberKind::Method && member->type == rt::TypeCode::Void;
}

void HeldWork::holdLayout(bool forced)
{
    // A forced layout held before stays forced when a plain one replaces it.
    const auto earlier = std::find_if(items_.begin(), items_.end(),
                                      [](const HeldItem& item) { return item.kind == HeldItem::Kind::Layout; });
    if (earlier != items_.end()) forced = forced || earlier->forced;
    hold({HeldItem::Kind::Layout, forced, {}, {}});
}

void HeldWork::holdCall(const QString& method, const QVariantList& args)
{
    hold({HeldItem::Kind::Call, false, method, args});
}

void HeldWork::hold(HeldItem item)
{
    // Layouts have an empty method and so match each other. Holding Refresh, a layout, then
    // refresh leaves the layout followed by refresh.
    std::erase_if(items_, [&](const HeldItem& held) {
        return held.kind == item.kind && held.method.compare(item.method, Qt::CaseInsensitive) == 0;
    });
    items_.push_back(std::move(item));
}

std::optional<HeldItem> HeldWork::takeFirst()
{
    if (items_.empty()) return std::nullopt;
    HeldItem first = std::move(items_.front());
    items_.erase(items_.begin());
    return first;
}

}  // namespace qthost
