/*
 * Chooses run or design mode once, from the parent the widget is built under, and answers casts to
 * its entry's name.
 */
#include "plugins/designer/designer_control_widget.h"

#include <QtDesigner/QDesignerFormWindowInterface>
#include <cstring>

namespace designerplugin {

DesignerControlWidget::DesignerControlWidget(QWidget* parent, QByteArray entryName)
    : ControlWidget(parent), entryName_(std::move(entryName))
{
    const bool inFormBeingEdited = parent && QDesignerFormWindowInterface::findFormWindow(parent);
    setAmbient(!inFormBeingEdited, host::Font::Attributes{});
}

void* DesignerControlWidget::qt_metacast(const char* className)
{
    // Other names, null included, go on to the base class.
    if (className && !entryName_.isEmpty() && std::strcmp(className, entryName_.constData()) == 0) return this;
    return ControlWidget::qt_metacast(className);
}

}  // namespace designerplugin
