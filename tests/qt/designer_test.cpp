// Design mode: the controls see UserMode false and take no clicks; dragging moves a control,
// dragging its lower right corner resizes it, and the form saves what the user did.

#include <QTemporaryDir>
#include <QTest>

#include "container/qt/widgets/form_designer.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/qt/qt_fixture.h"

namespace {

TEST(FormDesigner, DragsMoveAndResizeControls)
{
    qthost::FormWidget form;
    form.resize(600, 400);
    auto* clock = new qthost::ControlWidget(&form);
    clock->setObjectName(QStringLiteral("Clock1"));
    clock->setTimeSource(std::make_shared<qttest::SettableTime>(qttest::kMorning));
    qttest::attachClock(*clock);
    clock->move(10, 10);
    auto* designer = new qthost::FormDesigner(form);
    int changes = 0;
    QObject::connect(designer, &qthost::FormDesigner::changed, [&] { ++changes; });
    form.show();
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
        QTest::mousePress(clock, Qt::LeftButton, {}, from);
        QTest::mouseMove(clock, from + row.by);
        QTest::mouseRelease(clock, Qt::LeftButton, {}, from + row.by);
        EXPECT_EQ(clock->pos(), row.pos);
        EXPECT_EQ(clock->size(), row.size);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(events.isEmpty());  // no Click, no zone menu in the designer
    // The clock laid itself out for its new size: the read-out's font follows the width.
    auto font = clock->get("Font").value<host::FontRef>();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), static_cast<host::Single>(150 * 15 / 480 + 1));

    doc::FormDocument saved;
    QString error;
    ASSERT_TRUE(form.toDocument(saved, &error)) << error.toStdString();
    ASSERT_EQ(saved.controls.size(), 1u);
    EXPECT_EQ(saved.controls[0].left, 600);
    EXPECT_EQ(saved.controls[0].top, 450);
    EXPECT_EQ(saved.controls[0].width, 2250);
    EXPECT_EQ(saved.controls[0].height, 3000);
}

}  // namespace
