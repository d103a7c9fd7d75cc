// A large form in run mode holds its controls in groups (control_group.h). It must look,
// stack, take the mouse and save exactly as a form whose controls all sit on it directly:
// here the same controls are placed on a second form in design mode, which keeps them
// directly on the form, and that form is then switched to run mode.

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "container/qt/render/render.h"
#include "container/qt/widgets/control_group.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "tests/qt/qt_fixture.h"

namespace {

constexpr int kControls = qthost::ControlGroup::kControlsPerGroup * 2 + 20;
constexpr int kColumns = 24;
constexpr int kSize = 40, kStep = 30;  // each control overlaps its neighbours

QImage onScreen(QWidget& widget)
{
    // Only one of the two windows is active; the focus frame would tell them apart.
    if (QWidget* focused = widget.focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The control under a point of the form, as Qt finds it for the mouse.
QString controlAt(const qthost::FormWidget& form, QPoint at)
{
    for (QWidget* widget = form.childAt(at); widget && widget != &form; widget = widget->parentWidget())
        if (auto* control = qobject_cast<qthost::ControlWidget*>(widget)) return control->objectName();
    return QStringLiteral("(the form)");
}

class LargeFormTest : public ::testing::Test {
protected:
    void fill(qthost::FormWidget& form)
    {
        form.setTimeSource(time);
        form.resize(kColumns * kStep + kSize, (kControls / kColumns + 1) * kStep + kSize);
        for (int i = 0; i < kControls; ++i) {
            // Mostly compasses, a clock now and then; every control at a size of its own place.
            const bool clock = i % 17 == 0;
            QString error;
            qthost::ControlWidget* control =
                form.addControl(loader, clock ? QStringLiteral("Delvaro.Clock") : QStringLiteral("Sorvent.Bussola"),
                                QStringLiteral("Control%1").arg(i), QPointF(), &error);
            ASSERT_TRUE(control) << error.toStdString();
            control->setGeometry((i % kColumns) * kStep, (i / kColumns) * kStep, kSize + i % 5, kSize);
        }
        form.show();
    }

    std::shared_ptr<qttest::SettableTime> time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
    rt::Loader loader{{CTL_TEST_REGISTRY}};
};

TEST_F(LargeFormTest, LooksStacksAndTakesTheMouseAsAFormWithoutGroups)
{
    qthost::FormWidget grouped;
    fill(grouped);
    qthost::FormWidget flat;
    flat.setUserMode(false);
    fill(flat);
    flat.setUserMode(true);
    ASSERT_FALSE(grouped.findChildren<qthost::ControlGroup*>().isEmpty());
    ASSERT_TRUE(flat.findChildren<qthost::ControlGroup*>().isEmpty());

    auto names = [](const qthost::FormWidget& form) {
        QStringList list;
        for (const qthost::ControlWidget* control : form.controls()) list << control->objectName();
        return list;
    };
    // Every step changes both forms alike; after each they must be the same picture, the
    // same stack and the same answer to the mouse at every point.
    const int last = kControls - 1, inGroup = qthost::ControlGroup::kControlsPerGroup + 3;
    const struct {
        const char* what;
        std::function<void(qthost::FormWidget&)> change;
    } steps[] = {
        {"as placed", [](qthost::FormWidget&) {}},
        {"a control in a group hidden",
         [&](qthost::FormWidget& form) { form.controls()[inGroup]->hide(); }},
        {"a control on the form itself and the topmost hidden",
         [&](qthost::FormWidget& form) {
             form.controls()[5]->hide();
             form.controls()[last]->hide();
         }},
        {"the control in a group shown again and moved over the first ones",
         [&](qthost::FormWidget& form) {
             form.controls()[inGroup]->show();
             form.controls()[inGroup]->move(10, 10);
         }},
        {"a control in a group resized across the form",
         [&](qthost::FormWidget& form) { form.controls()[inGroup + 40]->resize(300, 60); }},
        {"the form made smaller", [](qthost::FormWidget& form) { form.resize(form.width() - 100, form.height()); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(grouped);
        step.change(flat);
        EXPECT_EQ(names(grouped), names(flat));
        const QImage a = onScreen(grouped), b = onScreen(flat);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(a == b);
        // And as ctlhost render paints it, at pixel ratio 2.
        EXPECT_TRUE(qthost::renderImage(grouped, 2) == qthost::renderImage(flat, 2));
        int differentHits = 0;
        for (int y = 0; y < grouped.height(); y += 7)
            for (int x = 0; x < grouped.width(); x += 7)
                differentHits += controlAt(grouped, {x, y}) != controlAt(flat, {x, y});
        EXPECT_EQ(differentHits, 0);
    }

    doc::FormDocument a, b;
    QString error;
    ASSERT_TRUE(grouped.toDocument(a, &error)) << error.toStdString();
    ASSERT_TRUE(flat.toDocument(b, &error)) << error.toStdString();
    ASSERT_EQ(a.controls.size(), b.controls.size());
    for (std::size_t i = 0; i < a.controls.size(); ++i) {
        EXPECT_EQ(a.controls[i].left, b.controls[i].left) << a.controls[i].name;
        EXPECT_EQ(a.controls[i].top, b.controls[i].top) << a.controls[i].name;
    }
}

TEST_F(LargeFormTest, AssistiveTechnologyFindsEveryControlThroughItsGroup)
{
    qthost::FormWidget form;
    fill(form);
    QStringList found;
    int groups = 0;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (qobject_cast<qthost::ControlGroup*>(node->object())) {
            EXPECT_EQ(node->role(), QAccessible::Grouping);
            ++groups;
        }
        if (auto* control = qobject_cast<qthost::ControlWidget*>(node->object())) found << control->objectName();
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&form));
    EXPECT_EQ(groups, 2);
    QStringList all;
    for (const qthost::ControlWidget* control : form.controls()) all << control->objectName();
    EXPECT_EQ(found, all);
}

TEST_F(LargeFormTest, ClearingTheFormTakesItsGroupsToo)
{
    qthost::FormWidget form;
    fill(form);
    form.clear();
    EXPECT_TRUE(form.controls().isEmpty());
    EXPECT_TRUE(form.findChildren<qthost::ControlGroup*>().isEmpty());
    QString error;
    EXPECT_TRUE(form.addControl(loader, QStringLiteral("Sorvent.Bussola"), QStringLiteral("Again"), QPointF(), &error));
    EXPECT_TRUE(form.findChildren<qthost::ControlGroup*>().isEmpty());
}

}  // namespace
