#pragma once
// Choosing the Qt platform before the QApplication exists.

namespace qthost {

// Whether a window can be shown: a platform other than offscreen/minimal is asked for in
// QT_QPA_PLATFORM, or DISPLAY or WAYLAND_DISPLAY names a display.
bool haveDisplay();

// Asks Qt for its offscreen platform unless QT_QPA_PLATFORM already names one.
void useOffscreenPlatform();

}  // namespace qthost
