// Closing a control, or destroying its widget or its form, while the control runs a nested
// event loop (a needle animation that yields at every step, an open popup menu). The control
// ends at its next host call with Unexpected and no freed memory is touched; the sanitizer
// build runs these too.

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "container/qt/widgets/form_widget.h"
#include "runtime/client.h"
#include "tests/qt/qt_fixture.h"

namespace {

enum class Ending { CloseControl, DeleteWidget, DeleteForm };

const char* nameOf(Ending ending)
{
    switch (ending) {
    case Ending::CloseControl: return "ControlWidget::close";
    case Ending::DeleteWidget: return "delete the widget";
    case Ending::DeleteForm: return "delete the form";
    }
    return "";
}

struct Placed {
    QPointer<qthost::FormWidget> form = new qthost::FormWidget;
    QPointer<qthost::ControlWidget> widget = new qthost::ControlWidget(form);

    void end(Ending ending)
    {
        switch (ending) {
        case Ending::CloseControl: widget->close(); break;
        case Ending::DeleteWidget: delete widget.data(); break;
        case Ending::DeleteForm: delete form.data(); break;
        }
    }
    ~Placed() { delete form.data(); }
};

TEST(NestedClose, CompassEndedDuringItsAnimation)
{
    for (Ending ending : {Ending::CloseControl, Ending::DeleteWidget, Ending::DeleteForm}) {
        SCOPED_TRACE(nameOf(ending));
        Placed placed;
        qttest::attachCompass(*placed.widget);
        ASSERT_EQ(placed.widget->put("Delay", 0), host::Status::Ok);
        ASSERT_EQ(placed.widget->put("ImpostaAnglo", 720), host::Status::Ok);
        rt::Ref<rt::Dispatch> dispatch(placed.widget->dispatch());
        int steps = 0;
        QTimer ender;
        QObject::connect(&ender, &QTimer::timeout, [&] {
            if (++steps == 20) placed.end(ending);
        });
        ender.start(0);
        // Through the widget itself when the widget goes away inside the call.
        host::Status status = host::Status::Ok;
        if (ending == Ending::DeleteWidget) placed.widget->call("DisegnaLancetta", {}, &status);
        else status = rt::call(*dispatch, u"DisegnaLancetta");
        ender.stop();
        EXPECT_EQ(status, host::Status::Unexpected);
        EXPECT_GE(steps, 20);
        // Later calls of the closed control fail the same way.
        EXPECT_EQ(rt::call(*dispatch, u"StartStop"), host::Status::Unexpected);
        EXPECT_EQ(ending == Ending::CloseControl, !placed.widget.isNull());
    }
}

TEST(NestedClose, ClockEndedWhileItsMenuIsOpen)
{
    for (Ending ending : {Ending::CloseControl, Ending::DeleteWidget, Ending::DeleteForm}) {
        SCOPED_TRACE(nameOf(ending));
        Placed placed;
        placed.widget->setTimeSource(std::make_shared<qttest::SettableTime>(qttest::kMorning));
        qttest::attachClock(*placed.widget);
        placed.form->show();
        rt::Ref<rt::Control> control(placed.widget->control());
        bool chose = false;
        QTimer::singleShot(30, [&] {
            QMenu* menu = qttest::openMenu();
            if (!menu) return;
            placed.end(ending);
            // The chosen row's handler now runs against a closed clock.
            menu->actions().at(13)->trigger();
            chose = true;
        });
        EXPECT_EQ(control->onClick(), host::Status::Unexpected);
        EXPECT_TRUE(chose);
        EXPECT_EQ(control->onClick(), host::Status::Unexpected);
    }
}

}  // namespace
