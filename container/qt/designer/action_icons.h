#pragma once
// The pictures of the designer's actions: the freedesktop icon theme's, through
// QIcon::fromTheme, or a drawing of our own where the theme has none (or there is no theme),
// drawn at every size it is asked for, so it stays sharp at any device pixel ratio.

#include <QIcon>
#include <QString>

namespace qthost {

// The icon of the action of that object name ("actionSave", "alignLeft" ...); a null icon
// for an action that has no picture.
QIcon actionIcon(const QString& actionName);
// Only the drawing of our own, for tests and for themes that should not be asked.
QIcon bundledActionIcon(const QString& actionName);

}  // namespace qthost
