// The form's code in run mode: handlers by name on a real form, with the real event loop and
// the clock's real menu; errors, endless loops and hostile code that leave the form running;
// code that removes and remakes controls or closes the form.

#include <QJSEngine>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>

#include "container/qt/code/form_code.h"
#include "container/qt/render/render.h"
#include "container/qt/render/render_job.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/widgets/sample_form.h"
#include "tests/qt/qt_fixture.h"

namespace {

using namespace std::chrono_literals;

// Feeds JavaScript to a real form and checks what comes back: messages from the codeFailed signal,
// the engine's globals, the state of the controls and rendered pixels. The fixture builds the
// sample form and gathers failure messages in a list; run() sets the code, starts it, shows the
// form and turns the event loop so that Form_Load is over before a test goes on. Later events come
// from key presses or click(), and script timers need further turns of the loop. Tests that set a
// time limit or need a second form take these steps themselves.
class FormCodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.setTimeSource(time);
        QString error;
        // A fatal failure here makes GoogleTest skip the test body, so clock() and compass() can
        // dereference what they find.
        ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
        QObject::connect(&form, &qthost::FormWidget::codeFailed,
                         [this](const QString& message) { failures << message; });
    }

    // Starts code on the shown form and lets Form_Load run.
    void run(const QString& code)
    {
        form.setCode(code);
        form.startCode(loader, QStringLiteral("form.json"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        qttest::settle();
    }

    // Looked up by name at each call, because a handler can remove a control and add another under
    // the same name. Not for use once Clock1 is removed: the result is dereferenced unchecked.
    qthost::ControlWidget& clock() { return *form.control(QStringLiteral("Clock1")); }
    qthost::ControlWidget& compass() { return *form.control(QStringLiteral("Bussola1")); }
    // The FormCode is found as a child of the form, so call this only after startCode.
    qthost::FormCode& code() { return *form.findChild<qthost::FormCode*>(); }

    // Chooses the zone of row row of the clock's menu, as a user does with the keys.
    void chooseZone(int row)
    {
        bool opened = false;
        // Armed before the key press, because the press returns only when the menu has closed; the
        // timer fires while the menu is open.
        QTimer::singleShot(30, [&] {
            QMenu* menu = qttest::openMenu();
            if (!menu) return;
            opened = true;
            // The first Down lands on row 0, so row 13 takes 14 presses.
            for (int i = 0; i <= row; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        clock().setFocus();
        QTest::keyClick(&clock(), Qt::Key_Space);
        EXPECT_TRUE(opened) << "no menu opened";
        qttest::settle();
    }

    std::shared_ptr<qttest::SettableTime> time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
    // Declared before form and so destroyed after it: the loader outlives the controls built with
    // it.
    rt::Loader loader{{CTL_TEST_REGISTRY}};
    qthost::FormWidget form;
    QStringList failures;
};

// Closes the zone menu a click on the clock opens, as a user with Escape, while it lives.
class MenuCloser {
public:
    // The timer repeats because the click that opens a menu does not return until the menu closes,
    // and one test may open several. Polling ends when this object is destroyed, so it must be in
    // scope at every click on the clock.
    MenuCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QMenu* menu = qttest::openMenu()) QTest::keyClick(menu, Qt::Key_Escape);
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

TEST_F(FormCodeTest, FormLoadAndAZoneHandlerRunAndWhatTheyWriteShows)
{
    run(QStringLiteral("var loads = 0;\n"
                       "function Form_Load() { loads++; Form.Caption = 'loaded ' + Clock1.Name; }\n"
                       "function Clock1_CambioZona() {\n"
                       "  Bussola1.ImpostaAnglo = Clock1.FusoOrario * 15 + 90;\n"
                       "  Bussola1.DisegnaLancetta();\n"
                       "  Clock1.BackColor = '#ff0000';\n"
                       "}\n"));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(form.caption(), QStringLiteral("loaded Clock1"));
    // Exactly one: starting the code and then showing the form must not load it twice.
    EXPECT_EQ(code().engine().globalObject().property(QStringLiteral("loads")).toInt(), 1);

    const QImage before = qthost::renderImage(form, 1);
    chooseZone(13);  // Roma, GMT +01
    EXPECT_EQ(clock().get("FusoOrario").toInt(), 1);
    const QImage after = qthost::renderImage(form, 1);
    // A changed zone may alter the picture by itself, so the red pixel checked next is what ties
    // the change to the handler's own write.
    EXPECT_NE(before, after);
    // The clock's back colour and the needle, now at 105 degrees, moved in pixels.
    EXPECT_TRUE(qttest::near(qttest::pixelAt(after, 20, 100), Qt::red)) << "the clock's back is not red";
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(FormCodeTest, ErrorsNameTheFileLineAndHandlerAndTheFormRunsOn)
{
    // The bad call is on the fourth line of the joined string, which gives the 4 in form.json:4.
    // Clock1_Click throws a plain string, which carries no line, so its message has the file and
    // handler only.
    run(QStringLiteral("var ticks = 0;\n"
                       "setInterval(function () { ticks++; }, 20);\n"
                       "function Form_Load() {\n"
                       "  undefinedThing.go();\n"
                       "}\n"
                       "function Clock1_Click() { throw 'not an Error'; }\n"));
    MenuCloser closer;
    ASSERT_FALSE(failures.isEmpty());
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("form.json:4: Form_Load: ReferenceError"))) << failures[0].toStdString();
    clock().click();
    qttest::settle();
    EXPECT_TRUE(failures.last().startsWith(QStringLiteral("form.json: Clock1_Click: not an Error")))
        << failures.last().toStdString();
    // Timers and the clock go on.
    QTest::qWait(120);
    // 120 ms has room for about six ticks of 20 ms; asking for more than two leaves slack for a
    // slow machine.
    EXPECT_GT(code().engine().globalObject().property(QStringLiteral("ticks")).toInt(), 2);

    // A syntax error: nothing of the code runs, the form still does.
    qthost::FormWidget broken;
    QSignalSpy said(&broken, &qthost::FormWidget::codeFailed);
    broken.setCode(QStringLiteral("function Form_Load() {\n  var = 3;\n}\n"));
    broken.startCode(loader, QStringLiteral("broken.json"));
    broken.show();
    qttest::settle();
    // One message and no second: Form_Load was not tried after the code failed to parse.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0][0].toString().startsWith(QStringLiteral("broken.json:2: SyntaxError"))) << said[0][0].toString().toStdString();
    // The signal's second argument is the line number by itself, here that of "var = 3".
    EXPECT_EQ(said[0][1].toInt(), 2);
}

TEST_F(FormCodeTest, AnEndlessLoopIsStoppedWithinTheLimitAndTheFormRunsOn)
{
    // Clock1_Click wraps its endless loop in a catch inside another endless loop, so it would run
    // on if the script could swallow the stop.
    form.setCode(QStringLiteral("var after = 0;\n"
                                "function Form_Load() { for (;;) {} }\n"
                                "function Clock1_Click() { while (true) { try { for (;;); } catch (e) {} } }\n"
                                "function later() { after++; }\n"));
    form.startCode(loader, QStringLiteral("loop.json"));
    // Set between startCode, which provides the FormCode, and the event loop that runs Form_Load,
    // so the first handler already runs under 300 ms.
    code().setTimeLimit(300ms);
    MenuCloser closer;
    auto started = std::chrono::steady_clock::now();
    form.show();
    qttest::settle();
    auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], QStringLiteral("loop.json: Form_Load: stopped: the handler ran for more than 300 ms"));
    EXPECT_LT(took, 5s);
    clock().click();
    // Checked without turning the loop: the handler has been run and stopped by the time click()
    // returns.
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[1].contains(QStringLiteral("Clock1_Click: stopped"))) << failures[1].toStdString();
    // The engine runs code again.
    code().invoke(QStringLiteral("later"), code().engine().globalObject().property(QStringLiteral("later")));
    // A stop must not stick to the engine: a handler invoked after two of them still runs to its
    // end.
    EXPECT_EQ(code().engine().globalObject().property(QStringLiteral("after")).toInt(), 1);
    EXPECT_EQ(failures.size(), 2);
}

// Hostile code, each row on a fresh form: the container refuses or stops it within its
// limits, and the form answers afterwards.
TEST(FormCodeHostile, TheContainerSurvivesWithinItsLimits)
{
    // The huge string has 1 << 29 characters, at least 512 MiB and so over the 256 MiB limit.
    // Reading a character makes the engine lay the string out in memory, where a concatenation
    // could stay unbuilt. The last row joins six typeof results, hence six times "undefined", and
    // then throws "clean", so that a handler that never ran cannot pass for one that found
    // nothing.
    const struct {
        const char* what;
        const char* code;
        const char* said;  // part of the message
    } kRows[] = {
        {"deep recursion", "function f(n) { return f(n + 1) + 1; } function Form_Load() { f(0); }",
         "RangeError: Maximum call stack size exceeded"},
        {"a huge string at once", "function Form_Load() { var s = 'x'.repeat(1 << 29); s.charCodeAt(5); }",
         "took more than 256 MiB"},
        {"strings doubled", "function Form_Load() { var s = 'x'; for (;;) { s += s; s.charCodeAt(0); } }",
         "stopped"},
        {"an array without end", "function Form_Load() { var a = []; for (;;) a.push({x: a.length}); }", "stopped"},
        {"eval of deep code", "function Form_Load() { eval('1+'.repeat(100000) + '1'); }", "SyntaxError"},
        {"eval of an endless loop", "function Form_Load() { eval('for (var i = 0; ; i++) {}'); }", "stopped"},
        {"generated handlers", "for (var i = 0; i < 5000; i++) eval('function h' + i + '() { return ' + i + '; }');\n"
                               "function Form_Load() { throw new Error('at ' + h4999()); }",
         "Error: at 4999"},
        {"timers without end", "function Form_Load() { for (var i = 0; i < 5000; i++) setTimeout(Form_Load, 0); }",
         "more than 1000 timers"},
        {"a global over a control", "Bussola1 = 5; function Form_Load() { Bussola1.DisegnaLancetta(); }", ""},
        {"no files, processes or network",
         "function Form_Load() { if (typeof XMLHttpRequest + typeof require + typeof console + typeof Qt + "
         "typeof print + typeof gc != 'undefinedundefinedundefinedundefinedundefinedundefined') throw 'found'; "
         "throw new Error('clean'); }",
         "Error: clean"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        rt::Loader loader{{CTL_TEST_REGISTRY}};
        qthost::FormWidget form;
        QString error;
        ASSERT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
        QStringList failures;
        QObject::connect(&form, &qthost::FormWidget::codeFailed, [&](const QString& message) { failures << message; });
        form.setCode(QString::fromUtf8(row.code));
        form.startCode(loader, QStringLiteral("hostile.json"));
        form.findChild<qthost::FormCode*>()->setTimeLimit(500ms);
        form.show();
        qttest::settle();
        // Gives timers that the code left behind a chance to fire before the form is tested.
        QTest::qWait(20);
        // A row without expected text asks only that the form still answers. The others search all
        // messages joined, since one row can fail more than once, as when its timers run Form_Load
        // again.
        if (*row.said) {
            ASSERT_FALSE(failures.isEmpty());
            EXPECT_TRUE(failures.join(u'\n').contains(QString::fromUtf8(row.said))) << failures.join(u'\n').toStdString();
        }
        // The form answers.
        EXPECT_EQ(form.control(QStringLiteral("Clock1"))->put("FusoOrario", 2), host::Status::Ok);
    }
}

TEST_F(FormCodeTest, HandlersThatRemoveAndRemakeControlsOrCloseTheFormDoNotCrash)
{
    // The variable kept holds the object of the first Bussola1 while the click puts a new control
    // under that name. The call through kept waits for a timer, so it comes after the handler has
    // finished, and the form closes 10 ms later, after that call has failed.
    run(QStringLiteral("var kept;\n"
                       "function Form_Load() { kept = Bussola1; }\n"
                       "function Clock1_Click() {\n"
                       "  Form.removeControl(Clock1);\n"           // itself, inside its own event
                       "  Form.removeControl('Bussola1');\n"
                       "  Form.addControl('Sorvent.Bussola', 'Bussola1', 3420, 120);\n"
                       "  Bussola1.ImpostaAnglo = 90; Bussola1.DisegnaLancetta();\n"
                       "  setTimeout(function () { kept.DisegnaLancetta(); }, 0);\n"
                       "  setTimeout(function () { Form.close(); }, 10);\n"
                       "}\n"));
    MenuCloser closer;
    // QPointer turns null when its widget is deleted, so the test can ask about the old controls
    // without touching freed memory.
    QPointer<qthost::ControlWidget> oldClock = &clock();
    QPointer<qthost::ControlWidget> oldCompass = &compass();
    clock().click();
    qttest::settle();
    // Outlasts the 10 ms timer that closes the form.
    QTest::qWait(50);
    EXPECT_TRUE(oldClock.isNull());
    EXPECT_TRUE(oldCompass.isNull());
    ASSERT_TRUE(form.control(QStringLiteral("Bussola1")));
    // Both controls went and one came back, so only the new compass is left.
    EXPECT_EQ(form.controls().size(), 1);
    // The old compass's object says it is gone; the form closed.
    ASSERT_FALSE(failures.isEmpty());
    // The old object must fail although a control of the same name exists: it stands for the
    // control it was made for, not for the name.
    EXPECT_TRUE(failures.last().contains(QStringLiteral("Bussola1 is no longer on the form"))) << failures.last().toStdString();
    EXPECT_FALSE(form.isVisible());
}

// The sample form shows what it showed when C++ set its heading: its code now does.
TEST(SampleFormCode, RendersPixelForPixelAsTheHeadingSetInCpp)
{
    // Both forms share one time object, so their clocks show the same time and only the way the
    // heading was set can differ.
    auto time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
    rt::Loader loader{{CTL_TEST_REGISTRY}};
    QString error;
    qthost::FormWidget before;
    before.setTimeSource(time);
    ASSERT_TRUE(qthost::buildSampleForm(before, loader, false, &error)) << error.toStdString();
    qthost::ControlWidget* compass = before.control(QStringLiteral("Bussola1"));
    // This form's own code is never started; the heading and the animation come from these two
    // calls alone.
    ASSERT_EQ(compass->put("ImpostaAnglo", 135), host::Status::Ok);
    compass->call(QStringLiteral("StartStop"));

    qthost::FormWidget sample;
    sample.setTimeSource(time);
    ASSERT_TRUE(qthost::buildSampleForm(sample, loader, false, &error)) << error.toStdString();
    EXPECT_TRUE(sample.code().contains(QStringLiteral("Bussola1.ImpostaAnglo = 135")));
    // LoadNow runs Form_Load within this call, which is needed because the form is neither shown
    // nor given a turn of the event loop before it is rendered.
    sample.startCode(loader, QStringLiteral("sample"), qthost::FormWidget::CodeStart::LoadNow);
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        EXPECT_EQ(qthost::renderImage(sample, ratio), qthost::renderImage(before, ratio));
    }
}

}  // namespace
