#pragma once
// A fresh designer window for every test, shown on the offscreen platform, its controls made
// through the registry the build writes and reading a clock the test sets. The user's
// answers (save or discard, file names, new names) are scripted; errors are collected.

#include <gtest/gtest.h>

#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "container/qt/designer/design_canvas.h"
#include "container/qt/designer/design_editor.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/designer_window.h"
#include "container/qt/designer/form_items.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/designer/toolbox.h"
#include "container/qt/widgets/control_widget.h"
#include "tests/qt/qt_fixture.h"

namespace designer_test {

// The registry files of the build.
std::vector<std::string> testRegistries();

// What a form document file holds, byte for byte.
QByteArray bytesOf(const QString& path);

// The saved properties of an entry as "key=value" texts, in their order.
QStringList propertiesOf(const doc::ControlEntry& entry);

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A second window on the same loader (for the clipboard between windows).
    std::unique_ptr<qthost::DesignerWindow> newWindow();

    qthost::DesignForm& form() const { return window->form(); }
    qthost::DesignEditor& editor() const { return window->editor(); }
    qthost::DesignCanvas& canvas() const { return window->canvas(); }
    QWidget& overlay() const { return canvas().overlay(); }

    // Drops the toolbox's class at a point of the form, as a drag from the toolbox ends.
    qthost::ControlWidget* drop(const QString& progId, QPoint formPoint);
    // Places a clock or a compass with its upper left corner at a point of the form, as the
    // editor places one at its default size; null, and the test failed, when it cannot.
    qthost::ControlWidget* placeClock(QPoint formPoint = {16, 16});
    qthost::ControlWidget* placeCompass(QPoint formPoint);
    // Mouse on the overlay at a point of the form.
    void click(QPoint formPoint, Qt::KeyboardModifiers modifiers = {});
    void drag(QPoint fromFormPoint, QPoint toFormPoint, Qt::KeyboardModifiers modifiers = {});
    void key(int key, Qt::KeyboardModifiers modifiers = {});
    // Triggers the window's action of that object name.
    void trigger(const char* action);

    qthost::ControlWidget* control(const QString& name) const;
    // The entry the form saves for an item.
    doc::ControlEntry entryOf(const QString& name) const;
    // The form's document as the bytes a save writes.
    std::string documentText() const;

    std::shared_ptr<qttest::SettableTime> time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
    std::unique_ptr<rt::Loader> loader;
    std::unique_ptr<qthost::DesignerWindow> window;
    QTemporaryDir dir;
    // The scripted user.
    QStringList errors;
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QString nextFile;
    QString nextName;

private:
    void script(qthost::DesignerWindow& target);
};

}  // namespace designer_test
