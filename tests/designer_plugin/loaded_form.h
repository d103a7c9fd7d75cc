#pragma once
// A form of this folder loaded through QUiLoader with only the build's plugin on its plugin
// path, as an application without code for the controls loads it.

#include <QWidget>
#include <memory>

namespace designertest {

// The form's widget; null, with a test failure, when the plugin or the form is not there.
std::unique_ptr<QWidget> loadFormWithPlugin(const char* name);

}  // namespace designertest
