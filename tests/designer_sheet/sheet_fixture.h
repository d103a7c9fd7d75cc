#pragma once
// A property sheet over a real form: clocks and compasses created through the build's
// registry, a sink that records every edit and puts it straight into the controls, and
// dialogs that answer what the test scripted.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "container/qt/designer/dialog_provider.h"
#include "container/qt/designer/property_editors.h"
#include "container/qt/designer/property_sheet.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "runtime/loader.h"

namespace sheettest {

// A clock the test moves by hand.
class SettableTime final : public host::TimeSource {
public:
    explicit SettableTime(QDateTime at) : at_(std::move(at)) {}
    void set(QDateTime at) { at_ = std::move(at); }
    host::Single secondsSinceMidnight() override;
    host::Date now() override;

private:
    QDateTime at_;
};

inline const QDateTime kMorning(QDate(2026, 12, 18), QTime(10, 8, 15));

struct ControlEdit {
    QList<QPointer<qthost::ControlWidget>> targets;
    QString name;
    QVariant value;
};

struct FormEdit {
    QString name;
    QVariant value;
};

// Puts each edit into every target at once; when one put fails, puts the old value back
// into the targets before it, so that nothing changed, and answers with the status's name.
class PuttingSink final : public qthost::PropertyEditSink {
public:
    explicit PuttingSink(qthost::FormWidget& form) : form_(form) {}

    bool editControls(const QList<qthost::ControlWidget*>& targets, const QString& name,
                      const QVariant& value, QString* error) override;
    // Caption, Width, Height, Font and BackColor go to the form; BackColor into its
    // "backColor" property.
    bool editForm(const QString& name, const QVariant& value, QString* error) override;

    std::vector<ControlEdit> edits;
    std::vector<FormEdit> formEdits;
    // Runs inside editControls before the puts (a designer that selects anew).
    std::function<void()> duringEdit;

private:
    qthost::FormWidget& form_;
};

// The user's choices in the sheet's dialogs; nothing set is a cancel.
class ScriptedDialogs final : public qthost::DialogProvider {
public:
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) override;
    std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) override;
    std::optional<QString> choosePictureFile(QWidget* parent) override;

    std::optional<QColor> color;
    std::function<std::optional<QFont>(const QFont& initial)> font;
    std::optional<QString> pictureFile;
    QColor initialColor;  // what the last colour dialog started from
    QFont initialFont;
    int opened = 0;
};

class SheetTest : public ::testing::Test {
protected:
    SheetTest();
    ~SheetTest() override;

    // A new control of progId on the form, named name; fails the test when it cannot be made.
    qthost::ControlWidget* add(const char* progId, const QString& name);

    // The widget of type W that the editor of property name wraps; null when the sheet does
    // not list the property or its editor holds no W.
    template <typename W>
    W* field(const QString& name)
    {
        qthost::PropertyEditor* editor = sheet.editor(name);
        return editor ? editor->findChild<W*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    // Triggers the action of the button's menu (or its submenus) whose text or object name
    // is what; fails the test when there is none.
    void pick(const QString& property, const QString& what);
    // Types text into the field of property name (replacing what it shows) and presses Return;
    // the field has the focus while the sheet's window is the active one.
    void type(const QString& property, const QString& text);

    std::shared_ptr<SettableTime> time = std::make_shared<SettableTime>(kMorning);
    rt::Loader loader{{CTL_TEST_REGISTRY}};
    qthost::FormWidget form;
    PuttingSink sink{form};
    qthost::PropertySheet sheet{sink};
    ScriptedDialogs* dialogs = nullptr;  // owned by the sheet
};

// Lets posted events run.
void settle();
// Runs the event loop until done() holds or timeoutMs pass; whether it holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

// The OLE_COLOR value a control's get gives (an int holding its bits).
std::uint32_t colorBits(const QVariant& value);

}  // namespace sheettest
