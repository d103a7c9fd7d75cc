// The canvas: a click selects and never reaches the control, several are selected with
// Ctrl, Shift or a rubber band, handles show around the selection, the mouse moves and
// resizes, the keys move and resize by the grid, and the grid snaps unless turned off.

#include <QTest>

#include "container/qt/designer/handles.h"
#include "tests/designer/designer_fixture.h"

namespace designer_test {
namespace {

class CanvasTest : public DesignerTest {
protected:
    qthost::ControlWidget* placeAt(const char* progId, const char* base, QPoint at)
    {
        QString error;
        qthost::ControlWidget* made = editor().place(QString::fromLatin1(progId), QString::fromLatin1(base),
                                                     QRect(at, QSize()), &error);
        EXPECT_NE(made, nullptr) << error.toStdString();
        return made;
    }
};

TEST_F(CanvasTest, ClicksSelectAndNeverReachTheControl)
{
    qthost::ControlWidget* one = placeAt("Delvaro.Clock", "Clock", {16, 16});
    qthost::ControlWidget* two = placeAt("Delvaro.Clock", "Clock", {240, 16});
    ASSERT_TRUE(one && two);
    QStringList events;
    for (qthost::ControlWidget* clock : {one, two})
        QObject::connect(clock, &qthost::ControlWidget::eventRaised, [&](const QString& name) { events << name; });

    const QPoint onOne(60, 60), onTwo(300, 60), onNothing(100, 300);
    const struct {
        const char* what;
        QPoint at;
        Qt::KeyboardModifiers modifiers;
        QList<QWidget*> selected;
    } kRows[] = {
        {"click", onOne, {}, {one}},
        {"ctrl+click adds", onTwo, Qt::ControlModifier, {one, two}},
        {"shift+click takes away", onOne, Qt::ShiftModifier, {two}},
        {"shift+click adds", onOne, Qt::ShiftModifier, {two, one}},
        {"click selects one", onTwo, {}, {two}},
        {"click on the form selects nothing", onNothing, {}, {}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        click(row.at, row.modifiers);
        EXPECT_EQ(form().selection(), row.selected);
    }
    drag(QPoint(4, 4), QPoint(250, 30));  // a rubber band touching both
    EXPECT_EQ(form().selection(), (QList<QWidget*>{one, two}));
    qttest::settle();
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(',')).toStdString();  // no Click
    EXPECT_EQ(qttest::openMenu(), nullptr);  // and no zone menu
    EXPECT_EQ(window->undoStack().count(), 2);  // selecting is no edit
}

TEST_F(CanvasTest, HandlesShowAroundTheSelectionTheFirstFilled)
{
    qthost::ControlWidget* one = placeAt("Delvaro.Clock", "Clock", {16, 16});
    qthost::ControlWidget* two = placeAt("Sorvent.Bussola", "Bussola", {240, 16});
    form().select({one, two});
    qttest::settle();
    QImage shown = canvas().widget()->grab().toImage();
    const QColor highlight = overlay().palette().color(QPalette::Highlight);
    const QColor base = overlay().palette().color(QPalette::Base);
    for (qthost::ControlWidget* item : {one, two}) {
        SCOPED_TRACE(item->objectName().toStdString());
        for (const QRect& handle : qthost::handleRects(item->geometry().translated(canvas().toOverlay({0, 0})))) {
            EXPECT_TRUE(qttest::near(qttest::pixelAt(shown, handle.left(), handle.top()), highlight));  // its frame
            EXPECT_TRUE(qttest::near(qttest::pixelAt(shown, handle.center().x(), handle.center().y()),
                                     item == one ? highlight : base));
        }
    }
}

TEST_F(CanvasTest, ArrowsMoveAndShiftArrowsResizeByTheGridCtrlByOnePixel)
{
    qthost::ControlWidget* clock = placeAt("Delvaro.Clock", "Clock", {16, 16});
    click(QPoint(60, 60));
    const QRect start = clock->geometry();
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QRect after;
    } kRows[] = {
        {"right", Qt::Key_Right, {}, start.translated(8, 0)},
        {"ctrl+right", Qt::Key_Right, Qt::ControlModifier, start.translated(9, 0)},
        {"down", Qt::Key_Down, {}, start.translated(9, 8)},
        {"up", Qt::Key_Up, {}, start.translated(9, 0)},
        {"shift+right", Qt::Key_Right, Qt::ShiftModifier, start.translated(9, 0).adjusted(0, 0, 8, 0)},
        {"ctrl+shift+down", Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier,
         start.translated(9, 0).adjusted(0, 0, 8, 1)},
        {"shift+left", Qt::Key_Left, Qt::ShiftModifier, start.translated(9, 0).adjusted(0, 0, 0, 1)},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        key(row.key, row.modifiers);
        EXPECT_EQ(clock->geometry(), row.after);
    }
    EXPECT_EQ(window->undoStack().count(), 1 + 7);  // one step each
    for (int i = 0; i < 7; ++i) window->undoStack().undo();
    EXPECT_EQ(clock->geometry(), start);
    // The clock laid itself out again at each size: its layout follows the width.
    EXPECT_EQ(clock->sizeInTwips(), QSizeF(3060, 2895));
}

// Moving by the mouse, and resizing from the lower right corner's handle, with snapping off.
TEST_F(CanvasTest, DragsMoveAndResizeControls)
{
    window->action(QStringLiteral("actionSnapToGrid"))->setChecked(false);
    form().widget().resize(600, 400);
    qthost::ControlWidget* clock = placeAt("Delvaro.Clock", "Clock", {10, 10});
    ASSERT_NE(clock, nullptr);
    const int placed = window->undoStack().count();
    EXPECT_FALSE(clock->userMode());
    QStringList events;
    QObject::connect(clock, &qthost::ControlWidget::eventRaised, [&](const QString& name) { events << name; });

    struct Row {
        const char* what;
        QPoint from;  // in the control, from its lower right corner when negative
        QPoint by;
        QPoint pos;
        QSize size;
    };
    const QSize design = clock->size();  // 204 x 193
    const Row rows[] = {
        {"move", QPoint(50, 50), QPoint(30, 20), QPoint(40, 30), design},
        {"resize from the corner", QPoint(-3, -3), QPoint(-54, 7), QPoint(40, 30), design + QSize(-54, 7)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QPoint from = row.from;
        if (from.x() < 0) from = QPoint(clock->width() + from.x(), clock->height() + from.y());
        drag(clock->pos() + from, clock->pos() + from + row.by);
        EXPECT_EQ(clock->pos(), row.pos);
        EXPECT_EQ(clock->size(), row.size);
    }
    EXPECT_EQ(window->undoStack().count() - placed, 2);
    EXPECT_TRUE(events.isEmpty());  // no Click, no zone menu in the designer
    // The clock laid itself out for its new size: the read-out's font follows the width.
    auto font = clock->get("Font").value<host::FontRef>();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), static_cast<host::Single>(150 * 15 / 480 + 1));

    doc::FormDocument saved;
    QString error;
    ASSERT_TRUE(form().toDocument(saved, &error)) << error.toStdString();
    ASSERT_EQ(saved.controls.size(), 1u);
    EXPECT_EQ(saved.controls[0].left, 600);
    EXPECT_EQ(saved.controls[0].top, 450);
    EXPECT_EQ(saved.controls[0].width, 2250);
    EXPECT_EQ(saved.controls[0].height, 3000);

    // Undo takes the resize, then the move, back.
    window->undoStack().undo();
    EXPECT_EQ(clock->size(), design);
    window->undoStack().undo();
    EXPECT_EQ(clock->pos(), QPoint(10, 10));
}

TEST_F(CanvasTest, TheGridShowsAndSnapsUnlessTurnedOff)
{
    qthost::ControlWidget* clock = placeAt("Delvaro.Clock", "Clock", {16, 16});
    drag(QPoint(60, 60), QPoint(60 + 13, 60 + 5));
    EXPECT_EQ(clock->pos(), QPoint(32, 24));  // 29, 21 to the grid
    window->action(QStringLiteral("actionSnapToGrid"))->setChecked(false);
    drag(QPoint(60, 60), QPoint(60 + 3, 60 + 5));
    EXPECT_EQ(clock->pos(), QPoint(35, 29));

    // Dots at the grid's points, none between them; none at all once hidden.
    qthost::GridFormWidget& formWidget = form().widget();
    const QPoint onGrid(400, 320), between(404, 324);
    QImage withGrid = formWidget.grab().toImage();
    EXPECT_NE(qttest::pixelAt(withGrid, onGrid.x(), onGrid.y()), qttest::pixelAt(withGrid, between.x(), between.y()));
    window->action(QStringLiteral("actionShowGrid"))->setChecked(false);
    QImage without = formWidget.grab().toImage();
    EXPECT_EQ(qttest::pixelAt(without, onGrid.x(), onGrid.y()), qttest::pixelAt(without, between.x(), between.y()));
}

}  // namespace
}  // namespace designer_test
