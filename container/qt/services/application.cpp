/*
 * Reads and sets the environment variables that decide which platform Qt uses.
 * useOffscreenPlatform() must run before the QApplication is created, because Qt reads
 * QT_QPA_PLATFORM then.
 */
#include "container/qt/services/application.h"

#include <cstdlib>
#include <cstring>

namespace qthost {

namespace {
bool isSet(const char* name)
{
    // A variable set to an empty string counts as unset.
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

bool haveDisplay()
{
    if (isSet("QT_QPA_PLATFORM")) {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        // Only the beginning is compared, so options after the platform's name do not matter.
        if (std::strncmp(platform, "offscreen", 9) == 0 || std::strncmp(platform, "minimal", 7) == 0)
            return false;
        if (std::strncmp(platform, "xcb", 3) == 0) return isSet("DISPLAY");
        if (std::strncmp(platform, "wayland", 7) == 0) return isSet("WAYLAND_DISPLAY");
        return true;
    }
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void useOffscreenPlatform()
{
    if (!isSet("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace qthost
