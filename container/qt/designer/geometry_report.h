#pragma once
// Where the parts of a designer window are on the screen, as text, for tests that drive the
// designer from outside with a mouse and keys of their own (xdotool under Xvfb):
//
//   window designerWindow 10 20 1000 640
//   widget toolbox 12 80 180 400          every named widget, the part that shows
//   toolbox Delvaro.Clock 14 120 176 34   every class of the toolbox
//   item Clock1 300 200 204 193           every control of the form
//   menu Modifica 60 22 70 24             every menu of the menu bar, by its title in the
//                                         user's language (no "&", "_" for a space)
//
// Each rectangle is x y width height in screen pixels.

#include <QString>

namespace qthost {

class DesignerWindow;

QString geometryReport(const DesignerWindow& window);

// Writes the report to path at once (a reader sees the old or the new text, never half).
bool writeGeometryReport(const DesignerWindow& window, const QString& path, QString* error);

}  // namespace qthost
