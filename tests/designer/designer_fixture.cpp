/*
 * Builds a working designer window for each test and gives the test bodies gestures and read-outs
 * to drive it with. SetUp makes the loader first and then a window on it, and every window made
 * here gets its prompts answered from the test's own fields. Points are given in form coordinates,
 * turned into overlay coordinates and sent as Qt events to the overlay, so the designer's own
 * input handling runs. The read-outs turn saved state into texts and bytes that a test can compare
 * before and after a step.
 */
#include "tests/designer/designer_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include "container/qt/designer/form_items.h"
#include "container/qt/services/qvariant_convert.h"

namespace designer_test {

std::vector<std::string> testRegistries() { return {CTL_TEST_REGISTRY}; }

// A file that cannot be opened gives the same empty array as an empty file, so a test should check
// the save itself before it compares bytes.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList propertiesOf(const doc::ControlEntry& entry)
{
    QStringList out;
    for (const doc::Property& property : entry.properties) {
        QVariant value = qthost::toQVariant(property.value);
        QString text = value.toString();
        // A font has no text of its own in a QVariant, so its name, size and bold flag stand in
        // for it; a change of italic alone would not show in the result.
        if (value.canConvert<host::FontRef>())
            if (host::FontRef font = value.value<host::FontRef>())
                text = QStringLiteral("%1 %2 %3").arg(QString::fromStdU16String(font->name())).arg(font->size()).arg(font->bold());
        out << QString::fromStdU16String(property.key) + QLatin1Char('=') + text;
    }
    return out;
}

void DesignerTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    loader = std::make_unique<rt::Loader>(testRegistries());
    window = newWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

// The window goes first because it was built on *loader. A second window held in a local of the
// test body is already gone by the time this runs.
void DesignerTest::TearDown()
{
    window.reset();
    loader.reset();
}

void DesignerTest::script(qthost::DesignerWindow& target)
{
    qthost::DesignerWindow::Prompts prompts;
    // The prompts capture the test and read its fields when they are called, so a test can change
    // answer, nextFile or nextName between two steps, and all its windows share them.
    prompts.saveChanges = [this](const QString& question) {
        questions << question;
        return answer;
    };
    prompts.error = [this](const QString& message) { errors << message; };
    prompts.fileName = [this](bool, const QString&) { return nextFile; };
    prompts.newName = [this](const QString&) { return nextName; };
    target.setPrompts(std::move(prompts));
}

std::unique_ptr<qthost::DesignerWindow> DesignerTest::newWindow()
{
    auto made = std::make_unique<qthost::DesignerWindow>(*loader, testRegistries());
    made->setTimeSource(time);
    // Scripted before the window is handed out, so that no prompt can open a real dialog and wait
    // for a user.
    script(*made);
    return made;
}

namespace {

// The rectangle carries only a position: a default QSize is invalid, which leaves the size to the
// editor. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value.
qthost::ControlWidget* placed(qthost::DesignEditor& editor, const char* progId, const char* stem, QPoint at)
{
    QString error;
    qthost::ControlWidget* made =
        editor.place(QString::fromLatin1(progId), QString::fromLatin1(stem), QRect(at, QSize()), &error);
    EXPECT_NE(made, nullptr) << progId << ": " << error.toStdString();
    return made;
}

}  // namespace

qthost::ControlWidget* DesignerTest::placeClock(QPoint formPoint)
{
    return placed(editor(), "Delvaro.Clock", "Clock", formPoint);
}

qthost::ControlWidget* DesignerTest::placeCompass(QPoint formPoint)
{
    return placed(editor(), "Sorvent.Bussola", "Bussola", formPoint);
}

qthost::ControlWidget* DesignerTest::drop(const QString& progId, QPoint formPoint)
{
    qthost::Toolbox& toolbox = window->toolbox();
    QListWidgetItem* item = toolbox.itemOf(progId);
    EXPECT_NE(item, nullptr) << progId.toStdString();
    if (!item) return nullptr;
    std::unique_ptr<QMimeData> data(toolbox.mimeData({item}));
    EXPECT_TRUE(data);
    if (!data) return nullptr;
    // The items from before the drop are kept so that the new one can be found by difference,
    // without guessing the name it was given.
    QList<QWidget*> before = form().items();
    QPointF at = canvas().toOverlay(formPoint);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&overlay(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&overlay(), &move);
    QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&overlay(), &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    for (QWidget* now : form().items())
        if (!before.contains(now)) return qobject_cast<qthost::ControlWidget*>(now);
    return nullptr;
}

void DesignerTest::click(QPoint formPoint, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(&overlay(), Qt::LeftButton, modifiers, canvas().toOverlay(formPoint));
}

void DesignerTest::drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(&overlay(), Qt::LeftButton, modifiers, canvas().toOverlay(from));
    // The pointer passes through the midpoint, so the overlay sees a movement under way and not
    // just one jump: from (4, 4) to (250, 30) it stops at (127, 17). The modifiers go only with
    // the press and the release.
    QTest::mouseMove(&overlay(), canvas().toOverlay((from + to) / 2));
    QTest::mouseMove(&overlay(), canvas().toOverlay(to));
    QTest::mouseRelease(&overlay(), Qt::LeftButton, modifiers, canvas().toOverlay(to));
}

void DesignerTest::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&overlay(), static_cast<Qt::Key>(key), modifiers);
}

void DesignerTest::trigger(const char* name)
{
    QAction* action = window->action(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    // Triggering a disabled QAction silently does nothing, so that case is reported here. A failed
    // ASSERT leaves only this function; the test body goes on.
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
}

qthost::ControlWidget* DesignerTest::control(const QString& name) const
{
    // Null both for an unknown name and for an item that is no ControlWidget, such as a
    // placeholder.
    return qobject_cast<qthost::ControlWidget*>(form().item(name));
}

doc::ControlEntry DesignerTest::entryOf(const QString& name) const
{
    doc::ControlEntry entry;
    QString error;
    EXPECT_TRUE(qthost::itemEntry(form().item(name), entry, &error)) << name.toStdString() << ": " << error.toStdString();
    return entry;
}

std::string DesignerTest::documentText() const
{
    doc::FormDocument document;
    QString error;
    EXPECT_TRUE(form().toDocument(document, &error)) << error.toStdString();
    std::string text, why;
    EXPECT_TRUE(doc::serialize(document, text, why)) << why;
    return text;
}

}  // namespace designer_test
