// The property sheet as a whole: what it lists from type information, several controls
// edited together, values that follow the controls, the form's own properties, and
// selections that change or go away under it.

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "container/qt/designer/color_editor.h"
#include "container/qt/services/qvariant_convert.h"
#include "runtime/server.h"
#include "tests/designer_sheet/meter_control.h"
#include "tests/designer_sheet/sheet_fixture.h"

namespace {

using qthost::ListedProperty;
using sheettest::colorBits;
using sheettest::settle;

// Only direct children count. A Qt spin box holds a line edit of its own, and a deep search would
// find that inner widget as well.
template <typename W>
bool wraps(qthost::PropertyEditor* editor)
{
    return editor->findChild<W*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// What kind of field an editor shows, told from its widgets.
std::string kindOf(qthost::PropertyEditor* editor)
{
    // The colour editor is told by its class, before any widget is looked at: its field is a tool
    // button, as the picture's is, so the last test could not tell the two apart.
    if (qobject_cast<qthost::ColorEditor*>(editor)) return "colour";
    // QDateTimeEdit derives from QAbstractSpinBox, so this test has to come before the next one;
    // the other way round every date would be called a spin box.
    if (wraps<QDateTimeEdit>(editor)) return "date";
    if (wraps<QAbstractSpinBox>(editor)) return "spin box";
    if (wraps<QCheckBox>(editor)) return "check box";
    if (wraps<QLineEdit>(editor)) return "line";
    if (wraps<QPushButton>(editor)) return "font";
    if (wraps<QToolButton>(editor)) return "picture";
    return "unknown";
}

QStringList namesOf(const QList<ListedProperty>& properties)
{
    QStringList names;
    for (const ListedProperty& property : properties) names << property.name;
    return names;
}

class PropertySheet : public sheettest::SheetTest {};

TEST_F(PropertySheet, ListsTheClocksPropertiesWithTheirTypesInSlotOrderOrByName)
{
    qthost::ControlWidget* clock = add("Delvaro.Clock", QStringLiteral("Clock1"));
    ASSERT_TRUE(clock);
    // The table below is compared by index, so slot order is asked for outright instead of relying
    // on the order the sheet starts with.
    sheet.setSortedByName(false);
    sheet.showControls({clock});

    struct Row {
        const char* name;
        const char* type;
        const char* kind;
    };
    // The clock's interface in its slot order; its methods are not listed.
    const Row rows[] = {
        {"TimerStart", "Boolean", "check box"},     {"FusoOrario", "Integer", "spin box"},
        {"ZonaFusoOrario", "String", "line"},       {"ShowLetters", "Boolean", "check box"},
        {"HourColor", "OLE_COLOR", "colour"},       {"MinuteColor", "OLE_COLOR", "colour"},
        {"SecondColor", "OLE_COLOR", "colour"},     {"Hours", "Double", "line"},
        {"Minutes", "Double", "line"},              {"Seconds", "Double", "line"},
        {"MinuteTickColor", "OLE_COLOR", "colour"}, {"HourTickColor", "OLE_COLOR", "colour"},
        {"BorderColor", "OLE_COLOR", "colour"},     {"BackColor", "OLE_COLOR", "colour"},
        {"ClockTime", "Date", "date"},              {"Picture", "Picture", "picture"},
        {"DigitalBackColor", "OLE_COLOR", "colour"}, {"DigitalForeColor", "OLE_COLOR", "colour"},
        {"ZonaVisible", "Boolean", "check box"},    {"Font", "Font", "font"},
        {"BackStyle", "Integer", "spin box"},
    };
    const QList<ListedProperty> shown = sheet.shownProperties();
    // A fatal check, because the loop indexes the shown list by the rows of the table; a shorter
    // list would be read past its end.
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const ListedProperty& property = shown[static_cast<qsizetype>(i)];
        EXPECT_EQ(property.name.toStdString(), row.name);
        EXPECT_EQ(rt::typeName(property.type), row.type);
        EXPECT_TRUE(property.readable && property.writable);
        qthost::PropertyEditor* editor = sheet.editor(QString::fromLatin1(row.name));
        ASSERT_TRUE(editor);
        EXPECT_EQ(kindOf(editor), row.kind);
        EXPECT_TRUE(editor->isEnabled());
        // Only the start is compared: a property with help text has it after the name and type, as
        // the check on Picture below shows.
        EXPECT_TRUE(editor->toolTip().startsWith(QStringLiteral("%1: %2").arg(row.name, row.type)))
            << editor->toolTip().toStdString();
    }
    // The help text of the type information is the tooltip of the name and of the field.
    const QString help = QStringLiteral("Restituisce o imposta un elemento grafico da visualizzare in un controllo.");
    EXPECT_TRUE(sheet.editor(QStringLiteral("Picture"))->toolTip().endsWith(help));
    auto* name = sheet.findChild<QLabel*>(QStringLiteral("name_Picture"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->toolTip(), sheet.editor(QStringLiteral("Picture"))->toolTip());
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Clock1 (Delvaro.Clock)"));

    // The toggle sorts the same properties by name.
    auto* toggle = sheet.findChild<QToolButton*>(QStringLiteral("sortByName"));
    ASSERT_TRUE(toggle);
    toggle->click();
    EXPECT_TRUE(sheet.sortedByName());
    // The expected order is the list already checked against the table, sorted here without regard
    // to case. So the toggle may reorder the properties but neither add nor lose one. The literal
    // check on BackColor then pins the direction: ascending, with BackColor ahead of BackStyle and
    // BorderColor.
    QStringList sorted = namesOf(shown);
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(namesOf(sheet.shownProperties()), sorted);
    EXPECT_EQ(sheet.shownProperties().front().name, QStringLiteral("BackColor"));
}

TEST_F(PropertySheet, ListsTheCompassesWriteOnlyPropertiesAndShowsWhatWasWritten)
{
    qthost::ControlWidget* compass = add("Sorvent.Bussola", QStringLiteral("Bussola1"));
    ASSERT_TRUE(compass);
    sheet.showControls({compass});
    const QList<ListedProperty> shown = sheet.shownProperties();
    ASSERT_EQ(namesOf(shown), (QStringList{QStringLiteral("Delay"), QStringLiteral("ImpostaAnglo")}));

    struct Row {
        const char* name;
        const char* type;
        // Held in 64 bits because the test also writes the maximum plus one: 2147483647 + 1 =
        // 2147483648 does not fit a 32-bit integer.
        qint64 maximum;  // the type's own
    };
    const Row rows[] = {{"ImpostaAnglo", "Integer", 32767}, {"Delay", "Long", 2147483647}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        // The rows stand in another order than the sheet's list, so each one is looked up by name,
        // not by position.
        auto found = std::find_if(shown.begin(), shown.end(), [&](const ListedProperty& p) { return p.name == name; });
        ASSERT_NE(found, shown.end());
        EXPECT_EQ(rt::typeName(found->type), row.type);
        EXPECT_FALSE(found->readable);
        EXPECT_TRUE(found->writable);
        EXPECT_TRUE(sheet.editor(name)->toolTip().contains(QStringLiteral("write only")));
        auto* box = field<QAbstractSpinBox>(name);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->text(), QString());  // nothing to read

        // The highest value of the type goes in and stays shown; the arrow goes no higher.
        const QString top = QString::number(row.maximum);
        type(name, top);
        // Fatal, since back() on an empty list is undefined. The second row adds to the edits of
        // the first, so the test looks at the last edit and at differences in the count, not at
        // totals.
        ASSERT_FALSE(sink.edits.empty());
        EXPECT_EQ(sink.edits.back().name, name);
        EXPECT_EQ(sink.edits.back().value.toLongLong(), row.maximum);
        EXPECT_EQ(box->text(), top);
        const std::size_t edits = sink.edits.size();
        // Key_Up at 32767 would step to 32768 if the box took its limit from anything wider than
        // the type. An unchanged edit count shows that no value, not even the same one, was sent
        // again.
        QTest::keyClick(box, Qt::Key_Up);
        settle();
        EXPECT_EQ(sink.edits.size(), edits);
        EXPECT_EQ(box->text(), top);

        // One above goes to the control, which refuses it; the field shows what was written.
        type(name, QString::number(row.maximum + 1));
        // The sink records an edit before it puts the value, so a refused edit is counted too.
        // That shows the value got past the field and was turned down by the control, not by the
        // editor.
        ASSERT_EQ(sink.edits.size(), edits + 1);
        EXPECT_EQ(sink.edits.back().value.toLongLong(), row.maximum + 1);
        EXPECT_TRUE(sheet.errorText(name).contains(QStringLiteral("Overflow"))) << sheet.errorText(name).toStdString();
        EXPECT_EQ(box->text(), top);
    }
}

TEST_F(PropertySheet, AReadOnlyPropertyShowsItsValueInADisabledField)
{
    // Declared after the fixture's form and sheet, so it is destroyed before them at the end of
    // the test. Its destructor takes it off the form's list of children, and the form does not
    // delete it a second time.
    qthost::ControlWidget meter(&form);
    void* raw = nullptr;
    // The instance is made straight from the module description, with no loader or progId lookup.
    // Asking for rt::Control::iid is what makes the later cast of the void pointer to rt::Control
    // valid.
    ASSERT_EQ(rt::createInstance(sheettest::kMeterModule, sheettest::kMeterClass, rt::Control::iid, &raw),
              host::Status::Ok);
    QString error;
    ASSERT_TRUE(meter.attach(rt::Ref<rt::Control>::adopt(static_cast<rt::Control*>(raw)), nullptr, &error))
        << error.toStdString();
    sheet.showControls({&meter});

    auto* reading = field<QAbstractSpinBox>(QStringLiteral("Reading"));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->text(), QStringLiteral("42"));
    EXPECT_FALSE(sheet.editor(QStringLiteral("Reading"))->isEnabled());
    // The first line is put together from name, type and access; the second is the help text given
    // in kMeterMembers.
    EXPECT_EQ(sheet.editor(QStringLiteral("Reading"))->toolTip(),
              QStringLiteral("Reading: Long, read only\nWhat the meter reads."));

    // A Single shows the digits it holds, not those of the double it travels as.
    auto* ratio = field<QLineEdit>(QStringLiteral("Ratio"));
    ASSERT_TRUE(ratio);
    EXPECT_EQ(ratio->text(), QStringLiteral("0.1"));
    type(QStringLiteral("Ratio"), QStringLiteral("2.5"));
    // 2.5 is exact in binary, so it goes from text to Single to double without change and can be
    // compared for equality; 0.1 could not.
    EXPECT_EQ(meter.get(QStringLiteral("Ratio")).toDouble(), 2.5);
    EXPECT_EQ(ratio->text(), QStringLiteral("2.5"));
}

TEST_F(PropertySheet, SeveralClocksEditTogetherAndShowABlankWhereTheyDiffer)
{
    qthost::ControlWidget* first = add("Delvaro.Clock", QStringLiteral("Clock1"));
    qthost::ControlWidget* second = add("Delvaro.Clock", QStringLiteral("Clock2"));
    ASSERT_TRUE(first && second);
    // The two clocks are made to differ before the sheet sees them, in HourColor and ZonaVisible
    // only. ShowLetters is left at its starting value in both and serves as the property they
    // agree on.
    ASSERT_EQ(second->put(QStringLiteral("HourColor"), 0x00FF00), host::Status::Ok);
    ASSERT_EQ(second->put(QStringLiteral("ZonaVisible"), true), host::Status::Ok);
    sheet.show();
    sheet.showControls({first, second});
    settle();
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("2 controls (Delvaro.Clock)"));
    // As many as the table for a single clock has rows: two controls of one class share all their
    // properties, and each is listed once.
    EXPECT_EQ(sheet.shownProperties().size(), 21);

    auto* hourColor = field<QToolButton>(QStringLiteral("HourColor"));
    auto* zonaVisible = field<QCheckBox>(QStringLiteral("ZonaVisible"));
    auto* showLetters = field<QCheckBox>(QStringLiteral("ShowLetters"));
    ASSERT_TRUE(hourColor && zonaVisible && showLetters);
    EXPECT_EQ(hourColor->text(), QString());                   // they differ
    EXPECT_EQ(zonaVisible->checkState(), Qt::PartiallyChecked);  // they differ
    EXPECT_EQ(showLetters->checkState(), Qt::Checked);           // both show letters

    // One edit reaches both, and the field shows their common value from then on.
    pick(QStringLiteral("HourColor"), QStringLiteral("Window text"));
    ASSERT_EQ(sink.edits.size(), 1u);
    // One edit that names both targets, not one edit per control. The sink needs them together to
    // take the value back from all of them when one refuses.
    EXPECT_EQ(sink.edits.back().targets.size(), 2);
    for (qthost::ControlWidget* clock : {first, second})
        EXPECT_EQ(colorBits(clock->get(QStringLiteral("HourColor"))), 0x80000008u);
    EXPECT_EQ(hourColor->text(), QStringLiteral("Window text"));

    // The first clock holds false and the second true. A click on the undecided box means on, so
    // the first changes and the second is written with the value it already has.
    QTest::mouseClick(zonaVisible, Qt::LeftButton);
    settle();
    ASSERT_EQ(sink.edits.size(), 2u);
    EXPECT_EQ(sink.edits.back().value, QVariant(true));
    for (qthost::ControlWidget* clock : {first, second}) EXPECT_TRUE(clock->get(QStringLiteral("ZonaVisible")).toBool());
    EXPECT_EQ(zonaVisible->checkState(), Qt::Checked);
}

TEST_F(PropertySheet, ControlsOfDifferentClassesShareOnlyWhatBothHave)
{
    qthost::ControlWidget* clock = add("Delvaro.Clock", QStringLiteral("Clock1"));
    qthost::ControlWidget* compass = add("Sorvent.Bussola", QStringLiteral("Bussola1"));
    ASSERT_TRUE(clock && compass);
    sheet.showControls({clock, compass});
    // The shared list is an intersection. The compass has only Delay and ImpostaAnglo and the
    // clock has neither, so nothing is left; the title also drops the progId, since no single one
    // fits both.
    EXPECT_TRUE(sheet.shownProperties().isEmpty());
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("2 controls"));
}

TEST_F(PropertySheet, AChangeTheControlReportsShowsWithoutWaitingForTheTimer)
{
    qthost::ControlWidget* clock = add("Delvaro.Clock", QStringLiteral("Clock1"));
    ASSERT_TRUE(clock);
    sheet.showControls({clock});  // not visible: no timer runs
    // The put goes to the control directly and not through the sheet, so the sheet can learn of it
    // only from the control's own report.
    ASSERT_EQ(clock->put(QStringLiteral("HourColor"), 0x0000FF), host::Status::Ok);  // reports HourColor
    settle();
    // The control's value keeps red in its lowest byte, while the text is written red first:
    // 0x0000FF is pure red and shows as #FF0000.
    EXPECT_EQ(field<QToolButton>(QStringLiteral("HourColor"))->text(), QStringLiteral("#FF0000"));
    // Showing a new value must not pass for an edit by the user; otherwise each update would be
    // written back to the control.
    EXPECT_TRUE(sink.edits.empty());
}

TEST_F(PropertySheet, FollowsAValueTheClockChangesWithoutReportingIt)
{
    qthost::ControlWidget* clock = add("Delvaro.Clock", QStringLiteral("Clock1"));
    ASSERT_TRUE(clock);
    // Shown on purpose: the timer that notices unreported changes runs only while the sheet is
    // visible.
    sheet.show();
    sheet.showControls({clock});
    auto* hours = field<QLineEdit>(QStringLiteral("Hours"));
    ASSERT_TRUE(hours);
    const QString before = hours->text();

    // GetTime moves the hands to the clock's time and reports nothing, as a tick does.
    time->set(sheettest::kMorning.addSecs(2 * 3600 + 17));
    // Starts as a failure, so the check below passes only if the call really sets the status.
    host::Status status = host::Status::Fail;
    clock->call(QStringLiteral("GetTime"), {}, &status);
    ASSERT_EQ(status, host::Status::Ok);
    // Built the way the field is expected to write a Double: in the default locale, with up to 15
    // significant digits.
    const QString after = QLocale().toString(clock->get(QStringLiteral("Hours")).toDouble(), 'g', 15);
    // Without a real change the wait below would succeed at once and prove nothing about the
    // timer.
    ASSERT_NE(after, before);
    // Polls until the text matches; the 3000 ms are an upper limit, not a fixed delay.
    EXPECT_TRUE(sheettest::waitUntil([&] { return hours->text() == after; }, 3000)) << hours->text().toStdString();
}

TEST_F(PropertySheet, LeavesAFieldTheUserIsTypingInAlone)
{
    qthost::ControlWidget* clock = add("Delvaro.Clock", QStringLiteral("Clock1"));
    ASSERT_TRUE(clock);
    sheet.show();
    sheet.activateWindow();
    // Keyboard focus is given only within the active window, and it is the focus that marks a
    // field as being typed in. Without this wait setFocus() might not take effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    sheet.showControls({clock});
    auto* zone = field<QLineEdit>(QStringLiteral("ZonaFusoOrario"));
    ASSERT_TRUE(zone);
    zone->setFocus();
    zone->selectAll();
    // Typed without Return, unlike the fixture's type(), so the text is still unfinished when the
    // refresh comes. A refresh that wrote the control's value here would wipe out what the user
    // has entered.
    QTest::keyClicks(zone, QStringLiteral("[GMT +02]"));
    sheet.refresh();
    EXPECT_EQ(zone->text(), QStringLiteral("[GMT +02]"));
    EXPECT_TRUE(sink.edits.empty());
}

TEST_F(PropertySheet, ShowsTheFormsOwnPropertiesWhenNothingIsSelected)
{
    form.setCaption(QStringLiteral("Orari"));
    // Sets a known font before the sheet shows the form, so that both the button text and the
    // later edit can be compared with exact values.
    form.setFormFont({u"Arial", 10, false});
    sheet.showForm(&form);
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Form1 (form)"));
    EXPECT_EQ(namesOf(sheet.shownProperties()),
              (QStringList{QStringLiteral("BackColor"), QStringLiteral("Caption"), QStringLiteral("Font"),
                           QStringLiteral("Height"), QStringLiteral("Width")}));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("Caption"))->text(), QStringLiteral("Orari"));
    // The form gives its size in twips as floating point, while the field shows whole numbers,
    // hence the rounding. The text is kept and used again at the end, to show that a refused width
    // leaves the field alone.
    const QString width = QString::number(qRound(form.sizeInTwips().width()));
    EXPECT_EQ(field<QAbstractSpinBox>(QStringLiteral("Width"))->text(), width);
    EXPECT_EQ(field<QPushButton>(QStringLiteral("Font"))->text(), QStringLiteral("Arial, 10 pt"));

    // A form starts with the system's button face as its back colour.
    EXPECT_TRUE(sheet.editor(QStringLiteral("BackColor"))->isEnabled());
    EXPECT_EQ(field<QToolButton>(QStringLiteral("BackColor"))->text(), QStringLiteral("Button face"));

    type(QStringLiteral("Caption"), QStringLiteral("Mondo"));
    pick(QStringLiteral("BackColor"), QStringLiteral("Window background"));
    // Changes the size alone and hands back the rest of the font it was given. The edit checked
    // below must therefore still name Arial.
    dialogs->font = [](QFont font) -> std::optional<QFont> {
        font.setPointSizeF(14);
        return font;
    };
    field<QPushButton>(QStringLiteral("Font"))->click();
    settle();
    type(QStringLiteral("Height"), QStringLiteral("2880"));
    // Caption, BackColor, Font and Height were edited in that order, one edit each; the checks
    // that follow index the list by that order.
    ASSERT_EQ(sink.formEdits.size(), 4u);
    EXPECT_EQ(sink.formEdits[0].name, QStringLiteral("Caption"));
    EXPECT_EQ(sink.formEdits[0].value, QVariant(QStringLiteral("Mondo")));
    EXPECT_EQ(sink.formEdits[1].value.value<host::Color>(), host::Color{0x80000005});
    EXPECT_EQ(sink.formEdits[2].value.value<host::FontRef>()->attributes(), (host::Font::Attributes{u"Arial", 14, false}));
    EXPECT_EQ(sink.formEdits[3].value, QVariant(2880));
    EXPECT_EQ(form.caption(), QStringLiteral("Mondo"));
    EXPECT_EQ(form.formFont().size, 14.0f);
    EXPECT_EQ(field<QToolButton>(QStringLiteral("BackColor"))->text(), QStringLiteral("Window background"));
    // Compared with what the form reports now, not with 2880, so any rounding the form does in its
    // own conversion is allowed for.
    EXPECT_EQ(field<QAbstractSpinBox>(QStringLiteral("Height"))->text(), QString::number(qRound(form.sizeInTwips().height())));

    // A value the form refuses: its message beside the field, the field as it was.
    type(QStringLiteral("Width"), QStringLiteral("0"));
    EXPECT_EQ(sheet.errorText(QStringLiteral("Width")), QStringLiteral("the form's Width must be above 0 twips"));
    EXPECT_EQ(field<QAbstractSpinBox>(QStringLiteral("Width"))->text(), width);
}

TEST_F(PropertySheet, ASelectedControlThatGoesAwayEmptiesTheSheet)
{
    qthost::ControlWidget* clock = add("Delvaro.Clock", QStringLiteral("Clock1"));
    ASSERT_TRUE(clock);
    sheet.showControls({clock});
    ASSERT_FALSE(sheet.shownProperties().isEmpty());
    // Deleted behind the sheet's back, with no call to change the selection. The refresh that
    // follows must notice that the control is gone and not follow a dangling pointer.
    delete clock;
    sheet.refresh();
    EXPECT_TRUE(sheet.shownProperties().isEmpty());
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("No selection"));
}

TEST_F(PropertySheet, ASinkThatSelectsAnewDuringAnEditLeavesTheSheetSound)
{
    qthost::ControlWidget* first = add("Delvaro.Clock", QStringLiteral("Clock1"));
    qthost::ControlWidget* second = add("Delvaro.Clock", QStringLiteral("Clock2"));
    ASSERT_TRUE(first && second);
    sheet.show();
    sheet.showControls({first});
    settle();
    // The hook runs inside editControls(), after the edit is recorded and before the value is put.
    // The selection thus changes while the sheet is still waiting for the answer to its own edit,
    // and the code that resumes must not use fields that belonged to the old selection.
    sink.duringEdit = [&] { sheet.showControls({second}); };
    QTest::mouseClick(field<QCheckBox>(QStringLiteral("ShowLetters")), Qt::LeftButton);
    settle();
    ASSERT_EQ(sink.edits.size(), 1u);
    // The targets were fixed when the edit began, so the value still goes to the first clock
    // although the second is shown by then.
    EXPECT_FALSE(first->get(QStringLiteral("ShowLetters")).toBool());
    EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(), QStringLiteral("Clock2 (Delvaro.Clock)"));
    EXPECT_EQ(field<QCheckBox>(QStringLiteral("ShowLetters"))->checkState(), Qt::Checked);  // the second's
}

}  // namespace
