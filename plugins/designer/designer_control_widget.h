#pragma once
// The control widget as the plugin makes it for Qt Designer and for QUiLoader. In all that a
// form records it is a qthost::ControlWidget (it has no meta-object of its own, so Designer
// writes that class, and uic code makes the same widget); two things differ:
//   - in a form that Designer is editing, its control sees design mode (ambient UserMode
//     false), as in ctlhost design; in Designer's preview and in applications, run mode;
//   - Designer checks that a widget-box entry makes a widget of the entry's class, and each
//     class's entry is named by its ProgID (control_entry.h): the widget says it inherits
//     the name of the entry that made it.

#include <QByteArray>

#include "container/qt/widgets/control_widget.h"

namespace designerplugin {

class DesignerControlWidget final : public qthost::ControlWidget {
public:
    // entryName: the widget-box entry that makes the widget, empty for the widget class's own.
    DesignerControlWidget(QWidget* parent, QByteArray entryName);

    void* qt_metacast(const char* className) override;

private:
    QByteArray entryName_;
};

}  // namespace designerplugin
