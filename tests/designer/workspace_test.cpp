// The designer's surroundings: the object list and its notes, the property filter, the
// settings kept between runs (recent files, grid size), the toolbar's icons, the toolbox's
// pictures at a high pixel ratio and the window's first size on small screens.

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QToolBar>
#include <QTreeWidget>

#include "container/qt/designer/action_icons.h"
#include "container/qt/designer/designer_settings.h"
#include "container/qt/designer/object_list.h"
#include "container/qt/designer/property_sheet.h"
#include "container/qt/designer/window_fit.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

class WorkspaceTest : public DesignerTest {
protected:
    // Places a control under the base name its progId gives: "Sorvent.Bussola" becomes "Bussola",
    // and the editor adds the number, so the first is Bussola1. The default rectangle has no size,
    // which leaves the size to the control.
    qthost::ControlWidget* place(const char* progId, QRect rect = QRect(16, 16, 0, 0))
    {
        QString error;
        const QString name = QString::fromLatin1(progId).section(QLatin1Char('.'),
                                                                 1).replace(QLatin1String("Delvaro"), QString());
        qthost::ControlWidget* made = editor().place(QString::fromLatin1(progId), name, rect, &error);
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void. A failed placement therefore gives the caller null.
        EXPECT_NE(made, nullptr) << error.toStdString();
        return made;
    }
    qthost::ObjectList& objects() const { return window->objectList(); }
    // Runs the events that are already queued; the tests call it between an edit and a look at the
    // rows or at the layout.
    static void settle() { QCoreApplication::processEvents(); }
    QStringList rows() const
    {
        QStringList out;
        QTreeWidget& tree = objects().tree();
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tree.topLevelItem(i);
            // Name, class and note in one string. A row without a note would end in a space, which
            // trimmed() takes off: "Clock1 Delvaro.Clock".
            out << (row->text(0) + QLatin1Char(' ') + row->text(1) + QLatin1Char(' ') + row->text(2)).trimmed();
        }
        return out;
    }
};

TEST_F(WorkspaceTest, TheObjectListNamesEveryItemAndMarksThoseTheCanvasDoesNotShow)
{
    place("Delvaro.Clock");
    qthost::ControlWidget* away = place("Delvaro.Clock");
    qthost::ControlWidget* edge = place("Sorvent.Bussola");
    qthost::ControlWidget* flat = place("Sorvent.Bussola");
    const QSize formSize = form().widget().size();
    // One control for each note: away starts 40 pixels beyond the right edge, edge has its first
    // 10 pixels on the form, flat has no width. setGeometryOf adds no undo step, which the two
    // undos at the end of the test count on.
    form().setGeometryOf(away, QRect(QPoint(formSize.width() + 40, 10), away->size()));
    form().setGeometryOf(edge, QRect(QPoint(formSize.width() - 10, 10), edge->size()));
    form().setGeometryOf(flat, QRect(20, 20, 0, 30));
    settle();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Clock1 Delvaro.Clock"),
                                   QStringLiteral("Clock2 Delvaro.Clock off the form"),
                                   QStringLiteral("Bussola1 Sorvent.Bussola partly off the form"),
                                   QStringLiteral("Bussola2 Sorvent.Bussola hidden")}));

    // A row picked selects its control, the canvas's selection shows in the list.
    QTreeWidget& tree = objects().tree();
    // The rows stand in the order of placement, so row 1 is Clock2, the control away.
    tree.setCurrentItem(tree.topLevelItem(1));
    EXPECT_EQ(form().selection(), QList<QWidget*>{away});
    key(Qt::Key_Left);  // and it can be moved back from the keyboard
    // One grid step to the left, counted from where the control was and not snapped; it is still
    // off the form.
    EXPECT_EQ(away->x(), formSize.width() + 40 - canvas().gridStep());
    form().select({edge});
    settle();
    EXPECT_TRUE(tree.topLevelItem(2)->isSelected());
    EXPECT_FALSE(tree.topLevelItem(1)->isSelected());

    struct Case {
        const char* filter;
        QStringList shown;
    };
    // The filter looks at names and classes and ignores case: "clock2" is found in a name,
    // "DELVARO" only in a class. The empty filter comes last, so the rest of the test runs with
    // the whole list.
    for (const Case& row : {Case{"clock2", {QStringLiteral("Clock2")}},
                            Case{"bussola", {QStringLiteral("Bussola1"), QStringLiteral("Bussola2")}},
                            Case{"DELVARO", {QStringLiteral("Clock1"), QStringLiteral("Clock2")}},
                            Case{"nothing", {}},
                            Case{"", {QStringLiteral("Clock1"), QStringLiteral("Clock2"), QStringLiteral("Bussola1"),
                                      QStringLiteral("Bussola2")}}}) {
        SCOPED_TRACE(row.filter);
        objects().filter().setText(QString::fromLatin1(row.filter));
        EXPECT_EQ(objects().shownNames(), row.shown);
    }

    window->undoStack().undo();  // the move
    // The steps on the stack are four placements and the move by key, so the second undo takes
    // Bussola2 away and three rows stay.
    window->undoStack().undo();  // the last placement goes, and its row with it
    settle();
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(WorkspaceTest, ThePropertyFilterListsOnlyTheNamesThatHoldItsText)
{
    place("Delvaro.Clock");
    qthost::PropertySheet& sheet = window->sheet();
    // The count without a filter, for the same clock that is selected again at the end.
    const qsizetype all = sheet.shownProperties().size();
    sheet.filter().setText(QStringLiteral("COLOR"));
    const QList<qthost::ListedProperty> shown = sheet.shownProperties();
    // An empty list would pass the loop below without a single check.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.size(), all);
    for (const qthost::ListedProperty& property : shown)
        EXPECT_TRUE(property.name.contains(QLatin1String("Color"), Qt::CaseInsensitive)) << property.name.toStdString();
    // A property that is filtered out has no editor, so editor() gives null for it.
    EXPECT_NE(sheet.editor(QStringLiteral("MinuteColor")), nullptr);
    EXPECT_EQ(sheet.editor(QStringLiteral("Hours")), nullptr);
    // It stays as the selection changes, and an empty filter lists everything again.
    form().select({});
    // With nothing selected the sheet still has properties to list, so the loop after this has
    // something to check.
    EXPECT_FALSE(sheet.shownProperties().isEmpty());
    for (const qthost::ListedProperty& property : sheet.shownProperties())
        EXPECT_TRUE(property.name.contains(QLatin1String("color"), Qt::CaseInsensitive));
    // The clock is the only item, so this selects what was selected when all was counted.
    form().select(form().items());
    sheet.filter().clear();
    EXPECT_EQ(sheet.shownProperties().size(), all);
}

TEST_F(WorkspaceTest, RecentFilesAndTheGridSizeAreKeptInTheSettingsFile)
{
    const QString ini = dir.filePath(QStringLiteral("designer.ini"));
    // Each call opens the same file anew and hands the QSettings over, so what a later reader
    // finds has come through the file.
    auto store = [&] { return std::make_unique<QSettings>(ini, QSettings::IniFormat); };
    {
        // The block ends the life of settings before again is made, and a QSettings writes its
        // pending changes when it is destroyed.
        qthost::DesignerSettings settings(store());
        // With a limit of 8 this adds f0 to f9 and keeps f9 down to f2. Adding f3 again moves it
        // to the front: f3, f9, f8, and so on to f2, still eight entries, with f0 long gone.
        for (int i = 0; i < qthost::DesignerSettings::kMaxRecentFiles + 2; ++i)
            settings.addRecentFile(dir.filePath(QStringLiteral("f%1.json").arg(i)));
        settings.addRecentFile(dir.filePath(QStringLiteral("f3.json")));  // again: to the front, once
        // Far above the limit; what is read back below is kMaxGridStep.
        settings.setGridStep(1000);
    }
    qthost::DesignerSettings again(store());
    const QStringList recent = again.recentFiles();
    ASSERT_EQ(recent.size(), qthost::DesignerSettings::kMaxRecentFiles);
    EXPECT_EQ(recent.front(), dir.filePath(QStringLiteral("f3.json")));
    EXPECT_EQ(recent[1], dir.filePath(QStringLiteral("f9.json")));
    EXPECT_EQ(recent.count(dir.filePath(QStringLiteral("f3.json"))), 1);
    EXPECT_FALSE(recent.contains(dir.filePath(QStringLiteral("f0.json"))));
    EXPECT_EQ(again.gridStep(), qthost::DesignerSettings::kMaxGridStep);

    // The window: a saved file is in Open Recent, its entry opens it; the grid size from
    // the settings is the step of the arrows.
    window->setSettings(store());
    EXPECT_EQ(canvas().gridStep(), qthost::DesignerSettings::kMaxGridStep);
    window->setGridStep(10);
    qthost::ControlWidget* clock = place("Delvaro.Clock", QRect(20, 20, 0, 0));
    key(Qt::Key_Right);
    EXPECT_EQ(clock->x(), 30);
    const QString saved = dir.filePath(QStringLiteral("saved.json"));
    ASSERT_TRUE(window->saveAs(saved));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("recentMenu"));
    ASSERT_NE(menu, nullptr);
    // The test never opens the menu, so it sends the signal itself; the entries are looked at only
    // after it.
    emit menu->aboutToShow();
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front()->data().toString(), saved);
    // A second reader of the file sees 10 while the window is still open, so setGridStep stores
    // the size at once.
    EXPECT_EQ(qthost::DesignerSettings(store()).gridStep(), 10);
    // A new form first, so that the path and the one control checked below can only come from
    // opening the file.
    ASSERT_TRUE(window->newForm());
    menu->actions().front()->trigger();
    EXPECT_EQ(window->filePath(), saved);
    EXPECT_EQ(form().items().size(), 1);
}

TEST_F(WorkspaceTest, TheToolbarShowsIconsWithTooltipsAndItsButtonsStayWhereTheyAre)
{
    auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("designToolBar"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(action->icon().isNull());
        // Checked apart from action->icon(), which may have come from the desktop's theme and
        // would hide a missing picture.
        EXPECT_FALSE(qthost::bundledActionIcon(action->objectName()).isNull()) << "a picture of our own when the theme has none";
        EXPECT_FALSE(action->toolTip().isEmpty());
    }
    QWidget* run = toolbar->widgetForAction(window->action(QStringLiteral("actionRun")));
    ASSERT_NE(run, nullptr);
    const QRect before = run->geometry();
    place("Delvaro.Clock");  // Undo becomes "Undo Place Clock1" or the like
    // The premise of the test: if the text of Undo had not changed, an unmoved Run button would
    // prove nothing.
    ASSERT_NE(window->action(QStringLiteral("actionUndo"))->text(), QStringLiteral("&Undo"));
    settle();
    EXPECT_EQ(run->geometry(), before);
    EXPECT_TRUE(run->isVisible()) << "not behind the toolbar's extension button";
}

TEST_F(WorkspaceTest, TheBundledIconsAndTheToolboxPicturesAreSharpAtPixelRatioTwo)
{
    // 16 by 16 at pixel ratio 2 is 32 by 32 real pixels.
    const QImage drawn = qthost::bundledActionIcon(QStringLiteral("actionSave")).pixmap(QSize(16, 16), 2.0).toImage();
    EXPECT_EQ(drawn.size(), QSize(32, 32));

    const qthost::CatalogClass* clock = nullptr;
    for (const qthost::CatalogClass& cls : window->toolbox().classes())
        if (cls.progId == QLatin1String("Delvaro.Clock")) clock = &cls;
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->picture.size(), QSize(16, 15));
    // 32 by 30 at ratio 2 is 64 by 60 real pixels, so each pixel of the 16 by 15 picture covers
    // four by four.
    const QImage shown = qthost::toolboxIcon(clock->picture).pixmap(QSize(32, 30), 2.0).toImage();
    ASSERT_EQ(shown.size(), QSize(64, 60));
    // Not the bitmap with each pixel made a block of four by four.
    const QImage blocks = clock->picture.scaled(64, 60, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(shown.format());
    EXPECT_NE(shown, blocks);
    int changesInFirstBlock = 0;
    // The block looked at starts at (24, 24) and stands for pixel (6, 6) of the picture. Plain
    // doubling would give its 16 pixels one colour and a count of 0.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) changesInFirstBlock += shown.pixel(x + 24, y + 24) != shown.pixel(24, 24);
    EXPECT_GT(changesInFirstBlock, 0);
}

TEST(WindowFit, TheWindowFitsItsScreenAndLeavesTheCanvasMostOfTheWidth)
{
    struct Case {
        const char* what;
        QSize available;
    };
    for (const Case& row : {Case{"full HD", {1920, 1050}}, Case{"1280x1024 at scale factor 2", {640, 500}},
                            Case{"800x600", {800, 600}}, Case{"1024x768 at 1.5", {682, 500}}}) {
        SCOPED_TRACE(row.what);
        const qthost::WindowFit fit = qthost::fitWindow(row.available);
        EXPECT_LE(fit.window.width(), row.available.width());
        EXPECT_LE(fit.window.height(), row.available.height());
        EXPECT_LE(fit.window.width(), qthost::kPreferredWindowSize.width());
        // The toolbox and the sheet together may take half the width and 10 pixels more: a window
        // 800 wide leaves the canvas at least 390.
        EXPECT_GE(fit.window.width() - fit.toolboxWidth - fit.sheetWidth, fit.window.width() / 2 - 10);
        // Maximised, the canvas gets the width the docks leave.
        EXPECT_GE(row.available.width() - fit.toolboxWidth - fit.sheetWidth, row.available.width() / 2 - 10);
    }
    // The rows above set only upper limits for the window, which a tiny one would meet too; a
    // large screen has to give the preferred size exactly.
    EXPECT_EQ(qthost::fitWindow({1920, 1050}).window, qthost::kPreferredWindowSize);
}

}  // namespace
}  // namespace designer_test
