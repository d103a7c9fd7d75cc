// The property sheet the plugin gives Designer for a control widget: the control's
// properties from its type information with fitting editor types, values read from the
// control, settings kept as the widget's dynamic properties (what a form saves), reset,
// the list following the widget's class, and Designer's own sheet wrapped for the rest.

#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QMetaProperty>
#include <QSet>
#include <QWidget>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QExtensionFactory>
#include <QtDesigner/private/qdesigner_utils_p.h>
#include <memory>

#include "tests/designer_plugin/plugin_fixture.h"

namespace {

using plugintest::EditorCore;
using plugintest::entry;
using plugintest::sheetOf;

// A control widget as Designer has it: made by the plugin, its class set, in an editor
// whose extension manager the plugin has set up.
class SheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDesignerCustomWidgetInterface* widgetClass = entry(QStringLiteral("qthost::ControlWidget"));
        ASSERT_NE(widgetClass, nullptr);
        widgetClass->initialize(&core);
        widget.reset(widgetClass->createWidget(nullptr));
        ASSERT_TRUE(widget->setProperty("progId", QStringLiteral("Delvaro.Clock")));
        sheet = sheetOf(core, widget.get());
        ASSERT_NE(sheet, nullptr);
    }

    int indexOf(const char* name) const { return sheet->indexOf(QString::fromLatin1(name)); }
    QDesignerDynamicPropertySheetExtension* dynamicSheet()
    {
        return qt_extension<QDesignerDynamicPropertySheetExtension*>(core.extensionManager(), widget.get());
    }

    EditorCore core;
    std::unique_ptr<QWidget> widget;
    QDesignerPropertySheetExtension* sheet = nullptr;
};

struct PropertyRow {
    const char* name;
    QMetaType::Type editor;
};

// Every kind of editor.
constexpr PropertyRow kClockProperties[] = {
    {"TimerStart", QMetaType::Bool},       {"FusoOrario", QMetaType::Int},
    {"ZonaFusoOrario", QMetaType::QString}, {"Hours", QMetaType::Double},
    {"BackColor", QMetaType::QColor},      {"HourColor", QMetaType::QColor},
    {"ClockTime", QMetaType::QDateTime},   {"Font", QMetaType::QFont},
    {"BackStyle", QMetaType::Int},
};

TEST_F(SheetTest, ListsTheClocksPropertiesWithTheirEditorTypes)
{
    for (const PropertyRow& row : kClockProperties) {
        SCOPED_TRACE(row.name);
        const int index = indexOf(row.name);
        ASSERT_GE(index, 0);
        EXPECT_EQ(sheet->propertyName(index), QString::fromLatin1(row.name));
        EXPECT_EQ(sheet->propertyGroup(index), QStringLiteral("Delvaro.Clock"));
        EXPECT_EQ(sheet->property(index).metaType(), QMetaType(row.editor));
        EXPECT_TRUE(sheet->isVisible(index));
        EXPECT_TRUE(sheet->hasReset(index));
        EXPECT_FALSE(sheet->isChanged(index));
    }
    // A picture has no editor here; methods are not properties.
    EXPECT_EQ(indexOf("Picture"), -1);
    EXPECT_EQ(indexOf("DrawHand"), -1);
}

TEST_F(SheetTest, ShowsWhatTheControlHolds)
{
    // A new clock: no zone shown, offset 0, the button face behind it, its read-out in bold
    // Arial (by the name the control uses, not the face that shows it).
    EXPECT_EQ(sheet->property(indexOf("ZonaVisible")), QVariant(false));
    EXPECT_EQ(sheet->property(indexOf("FusoOrario")), QVariant(0));
    EXPECT_EQ(sheet->property(indexOf("BackColor")).value<QColor>(), widget->palette().color(QPalette::Button));
    const QFont font = sheet->property(indexOf("Font")).value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(font.bold());
    EXPECT_GT(font.pointSizeF(), 0);
}

TEST_F(SheetTest, ASettingReachesTheControlAndIsKeptForTheForm)
{
    const int backColor = indexOf("BackColor");
    sheet->setProperty(backColor, QColor(255, 128, 0));
    sheet->setChanged(backColor, true);
    EXPECT_EQ(sheet->property(backColor).value<QColor>(), QColor(255, 128, 0));  // read back from the control
    EXPECT_TRUE(sheet->isChanged(backColor));
    // Saved as a dynamic property (stdset="0"), which is what uic and QUiLoader set.
    EXPECT_TRUE(dynamicSheet()->isDynamicProperty(backColor));
    EXPECT_EQ(widget->property("BackColor").value<QColor>(), QColor(255, 128, 0));
    EXPECT_FALSE(dynamicSheet()->isDynamicProperty(indexOf("HourColor")));
}

TEST_F(SheetTest, TakesTheTextsDesignerReadsFromAFormFile)
{
    const int zone = indexOf("ZonaFusoOrario");
    sheet->setProperty(zone, QVariant::fromValue(qdesigner_internal::PropertySheetStringValue(QStringLiteral("[GMT +09] Tokyo"))));
    EXPECT_EQ(sheet->property(zone), QVariant(QStringLiteral("[GMT +09] Tokyo")));
}

TEST_F(SheetTest, ResetBringsBackTheClassValueAndKeepsTheOthers)
{
    const int backColor = indexOf("BackColor");
    const int zone = indexOf("FusoOrario");
    const QVariant original = sheet->property(backColor);
    widget->resize(150, 140);
    sheet->setProperty(backColor, QColor(Qt::red));
    sheet->setProperty(zone, 9);

    ASSERT_TRUE(sheet->reset(backColor));
    EXPECT_EQ(sheet->property(backColor), original);
    EXPECT_FALSE(sheet->isChanged(backColor));
    EXPECT_FALSE(widget->property("BackColor").isValid());
    EXPECT_EQ(sheet->property(zone).toInt(), 9);
    EXPECT_TRUE(sheet->isChanged(zone));
    EXPECT_EQ(widget->size(), QSize(150, 140));
}

TEST_F(SheetTest, APropertyThatCannotBeReadShowsWhatTheFormSet)
{
    ASSERT_TRUE(widget->setProperty("progId", QStringLiteral("Sorvent.Bussola")));
    const int heading = indexOf("ImpostaAnglo");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(sheet->property(heading), QVariant(0));
    sheet->setProperty(heading, 135);
    EXPECT_EQ(sheet->property(heading), QVariant(135));
    EXPECT_TRUE(sheet->isChanged(heading));
}

TEST_F(SheetTest, TheListFollowsTheWidgetsClass)
{
    ASSERT_TRUE(widget->setProperty("progId", QStringLiteral("Sorvent.Bussola")));
    EXPECT_EQ(indexOf("BackColor"), -1);
    const int heading = indexOf("ImpostaAnglo");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(sheet->propertyGroup(heading), QStringLiteral("Sorvent.Bussola"));
    EXPECT_EQ(sheet->count(), 2);  // ImpostaAnglo and Delay

    ASSERT_TRUE(widget->setProperty("progId", QString()));
    EXPECT_EQ(sheet->count(), 0);
}

// --- Designer's own sheet ----------------------------------------------------------------

// Stands for Designer's usual sheet of a widget: its meta-object properties, and the
// dynamic properties it has been given, written through to the object.
class WidgetSheet final : public QObject,
                          public QDesignerPropertySheetExtension,
                          public QDesignerDynamicPropertySheetExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension QDesignerDynamicPropertySheetExtension)
public:
    explicit WidgetSheet(QObject* object, QObject* parent) : QObject(parent), object_(object)
    {
        for (int i = 0; i < object->metaObject()->propertyCount(); ++i)
            names_.append(QString::fromLatin1(object->metaObject()->property(i).name()));
    }
    int count() const override { return static_cast<int>(names_.size()); }
    int indexOf(const QString& name) const override { return static_cast<int>(names_.indexOf(name)); }
    QString propertyName(int index) const override { return names_.value(index); }
    QString propertyGroup(int) const override { return QStringLiteral("QWidget"); }
    void setPropertyGroup(int, const QString&) override {}
    bool hasReset(int) const override { return false; }
    bool reset(int) override { return false; }
    bool isVisible(int) const override { return true; }
    void setVisible(int, bool) override {}
    bool isAttribute(int) const override { return false; }
    void setAttribute(int, bool) override {}
    QVariant property(int index) const override { return object_->property(names_.value(index).toUtf8()); }
    void setProperty(int index, const QVariant& value) override { object_->setProperty(names_.value(index).toUtf8(), value); }
    bool isChanged(int index) const override { return changed_.contains(index); }
    void setChanged(int index, bool changed) override
    {
        if (changed) changed_.insert(index);
        else changed_.remove(index);
    }
    bool isEnabled(int) const override { return true; }
    bool dynamicPropertiesAllowed() const override { return true; }
    int addDynamicProperty(const QString& name, const QVariant& value) override
    {
        names_.append(name);
        dynamic_.insert(count() - 1);
        setProperty(count() - 1, value);
        return count() - 1;
    }
    bool removeDynamicProperty(int) override { return false; }
    bool isDynamicProperty(int index) const override { return dynamic_.contains(index); }
    bool canAddDynamicProperty(const QString& name) const override { return !names_.contains(name); }

private:
    QObject* object_;
    QStringList names_;
    QSet<int> changed_;
    QSet<int> dynamic_;
};

class WidgetSheetFactory final : public QExtensionFactory {
public:
    using QExtensionFactory::QExtensionFactory;

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override
    {
        if (iid != QLatin1String(Q_TYPEID(QDesignerPropertySheetExtension))) return nullptr;
        return new WidgetSheet(object, parent);
    }
};

TEST(SheetOverDesignersOwn, TheWidgetsPropertiesComeFirstThenTheControls)
{
    EditorCore core;
    // Designer registers its own sheet before any plugin is initialised.
    core.extensionManager()->registerExtensions(new WidgetSheetFactory(core.extensionManager()),
                                                Q_TYPEID(QDesignerPropertySheetExtension));
    QDesignerCustomWidgetInterface* widgetClass = entry(QStringLiteral("qthost::ControlWidget"));
    ASSERT_NE(widgetClass, nullptr);
    widgetClass->initialize(&core);
    std::unique_ptr<QWidget> widget(widgetClass->createWidget(nullptr));

    // Designer's sheet is made before the form sets the class, as when it opens a form.
    QDesignerPropertySheetExtension* sheet = sheetOf(core, widget.get());
    auto* dynamicSheet = qt_extension<QDesignerDynamicPropertySheetExtension*>(core.extensionManager(), widget.get());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(dynamicSheet, nullptr);
    const int own = widget->metaObject()->propertyCount();
    EXPECT_EQ(sheet->count(), own);
    // A form file that names a control property before the class: Designer keeps it as a
    // dynamic property of its own sheet.
    ASSERT_GE(dynamicSheet->addDynamicProperty(QStringLiteral("BackColor"), QColor(Qt::blue)), 0);

    const int progId = sheet->indexOf(QStringLiteral("progId"));
    ASSERT_GE(progId, 0);
    ASSERT_LT(progId, own);
    sheet->setProperty(progId, QStringLiteral("Delvaro.Clock"));
    EXPECT_EQ(sheet->property(sheet->indexOf(QStringLiteral("geometry"))), QVariant(widget->geometry()));

    // The control's entry stands for the early dynamic property, which is hidden and not saved.
    const int backColor = sheet->indexOf(QStringLiteral("BackColor"));
    EXPECT_GT(backColor, own);
    EXPECT_EQ(sheet->property(backColor).value<QColor>(), QColor(Qt::blue));
    EXPECT_TRUE(sheet->isChanged(backColor));
    EXPECT_FALSE(sheet->isVisible(own));
    EXPECT_FALSE(sheet->isChanged(own));
    EXPECT_FALSE(dynamicSheet->isDynamicProperty(own));

    // New dynamic properties go to Designer's sheet unless the control has the name.
    EXPECT_FALSE(dynamicSheet->canAddDynamicProperty(QStringLiteral("HourColor")));
    EXPECT_TRUE(dynamicSheet->canAddDynamicProperty(QStringLiteral("note")));
    EXPECT_EQ(dynamicSheet->addDynamicProperty(QStringLiteral("HourColor"), QColor(Qt::green)),
              sheet->indexOf(QStringLiteral("HourColor")));
    EXPECT_EQ(sheet->property(sheet->indexOf(QStringLiteral("HourColor"))).value<QColor>(), QColor(Qt::green));
}

}  // namespace

#include "property_sheet_test.moc"
