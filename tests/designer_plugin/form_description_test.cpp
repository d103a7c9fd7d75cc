// A control widget made from a form description, as uic code makes it: the progId property
// creates the control through the default registry search path, and the widget's dynamic
// properties named like the control's properties are put into it.

#include <gtest/gtest.h>

#include <QColor>
#include <QWidget>
#include <memory>

#include "container/qt/services/constituents.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/default_loader.h"
#include "tests/designer_plugin/warning_log.h"
#include "ui_missing_class.h"
#include "ui_two_controls.h"
#include "ui_typed_controls.h"

namespace {

using designertest::WarningLog;
using qthost::ControlWidget;

QString joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

// --- uic code ----------------------------------------------------------------------------

TEST(UicCode, MakesBothControlsWithTheFormsProperties)
{
    WarningLog warnings;
    QWidget form;
    Ui::TwoControls ui;
    ui.setupUi(&form);

    ASSERT_TRUE(ui.clock->isLoaded());
    EXPECT_EQ(ui.clock->className(), QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(ui.clock->size(), QSize(204, 193));  // the form's size, not the design size
    EXPECT_EQ(ui.clock->get(QStringLiteral("BackColor")), QVariant(0x0000FFFF));  // yellow as 0x00BBGGRR
    EXPECT_EQ(ui.clock->get(QStringLiteral("FusoOrario")), QVariant(9));
    EXPECT_EQ(ui.clock->get(QStringLiteral("ZonaFusoOrario")), QVariant(QStringLiteral("[GMT +09] Tokyo")));
    const auto font = ui.clock->get(QStringLiteral("Font")).value<host::FontRef>();
    ASSERT_TRUE(font);
    // The clock sizes its read-out to the dial itself; the face and style are the form's.
    EXPECT_EQ(font->name(), u"Courier New");
    EXPECT_TRUE(font->italic());

    // The compass took its heading: its next needle drawing turns to it (without pauses,
    // Delay 0) and shows it.
    ASSERT_TRUE(ui.compass->isLoaded());
    host::Status status = host::Status::Unexpected;
    ui.compass->call(QStringLiteral("StartStop"), {}, &status);
    EXPECT_EQ(status, host::Status::Ok);
    const qthost::QtLabel* angle = ui.compass->label(QStringLiteral("Label1"));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(QString::fromStdU16String(angle->caption()), QStringLiteral("135\u00B0"));
    EXPECT_TRUE(warnings.messages().isEmpty()) << joined(warnings.messages()).toStdString();
}

TEST(UicCode, AClassThatIsNotRegisteredLeavesItsWidgetEmptyWithAWarning)
{
    WarningLog warnings;
    QWidget form;
    Ui::MissingClass ui;
    ui.setupUi(&form);

    EXPECT_FALSE(ui.ghost->isLoaded());
    EXPECT_EQ(ui.ghost->progId(), QStringLiteral("Nessuno.Orologio"));
    EXPECT_EQ(ui.ghost->property("BackColor").value<QColor>(), QColor(255, 0, 0));
    ASSERT_EQ(warnings.messages().size(), 1) << joined(warnings.messages()).toStdString();
    EXPECT_EQ(warnings.messages().front().section(QLatin1Char(':'), 0, 0),
              QStringLiteral("control widget 'ghost' in 'MissingClass'"));
    EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("no class 'Nessuno.Orologio'")))
        << warnings.messages().front().toStdString();
}

// --- progId ------------------------------------------------------------------------------

TEST(ProgId, AWidgetNobodySizedGetsTheDesignSize)
{
    ControlWidget clock;
    clock.setProgId(QStringLiteral("Delvaro.Clock"));
    ASSERT_TRUE(clock.isLoaded());
    EXPECT_NEAR(clock.sizeInTwips().width(), 3060, clock.twipsPerPixel());
    EXPECT_NEAR(clock.sizeInTwips().height(), 2895, clock.twipsPerPixel());
}

TEST(ProgId, AGivenSizeIsKeptAndTheControlLaidOutInIt)
{
    ControlWidget clock;
    clock.resize(150, 120);
    clock.setProgId(QStringLiteral("Delvaro.Clock"));
    ASSERT_TRUE(clock.isLoaded());
    EXPECT_EQ(clock.size(), QSize(150, 120));
    EXPECT_FALSE(clock.displayList().empty());
}

TEST(ProgId, TheSameClassAgainChangesNothingAndAnotherReplacesIt)
{
    ControlWidget widget;
    widget.setProgId(QStringLiteral("Delvaro.Clock"));
    rt::Control* first = widget.control();
    ASSERT_NE(first, nullptr);
    widget.setProgId(QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(widget.control(), first);

    widget.setProgId(QStringLiteral("Sorvent.Bussola"));
    EXPECT_EQ(widget.className(), QStringLiteral("Sorvent.Bussola"));
    EXPECT_EQ(widget.progId(), QStringLiteral("Sorvent.Bussola"));

    // A class that cannot be made leaves the widget empty, not showing the one before.
    {
        WarningLog warnings;
        widget.setProgId(QStringLiteral("Nessuno.Orologio"));
        EXPECT_EQ(warnings.messages().size(), 1);
    }
    EXPECT_FALSE(widget.isLoaded());
    EXPECT_EQ(widget.progId(), QStringLiteral("Nessuno.Orologio"));

    widget.setProgId(QString());
    EXPECT_FALSE(widget.isLoaded());
    EXPECT_TRUE(widget.progId().isEmpty());
}

TEST(ProgId, IsTheLoadedClassForAControlCreatedOtherwise)
{
    ControlWidget widget;
    QString error;
    ASSERT_TRUE(widget.create(qthost::defaultLoader(), QStringLiteral("delvaro.clock"), &error)) << error.toStdString();
    EXPECT_EQ(widget.progId(), QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(widget.property("progId").toString(), QStringLiteral("Delvaro.Clock"));
}

// --- dynamic properties -------------------------------------------------------------------

TEST(DynamicProperties, AreTheControlsPropertiesOnceItExists)
{
    ControlWidget clock;
    // Before the class: kept, and put when the control is created.
    clock.setProperty("BackColor", QColor(0, 0, 255));
    clock.setProgId(QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(clock.get(QStringLiteral("BackColor")), QVariant(0x00FF0000));
    // After: put at once, under any case of the name.
    clock.setProperty("fusoorario", 3);
    EXPECT_EQ(clock.get(QStringLiteral("FusoOrario")), QVariant(3));
    // A new control of the class gets them again.
    clock.setProgId(QString());
    clock.setProgId(QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(clock.get(QStringLiteral("BackColor")), QVariant(0x00FF0000));
    EXPECT_EQ(clock.get(QStringLiteral("FusoOrario")), QVariant(3));
}

TEST(DynamicProperties, OtherNamesAreLeftAlone)
{
    WarningLog warnings;
    ControlWidget clock;
    clock.setProgId(QStringLiteral("Delvaro.Clock"));
    clock.setProperty("_q_designerFlag", true);  // Designer's and the application's own
    clock.setProperty("note", QStringLiteral("not a control property"));
    clock.setProperty("DrawHand", 1);            // a method, not a property
    clock.setProperty("BackColor", QVariant());  // removing one changes nothing
    EXPECT_TRUE(warnings.messages().isEmpty()) << joined(warnings.messages()).toStdString();
}

TEST(DynamicProperties, APutThatFailsIsReported)
{
    WarningLog warnings;
    QWidget form;
    form.setObjectName(QStringLiteral("Orari"));
    auto* clock = new ControlWidget(&form);
    clock->setObjectName(QStringLiteral("roma"));
    clock->setProgId(QStringLiteral("Delvaro.Clock"));
    clock->setProperty("FusoOrario", 100000);  // an Integer holds 16 bits
    ASSERT_EQ(warnings.messages().size(), 1) << joined(warnings.messages()).toStdString();
    const QString& warning = warnings.messages().front();
    EXPECT_TRUE(warning.startsWith(QStringLiteral("control widget 'roma' in 'Orari'"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("FusoOrario = 100000"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("Overflow"))) << warning.toStdString();
}

}  // namespace

// --- a form made with the typed classes ----------------------------------------------------

namespace {

// uic code for typed_controls.ui: it includes <ctlhost/clock.h> and <ctlhost/compass.h>,
// makes the typed classes, sets their typed properties with their setters and connects the
// spin box to the compass's slot.
TEST(UicCode, MakesTheTypedClassesWithTheFormsPropertiesAndConnection)
{
    WarningLog warnings;
    QWidget form;
    Ui::TypedControls ui;
    ui.setupUi(&form);

    ctlhost::Clock* clock = ui.clock;
    ASSERT_TRUE(clock->isLoaded());
    EXPECT_EQ(clock->size(), QSize(204, 193));
    EXPECT_EQ(clock->backColor(), QColor(255, 255, 0));
    EXPECT_EQ(clock->fusoOrario(), 9);
    EXPECT_EQ(clock->zonaFusoOrario(), QStringLiteral("[GMT +09] Tokyo"));
    EXPECT_TRUE(clock->zonaVisible());
    EXPECT_TRUE(clock->controlFont().italic());

    ctlhost::Compass* compass = ui.compass;
    EXPECT_EQ(compass->impostaAnglo(), 135);
    ASSERT_TRUE(compass->startStop());  // turns the needle to the form's heading, Delay 0
    const qthost::QtLabel* angle = compass->label(QStringLiteral("Label1"));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(QString::fromStdU16String(angle->caption()), QStringLiteral("135\u00B0"));

    ui.heading->setValue(200);
    EXPECT_EQ(compass->impostaAnglo(), 200);
    EXPECT_TRUE(warnings.messages().isEmpty()) << joined(warnings.messages()).toStdString();
}

}  // namespace
