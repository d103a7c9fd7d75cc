// Every designer operation on all the controls of a form of N clocks, selected: move,
// resize, align, delete, paste, each with its undo and redo, each settled (the events it
// posts handled, the window repainted). Under callgrind each operation is counted on its
// own: the counters are zeroed before it and dumped after it under its name.
//
//   bench_designer ops N      one dump per operation at N controls (run under callgrind
//                             with --collect-atstart=no; scripts/bench.sh reads the dumps);
//                             run on its own, the wall time of each
//   bench_designer paste N    the wall time of pasting N clocks into an empty form, and
//                             of its undo (times: noisy on a shared machine)

#include <valgrind/callgrind.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QUndoStack>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "container/qt/designer/design_editor.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/designer_window.h"
#include "container/qt/designer/form_items.h"
#include "container/qt/designer/fragment.h"
#include "container/qt/services/time_services.h"
#include "container/qt/widgets/control_widget.h"
#include "runtime/loader.h"

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QList<qthost::ControlWidget*> controlsOf(const qthost::DesignForm& form)
{
    QList<qthost::ControlWidget*> controls;
    for (QWidget* item : form.items())
        if (auto* control = qobject_cast<qthost::ControlWidget*>(item)) controls << control;
    return controls;
}

// A designer window holding count clocks in rows, all selected.
struct Bench {
    explicit Bench(int count) : loader({CTL_BUNDLED_REGISTRY}), window(loader, {CTL_BUNDLED_REGISTRY})
    {
        qthost::DesignerWindow::Prompts quiet;
        quiet.error = [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); };
        window.setPrompts(quiet);
        // A clock standing still: no tick redraws a hand between two operations.
        window.setTimeSource(std::make_shared<qthost::FixedTime>(QDateTime(QDate(2026, 12, 18), QTime(10, 8, 30))));
        window.form().setFormProperty(QStringLiteral("Width"), 200000, nullptr);
        window.form().setFormProperty(QStringLiteral("Height"), 200000, nullptr);
        window.show();
        for (int i = 0; i < count; ++i) {
            QString error;
            if (!window.editor().place(QStringLiteral("Delvaro.Clock"), QStringLiteral("Clock"),
                                       QRect(8 + (i % 40) * 64, 8 + (i / 40) * 64, 48, 48), &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                std::exit(1);
            }
        }
        // No timer round of the clocks' ticks among the measured operations.
        if (count > 0) window.editor().editControls(controlsOf(window.form()), QStringLiteral("TimerStart"), false, nullptr);
        window.undoStack().clear();
        window.form().select(window.form().items());
        settle();
    }

    rt::Loader loader;
    qthost::DesignerWindow window;
};

// Outside callgrind it prints the operation's wall time instead (noisy on a shared machine).
void count(const char* name, const std::function<void()>& operation)
{
    QElapsedTimer timer;
    timer.start();
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    operation();
    settle();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
    if (!RUNNING_ON_VALGRIND) std::printf("%s %.1f ms\n", name, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

void operations(int n)
{
    Bench bench(n);
    qthost::DesignEditor& editor = bench.window.editor();
    QUndoStack& stack = bench.window.undoStack();
    qthost::DesignForm& form = bench.window.form();
    auto undoRedo = [&](const char* what) {
        count((std::string(what) + "-undo").c_str(), [&] { stack.undo(); });
        count((std::string(what) + "-redo").c_str(), [&] { stack.redo(); });
    };
    count("move", [&] { editor.moveSelection(QPoint(8, 0)); });
    undoRedo("move");
    count("resize", [&] { editor.resizeSelection(QSize(8, 0)); });
    undoRedo("resize");
    count("align", [&] { editor.arrange(qthost::Arrangement::AlignLeft); });
    undoRedo("align");
    count("select-all", [&] {
        form.select({});
        form.select(form.items());
    });
    editor.copy();
    count("delete", [&] { editor.deleteSelection(); });
    undoRedo("delete");
    stack.undo();  // the controls back, for the paste beside them
    settle();
    count("paste", [&] { editor.paste(); });
    undoRedo("paste");
}

void timedPaste(int n)
{
    // The clipboard holds n clocks, saved from one (placing them one by one first would
    // measure the placing).
    Bench source(1);
    doc::ControlEntry clock;
    if (!qthost::itemEntry(source.window.form().items().front(), clock, nullptr)) std::exit(1);
    std::vector<doc::ControlEntry> entries(static_cast<std::size_t>(n), clock);
    for (int i = 0; i < n; ++i) {
        entries[static_cast<std::size_t>(i)].name = "Clock" + std::to_string(i + 1);
        entries[static_cast<std::size_t>(i)].left = static_cast<host::Single>(120 + (i % 100) * 240);
        entries[static_cast<std::size_t>(i)].top = static_cast<host::Single>(120 + (i / 100) * 240);
    }
    QGuiApplication::clipboard()->setMimeData(qthost::fragmentMimeData(entries, nullptr).release());
    Bench target(0);
    QElapsedTimer timer;
    timer.start();
    target.window.editor().paste();
    settle();
    const qint64 paste = timer.elapsed();
    timer.restart();
    target.window.undoStack().undo();
    settle();
    std::printf("paste %d %lld ms, undo %lld ms\n", n, static_cast<long long>(paste),
                static_cast<long long>(timer.elapsed()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_designer ops|paste N\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    if (mode == "ops") operations(n);
    else if (mode == "paste") timedPaste(n);
    else return 2;
    return 0;
}
