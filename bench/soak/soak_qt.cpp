// The soak of soak_headless on the Qt container, in real time on Qt's offscreen platform: a
// form with a clock and a compass; the clock's own timer ticks every wall-clock second, and
// every second the same random mix of clicks (a real QMenu, chosen or dismissed), resizes,
// property writes, saves and compass turns arrives. It measures the heap in use (mallinfo2)
// after a warm-up and at the end, and prints a sample every minute on standard error.
//
//   soak_qt [--seconds 600] [--seed 1] [--bound BYTES]
//
// Not part of the test suite (it runs for minutes); scripts/soak.sh runs it.

#include <malloc.h>

#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/scenes/scenes.h"
#include "bench/soak/soak_actions.h"
#include "container/document/form_document.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "container/script/values.h"

namespace {

std::size_t heapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "soak_qt: %s\n", what.c_str());
    std::exit(2);
}

// A write or a call by name with a host variant, as the script gives it.
void invoke(qthost::ControlWidget& widget, const char* name, rt::InvokeKind kind, std::vector<host::Variant> args)
{
    host::DispId id = scenes::idOf(*widget.dispatch(), host::fromUtf8(name));
    host::Variant result;
    host::Status status = widget.dispatch()->invoke(id, kind, args, &result);
    if (host::failed(status)) fail(std::string(name) + " failed with " + std::string(host::statusName(status)));
}

void put(qthost::ControlWidget& widget, const std::string& member, const std::string& literal)
{
    host::Variant value;
    std::string error;
    if (host::failed(script::parseValue(literal, value, error))) fail(member + ": " + error);
    invoke(widget, member.c_str(), rt::InvokeKind::Put, {std::move(value)});
}

// A click as the user makes it: the zone menu opens as a real QMenu, and a timer inside its
// event loop picks the row (or closes the menu) as a user would.
void click(qthost::ControlWidget& clock, int choice)
{
    QTimer::singleShot(20, [choice] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(top);
            if (!menu || !menu->isVisible()) continue;
            if (choice >= 0 && choice < menu->actions().size()) menu->actions().at(choice)->trigger();
            else menu->close();
        }
    });
    host::Status status = clock.click();
    if (host::failed(status)) fail("a click failed with " + std::string(host::statusName(status)));
}

void perform(const soak::Action& action, qthost::FormWidget& form, qthost::ControlWidget& clock,
             qthost::ControlWidget& compass)
{
    using Kind = soak::Action::Kind;
    switch (action.kind) {
    case Kind::Tick: break;  // the clock's own timer ticks
    case Kind::Click: click(clock, action.choice); break;
    case Kind::Resize: clock.resizeInTwips(QSizeF(action.width, action.height)); break;
    case Kind::Put: put(clock, action.member, action.value); break;
    case Kind::Save: {
        doc::FormDocument document;
        std::string text, error;
        QString why;
        if (!form.toDocument(document, &why)) fail("saving the form: " + why.toStdString());
        if (!doc::serialize(document, text, error)) fail("saving the form: " + error);
        break;
    }
    case Kind::Turn:
        invoke(compass, "ImpostaAnglo", rt::InvokeKind::Put, {host::Variant(static_cast<host::Integer>(action.angle))});
        invoke(compass, "DisegnaLancetta", rt::InvokeKind::Method, {});
        break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    long long seconds = 600, bound = -1;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        long long value = std::atoll(argv[i + 1]);
        if (flag == "--seconds") seconds = value;
        else if (flag == "--seed") seed = static_cast<unsigned>(value);
        else if (flag == "--bound") bound = value;
        else fail("usage: soak_qt [--seconds N] [--seed S] [--bound BYTES]");
    }
    auto app = scenes::startQt(argc, argv);
    long long growth = 0;
    std::size_t heapStart = 0, heapEnd = 0;
    long long actions = 0;
    {
        qthost::FormWidget form;
        QString error;
        qthost::ControlWidget* clock = form.addControl(scenes::loader(), "Delvaro.Clock", soak::kClock, {0, 0}, &error);
        if (!clock) fail(error.toStdString());
        qthost::ControlWidget* compass =
            form.addControl(scenes::loader(), "Sorvent.Bussola", soak::kCompass, {6200, 0}, &error);
        if (!compass) fail(error.toStdString());
        put(*compass, "Delay", "0");
        form.resizeInTwips(QSizeF(9000, 6200));
        form.show();

        std::mt19937 random(seed);
        const long long warmUp = std::min<long long>(seconds / 4, 60);
        long long elapsed = 0;
        QTimer second;
        bool busy = false;  // a turn or an open menu runs the event loop inside a second
        QObject::connect(&second, &QTimer::timeout, [&] {
            if (busy) return;
            busy = true;
            if (elapsed == warmUp) heapStart = heapInUse();
            if (elapsed % 60 == 0)
                std::fprintf(stderr, "soak_qt: %lld s, heap %zu bytes\n", elapsed, heapInUse());
            for (const soak::Action& action : soak::secondOfWork(random)) {
                perform(action, form, *clock, *compass);
                ++actions;
            }
            if (++elapsed > seconds) QCoreApplication::quit();
            busy = false;
        });
        second.start(1000);
        QApplication::exec();
        heapEnd = heapInUse();
        growth = static_cast<long long>(heapEnd) - static_cast<long long>(heapStart);
    }
    std::printf("{\"seconds\":%lld,\"actions\":%lld,\"heapStart\":%zu,\"heapEnd\":%zu,\"growth\":%lld}\n", seconds,
                actions, heapStart, heapEnd, growth);
    if (bound >= 0 && growth > bound) {
        std::fprintf(stderr, "soak_qt: the heap grew by %lld bytes, more than the bound of %lld\n", growth, bound);
        return 1;
    }
    return 0;
}
