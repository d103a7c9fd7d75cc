/*
 * Builds a form's widgets at run time, recording failed checks without stopping, so callers must
 * test for null.
 */
#include "tests/designer_plugin/loaded_form.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUiLoader>

namespace designertest {

std::unique_ptr<QWidget> loadFormWithPlugin(const char* name)
{
    QUiLoader loader;
    // Otherwise a plugin on the default paths could supply the class.
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(CTL_DESIGNER_PLUGIN_DIR));
    EXPECT_TRUE(loader.availableWidgets().contains(QStringLiteral("qthost::ControlWidget")));
    QFile file(QStringLiteral(CTL_TEST_FORMS "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    // Loaded without a parent, so the caller alone owns it.
    std::unique_ptr<QWidget> form(loader.load(&file));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

}  // namespace designertest
