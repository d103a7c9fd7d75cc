// ctlhost design [FORM] [--save FILE] [--time-reference local|zones]
//
// Opens a form document (or the sample form) in a window in design mode: the controls see
// ambient UserMode false and take no clicks; drag a control to move it, drag its lower right
// corner to resize it. Ctrl+S saves the form, atomically, to --save FILE or else to FORM
// (the sample form to sample-form.json), and prints the path. --time-reference sets the
// form's time reference, which it saves with it.

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <cstdio>

#include "apps/ctlhost/command.h"
#include "apps/ctlhost/render_options.h"
#include "container/qt/services/application.h"
#include "container/qt/widgets/form_designer.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/widgets/sample_form.h"

namespace ctlhost {
namespace {

int run(const Options& options, const QCommandLineParser& line);

const Command kDesign{
    QStringLiteral("design"),
    QStringLiteral("open a form in design mode: move, resize, save (Ctrl+S)"),
    {{QStringLiteral("[FORM]"), QStringLiteral("a form document; without it, the sample form")}},
    {{{QStringLiteral("save")}, QStringLiteral("FILE"),
      QStringLiteral("where Ctrl+S saves the form (default FORM, or sample-form.json)")},
     timeReferenceOption()},
    &run};

int run(const Options& options, const QCommandLineParser& line)
{
    const QStringList forms = line.positionalArguments();
    if (forms.size() > 1) return usageError(kDesign, QStringLiteral("more than one FORM ('%1')").arg(forms[1]));
    QString form = forms.isEmpty() ? QString() : forms[0];
    QString target = line.value(QStringLiteral("save"));
    if (!form.isEmpty() && !QFileInfo(form).isFile())
        return usageError(kDesign, QStringLiteral("no form document '%1'").arg(form));
    std::optional<qthost::TimeReference> timeReference;
    QString why;
    if (!readTimeReference(line, timeReference, why)) return usageError(kDesign, why);
    if (!qthost::haveDisplay()) {
        std::fprintf(stderr, "ctlhost design: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "the designer needs a window\n");
        return 1;
    }
    if (target.isEmpty()) target = form.isEmpty() ? QStringLiteral("sample-form.json") : form;

    int argc = 1;
    char name[] = "ctlhost";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    int status = 0;
    {
        rt::Loader loader(registrySearchPath(options));
        qthost::FormWidget window;
        window.setUserMode(false);
        if (timeReference) window.setTimeReference(*timeReference);
        QString error;
        bool loaded = form.isEmpty() ? qthost::buildSampleForm(window, loader, false, &error)
                                     : window.loadFile(loader, form, &error, timeReference);
        if (!loaded) {
            std::fprintf(stderr, "ctlhost design: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        new qthost::FormDesigner(window);
        window.setWindowTitle(window.windowTitle() + QStringLiteral(" [design]"));
        QShortcut save(QKeySequence::Save, &window);
        QObject::connect(&save, &QShortcut::activated, [&] {
            QString why;
            if (window.saveFile(target, &why))
                std::printf("saved %s\n", QFileInfo(target).absoluteFilePath().toLocal8Bit().constData());
            else
                std::fprintf(stderr, "ctlhost design: %s\n", why.toLocal8Bit().constData());
            std::fflush(stdout);
        });
        window.show();
        status = app.exec();
        window.clear();
    }
    return status;
}

}  // namespace
}  // namespace ctlhost
