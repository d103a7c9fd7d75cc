/*
 * Returns the stored failure when there is one and writes runMode only on success.
 */
#include "container/site/form_ambient.h"

namespace siting {

host::Status FormAmbient::userMode(bool& runMode) const
{
    if (host::failed(userModeStatus_)) return userModeStatus_;
    runMode = runMode_;
    return host::Status::Ok;
}

}  // namespace siting
