// The plugin as Qt Designer sees it: it loads from the build tree, offers the widget class
// (hidden from the widget box) and one widget-box entry per registered class, each with the
// class's toolbox picture, and its entries make control widgets of their class.

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QGuiApplication>
#include <QImage>
#include <QPluginLoader>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "tests/designer_plugin/plugin_fixture.h"

namespace {

using plugintest::entry;

struct ClassRow {
    const char* progId;
    const char* objectName;  // what Designer names the first one placed
    QSizeF designTwips;      // the size a new one gets
};

const ClassRow kClasses[] = {
    {"Delvaro.Clock", "clock", {3060, 2895}},
    {"Sorvent.Bussola", "bussola", {2700, 2145}},
};

// The properties of a widget element of a form, by name.
QMap<QString, QDomElement> propertiesOf(const QDomElement& widget)
{
    QMap<QString, QDomElement> properties;
    for (QDomElement p = widget.firstChildElement(QStringLiteral("property")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("property")))
        properties.insert(p.attribute(QStringLiteral("name")), p);
    return properties;
}

// The picture ctlhost describe --toolbox writes for the class.
QImage toolboxOf(const QString& progId)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("toolbox.png"));
    QProcess ctlhost;
    ctlhost.start(QStringLiteral(CTLHOST), {QStringLiteral("describe"), progId, QStringLiteral("--toolbox"), file});
    EXPECT_TRUE(ctlhost.waitForFinished(30000));
    EXPECT_EQ(ctlhost.exitCode(), 0) << ctlhost.readAllStandardError().toStdString();
    return QImage(file);
}

TEST(DesignerPlugin, LoadsThroughQPluginLoaderFromTheBuildTree)
{
    QPluginLoader loader(QStringLiteral(CTL_DESIGNER_PLUGIN));
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
              QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
    EXPECT_NE(qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance()), nullptr);
}

TEST(DesignerPlugin, OffersTheWidgetClassOutsideTheWidgetBox)
{
    QDesignerCustomWidgetInterface* widgetClass = entry(QStringLiteral("qthost::ControlWidget"));
    ASSERT_NE(widgetClass, nullptr);
    EXPECT_EQ(widgetClass->group(), QStringLiteral("[invisible]"));
    EXPECT_EQ(widgetClass->includeFile(), QStringLiteral("container/qt/widgets/control_widget.h"));
    EXPECT_FALSE(widgetClass->isContainer());
}

TEST(DesignerPlugin, ListsEachRegisteredClassWithItsToolboxPicture)
{
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.progId);
        QDesignerCustomWidgetInterface* classEntry = entry(QString::fromLatin1(row.progId));
        ASSERT_NE(classEntry, nullptr);
        EXPECT_FALSE(classEntry->group().startsWith(QLatin1Char('[')));
        EXPECT_EQ(classEntry->includeFile(), QStringLiteral("container/qt/widgets/control_widget.h"));
        EXPECT_TRUE(classEntry->toolTip().contains(QString::fromLatin1(row.progId)));

        const QIcon icon = classEntry->icon();
        ASSERT_FALSE(icon.isNull());
        ASSERT_FALSE(icon.availableSizes().isEmpty());
        const QImage shown = icon.pixmap(icon.availableSizes().first()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = toolboxOf(QString::fromLatin1(row.progId)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), QSize(16, 15));
        EXPECT_EQ(shown, expected);
    }
}

TEST(DesignerPlugin, EachClassEntryPlacesAWidgetOfTheWidgetClassWithItsProgId)
{
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.progId);
        QDesignerCustomWidgetInterface* classEntry = entry(QString::fromLatin1(row.progId));
        ASSERT_NE(classEntry, nullptr);
        QDomDocument xml;
        ASSERT_TRUE(xml.setContent(classEntry->domXml()));
        const QDomElement ui = xml.documentElement();
        EXPECT_EQ(ui.attribute(QStringLiteral("displayname")), QString::fromLatin1(row.progId));
        const QDomElement widget = ui.firstChildElement(QStringLiteral("widget"));
        // Designer makes the widget through the entry of this name, and checks the class.
        EXPECT_EQ(widget.attribute(QStringLiteral("class")), QString::fromLatin1(row.progId));
        EXPECT_EQ(widget.attribute(QStringLiteral("name")), QString::fromLatin1(row.objectName));
        const QMap<QString, QDomElement> properties = propertiesOf(widget);
        const QDomElement progId = properties.value(QStringLiteral("progId")).firstChildElement(QStringLiteral("string"));
        EXPECT_EQ(progId.text(), QString::fromLatin1(row.progId));
        EXPECT_EQ(progId.attribute(QStringLiteral("notr")), QStringLiteral("true"));  // a name, not a text
        // Placed at its design size on this screen.
        const QDomElement rect = properties.value(QStringLiteral("geometry")).firstChildElement(QStringLiteral("rect"));
        const double pixelsPerTwip = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 1440.0;
        EXPECT_EQ(rect.firstChildElement(QStringLiteral("width")).text().toInt(),
                  qRound(row.designTwips.width() * pixelsPerTwip));
        EXPECT_EQ(rect.firstChildElement(QStringLiteral("height")).text().toInt(),
                  qRound(row.designTwips.height() * pixelsPerTwip));

        std::unique_ptr<QWidget> made(classEntry->createWidget(nullptr));
        ASSERT_NE(made, nullptr);
        // Saved forms name the widget class; the entry's own name is what Designer checks.
        EXPECT_STREQ(made->metaObject()->className(), "qthost::ControlWidget");
        EXPECT_TRUE(made->inherits(row.progId));
        EXPECT_FALSE(made->inherits("Not.ThisClass"));
        ASSERT_TRUE(made->setProperty("progId", QString::fromLatin1(row.progId)));
        EXPECT_EQ(made->property("progId").toString(), QString::fromLatin1(row.progId));
    }
}

}  // namespace
