#include "compass/caption.h"

#include <string>

#include "host/status.h"

namespace sorvent {

host::String angleCaption(host::Integer degrees)
{
    // The digits without sign; the needle only counts upwards from 0.
    const std::string digits = std::to_string(degrees < 0 ? -static_cast<int>(degrees) : degrees);
    const long padding = 3 - static_cast<long>(digits.size());
    if (padding < 0) throw host::Failure(host::Status::InvalidArgument);
    host::String caption(static_cast<std::size_t>(padding), u' ');
    for (char digit : digits) caption.push_back(static_cast<char16_t>(digit));
    caption.push_back(u'\u00B0');
    return caption;
}

}  // namespace sorvent
