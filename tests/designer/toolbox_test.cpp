// The toolbox: every class of the registry search path with its own picture, a class whose
// library cannot load shown unavailable with the loader's message, and placing controls by
// dropping a class on the form or by drawing it there.

#include <QTest>

#include "container/qt/widgets/class_catalog.h"
#include "container/qt/services/toolbox_image.h"
#include "runtime/registry.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

TEST_F(DesignerTest, TheToolboxListsEveryClassWithItsOwnPicture)
{
    const qthost::Toolbox& toolbox = window->toolbox();
    ASSERT_EQ(toolbox.classes().size(), 2u);
    const struct {
        const char* progId;
        const char* name;
        const rt::ClassDescription& cls;
    } kRows[] = {
        {"Delvaro.Clock", "Clock", varnolt::kClockClass},
        {"Sorvent.Bussola", "Bussola", sorvent::kBussolaClass},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.progId);
        QListWidgetItem* item = toolbox.itemOf(QString::fromLatin1(row.progId));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromLatin1(row.name));
        EXPECT_TRUE(item->flags() & Qt::ItemIsDragEnabled);
        EXPECT_FALSE(item->icon().isNull());
        const qthost::CatalogClass* shown = nullptr;
        for (const auto& cls : toolbox.classes())
            if (cls.progId == QString::fromLatin1(row.progId)) shown = &cls;
        ASSERT_NE(shown, nullptr);
        std::string error;
        ASSERT_NE(row.cls.toolbox, nullptr);
        EXPECT_EQ(shown->picture, qthost::toolboxImage(*row.cls.toolbox, error));
        EXPECT_TRUE(shown->available());
    }
    EXPECT_EQ(toolbox.item(0)->text(), QStringLiteral("Pointer"));
}

TEST_F(DesignerTest, AClassWhoseLibraryCannotLoadIsUnavailableAndNothingElseBreaks)
{
    // A registry, searched first, that sends the clock's class to a library that is gone.
    const std::string broken = dir.filePath(QStringLiteral("broken.json")).toStdString();
    rt::updateRegistry(broken, [](std::vector<rt::RegisteredClass>& classes) {
        rt::addClasses(classes, rt::registrationOf(varnolt::kModule, "/nonexistent/libvarnolt.so"));
    });
    std::vector<std::string> files{broken, CTL_TEST_REGISTRY};
    std::string expected;
    {
        rt::Loader probe({broken});
        rt::Ref<rt::Control> none;
        ASSERT_TRUE(host::failed(probe.create("Delvaro.Clock", none, expected)));
    }
    rt::Loader brokenLoader(files);
    {
        qthost::DesignerWindow other(brokenLoader, files);
        other.show();
        qthost::Toolbox& toolbox = other.toolbox();
        QListWidgetItem* clock = toolbox.itemOf(QStringLiteral("Delvaro.Clock"));
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->toolTip().toStdString(), expected);
        EXPECT_NE(clock->toolTip().indexOf(QStringLiteral("/nonexistent/libvarnolt.so")), -1);
        EXPECT_FALSE(clock->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(toolbox.mimeData({clock}), nullptr);  // it cannot be dragged

        // The compass still places.
        QString error;
        ASSERT_NE(other.editor().place(QStringLiteral("Sorvent.Bussola"), QStringLiteral("Bussola"),
                                       QRect(8, 8, 0, 0), &error),
                  nullptr)
            << error.toStdString();
        EXPECT_NE(other.form().item(QStringLiteral("Bussola1")), nullptr);
        other.undoStack().setClean();
    }
}

TEST_F(DesignerTest, ADroppedClassIsPlacedInitialisedAndNamedUniquely)
{
    qthost::ControlWidget* first = drop(QStringLiteral("Delvaro.Clock"), QPoint(20, 21));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("Clock1"));
    EXPECT_EQ(first->pos(), QPoint(24, 24));  // on the grid
    EXPECT_EQ(first->size(), QSize(204, 193));  // its design size, 3060 x 2895 twips
    EXPECT_FALSE(first->userMode());
    EXPECT_EQ(form().selection(), QList<QWidget*>{first});
    // First-time initialisation: a new clock has no zone yet (it would be the default
    // "[GMT +01] Roma" had it read an empty property set).
    EXPECT_EQ(first->get(QStringLiteral("ZonaFusoOrario")).toString(), QString());

    ASSERT_NE(drop(QStringLiteral("Delvaro.Clock"), QPoint(240, 24)), nullptr);
    ASSERT_NE(drop(QStringLiteral("Sorvent.Bussola"), QPoint(24, 240)), nullptr);
    EXPECT_EQ(form().stackOrder(), (QStringList{"Clock1", "Clock2", "Bussola1"}));
    EXPECT_EQ(window->undoStack().count(), 3);

    // Undo takes the last one away; redo puts it back as it was saved.
    const QStringList saved = propertiesOf(entryOf(QStringLiteral("Bussola1")));
    window->undoStack().undo();
    EXPECT_EQ(form().item(QStringLiteral("Bussola1")), nullptr);
    window->undoStack().redo();
    ASSERT_NE(form().item(QStringLiteral("Bussola1")), nullptr);
    EXPECT_EQ(propertiesOf(entryOf(QStringLiteral("Bussola1"))), saved);
    EXPECT_EQ(form().item(QStringLiteral("Bussola1"))->pos(), QPoint(24, 240));
}

TEST_F(DesignerTest, APickedClassIsDrawnAsARectangle)
{
    qthost::Toolbox& toolbox = window->toolbox();
    QListWidgetItem* item = toolbox.itemOf(QStringLiteral("Delvaro.Clock"));
    QTest::mouseClick(toolbox.viewport(), Qt::LeftButton, {}, toolbox.visualItemRect(item).center());
    ASSERT_EQ(toolbox.picked(), &toolbox.classes()[0]);

    drag(QPoint(40, 41), QPoint(141, 118));
    qthost::ControlWidget* clock = control(QStringLiteral("Clock1"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->geometry(), QRect(40, 40, 104, 80));  // both corners on the grid
    EXPECT_EQ(toolbox.picked(), nullptr);  // back to the pointer
    EXPECT_EQ(window->undoStack().count(), 1);

    // A click without a rectangle places the design size.
    QTest::mouseClick(toolbox.viewport(), Qt::LeftButton, {}, toolbox.visualItemRect(item).center());
    click(QPoint(200, 200));
    ASSERT_NE(control(QStringLiteral("Clock2")), nullptr);
    EXPECT_EQ(control(QStringLiteral("Clock2"))->geometry(), QRect(200, 200, 204, 193));
}

}  // namespace
}  // namespace designer_test
