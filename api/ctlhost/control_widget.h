#pragma once
/// \file
/// ctlhost::ControlWidget, the widget that holds a control of any class.

#include "container/qt/widgets/control_widget.h"

namespace ctlhost {

/// \brief The widget that holds one control of any registered class, by its ProgID, with its
/// members reached by name (get(), put(), call(), callByRef()) and one signal for all its
/// events (eventRaised()).
///
/// The typed classes (ctlhost::Clock, ctlhost::Compass, and those ctlhost_wrap_control()
/// generates) derive from it. It is the class of 1.0, `qthost::ControlWidget`, under its
/// public name; forms saved with that class name keep loading.
using ControlWidget = qthost::ControlWidget;

}  // namespace ctlhost
