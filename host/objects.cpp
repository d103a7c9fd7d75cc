#include "host/objects.h"

#include <algorithm>

namespace host {

int Font::addListener(Listener listener)
{
    listeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void Font::removeListener(int token)
{
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void Font::notify()
{
    // A listener may remove itself while we run, so walk a copy.
    auto listeners = listeners_;
    for (const auto& [token, listener] : listeners) listener();
}

}  // namespace host
