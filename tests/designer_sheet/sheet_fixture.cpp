/*
 * Provides what the sheet tests drive and observe: a time source they can set, dialogs that answer
 * from preset values, a sink that applies edits, and helpers that act as a user would. An action
 * made with pick() or type() goes through a real field of the sheet to PuttingSink, which records
 * the edit and then puts it into the controls or the form. Both helpers end with settle(), so a
 * test can check the result straight away.
 */
#include "tests/designer_sheet/sheet_fixture.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/time_services.h"

namespace sheettest {

host::Single SettableTime::secondsSinceMidnight()
{
    // Divided as a double and narrowed last: 14:30 is 52200000 ms, or 52200 s. Late in the day a
    // Single resolves steps of about 8 ms.
    return static_cast<host::Single>(at_.time().msecsSinceStartOfDay() / 1000.0);
}

host::Date SettableTime::now() { return qthost::toDate(at_); }

bool PuttingSink::editControls(const QList<qthost::ControlWidget*>& targets, const QString& name,
                               const QVariant& value, QString* error)
{
    ControlEdit edit{{}, name, value};
    for (qthost::ControlWidget* target : targets) edit.targets.append(target);
    edits.push_back(edit);
    if (duringEdit) duringEdit();
    // The old values are all read before the first put, so there is something to go back to if a
    // later target refuses.
    QList<QVariant> before;
    for (qthost::ControlWidget* target : targets) before.append(target->get(name));
    for (qsizetype i = 0; i < targets.size(); ++i) {
        host::Status status = targets[i]->put(name, value);
        if (host::succeeded(status)) continue;
        // Only the targets before i took the value: if the third refuses, the first two are put
        // back. An invalid old value means the property could not be read, so there is nothing to
        // restore.
        for (qsizetype j = 0; j < i; ++j)
            if (before[j].isValid()) targets[j]->put(name, before[j]);
        *error = QStringLiteral("%1 of %2: %3")
                     .arg(name, targets[i]->objectName(), QString::fromLatin1(host::statusName(status).data()));
        return false;
    }
    return true;
}

bool PuttingSink::editForm(const QString& name, const QVariant& value, QString* error)
{
    formEdits.push_back({name, value});
    if (name == QLatin1String("Caption")) {
        form_.setCaption(value.toString());
    } else if (name == QLatin1String("Width") || name == QLatin1String("Height")) {
        // Text that is no number converts to 0 and is refused here as well.
        if (value.toInt() <= 0) {
            *error = QStringLiteral("the form's %1 must be above 0 twips").arg(name);
            return false;
        }
        // Takes the whole size and replaces one side, so the other keeps its value.
        QSizeF size = form_.sizeInTwips();
        (name == QLatin1String("Width") ? size.rwidth() : size.rheight()) = value.toInt();
        form_.resizeInTwips(size);
    } else if (name == QLatin1String("Font")) {
        form_.setFormFont(value.value<host::FontRef>()->attributes());
    } else if (name == QLatin1String("BackColor")) {
        form_.setProperty("backColor", value);
    } else {
        *error = QStringLiteral("the form has no property %1").arg(name);
        return false;
    }
    return true;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor& initial, QWidget*)
{
    ++opened;
    initialColor = initial;
    return color;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont& initial, QWidget*)
{
    ++opened;
    initialFont = initial;
    // With no function set the dialog counts as cancelled.
    return font ? font(initial) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::choosePictureFile(QWidget*)
{
    ++opened;
    return pictureFile;
}

SheetTest::SheetTest()
{
    form.setTimeSource(time);
    form.setUserMode(false);
    form.resize(640, 480);
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The plain pointer is taken before ownership moves to the sheet. It stays valid only as long
    // as the sheet keeps this provider.
    dialogs = scripted.get();
    sheet.setDialogProvider(std::move(scripted));
    sheet.resize(320, 900);
}

SheetTest::~SheetTest() = default;

qthost::ControlWidget* SheetTest::add(const char* progId, const QString& name)
{
    QString error;
    qthost::ControlWidget* control =
        form.addControl(loader, QString::fromLatin1(progId), name, QPointF(120, 120), &error);
    // Not fatal, so a null pointer can be returned; callers have to check it before use.
    EXPECT_TRUE(control) << error.toStdString();
    return control;
}

namespace {

// Searches depth first and matches either the visible text or the object name, so a test can name
// a colour as the user reads it or an action such as colorDialog by its fixed name.
QAction* findAction(QMenu& menu, const QString& what)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == what || action->objectName() == what) return action;
        if (action->menu())
            if (QAction* inner = findAction(*action->menu(), what)) return inner;
    }
    return nullptr;
}

}  // namespace

void SheetTest::pick(const QString& property, const QString& what)
{
    auto* button = field<QToolButton>(property);
    // A fatal check leaves only this helper, not the test that called it; the test runs on with
    // the failure recorded.
    ASSERT_TRUE(button && button->menu()) << property.toStdString() << " has no menu button";
    QAction* action = findAction(*button->menu(), what);
    ASSERT_TRUE(action) << property.toStdString() << " offers no " << what.toStdString();
    action->trigger();
    settle();
}

void SheetTest::type(const QString& property, const QString& text)
{
    QWidget* target = field<QAbstractSpinBox>(property);
    // The cast of a null pointer gives null, so a property without a spin box passes through here
    // to the line edit below. Selecting everything makes the typed keys replace the old text.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) spin->selectAll();
    if (!target) {
        auto* line = field<QLineEdit>(property);
        ASSERT_TRUE(line) << property.toStdString() << " has no field to type in";
        line->selectAll();
        target = line;
    }
    // As a user does: into the field, type, Return; the field keeps the focus.
    target->setFocus();
    QTest::keyClicks(target, text);
    QTest::keyClick(target, Qt::Key_Return);
    settle();
}

void settle()
{
    // Several passes, because handling one event can post another that only a later pass delivers.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0. qWait() keeps the event loop running, which lets timers fire in the meantime.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(20);
    }
    return true;
}

// System colours have the top bit set and come out of toInt() negative; the cast restores the
// bits: -2147483640 becomes 0x80000008.
std::uint32_t colorBits(const QVariant& value) { return static_cast<std::uint32_t>(value.toInt()); }

}  // namespace sheettest
