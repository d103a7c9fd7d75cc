#pragma once
/// \file
/// ctlhost::FormWidget, a form of controls loaded from a form document.

#include "container/qt/widgets/form_widget.h"

namespace ctlhost {

/// \brief A form of several controls at their places, loaded from and saved to a form
/// document; the class of 1.0, `qthost::FormWidget`, under its public name.
using FormWidget = qthost::FormWidget;

}  // namespace ctlhost
