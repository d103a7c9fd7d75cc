#pragma once
// FormCode: the JavaScript of a form, running in a QJSEngine beside the form in run mode.
//
//   qthost::FormCode code(form, loader, QStringLiteral("clock.json"));
//   code.start(form.code());      // evaluates the code; Form_Load runs once the form shows
//
// The code sees every control of the form as a global object by its name (Clock1), with the
// control's properties, methods and events by the control's own names or the typed classes'
// (Clock1.ZonaFusoOrario, Clock1.zonaFusoOrario; names ignore case), and Form (caption,
// size, its controls, addControl, removeControl, close). Handlers connect by name:
// Form_Load() runs after every control is loaded and the form is shown, CONTROL_EVENT()
// when the control raises EVENT (its arguments as parameters). setTimeout, setInterval,
// clearTimeout and clearInterval run functions from the event loop.
//
// The engine has the language and these objects only: no console, no files, no processes,
// no network, no imports. Errors never end the form: a syntax error, an exception, code that
// runs past the time limit or grows the memory past its budget is reported (stderr, the
// failed() signal) naming the file, the line and the handler, and the form runs on.
// docs/documents.md describes all of it for the authors of forms.

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

#include "runtime/loader.h"

class QJSEngine;
class QTimer;

namespace qthost {

class ControlWidget;
class FormWidget;
class Watchdog;

class FormCode : public QObject {
    Q_OBJECT
public:
    // The longest one call into the code may run, and how much it may grow the process.
    static constexpr std::chrono::milliseconds kTimeLimit{2000};
    static constexpr std::size_t kMemoryBudget = std::size_t{256} << 20;  // 256 MiB
    // Timers the code may have waiting at once, and the shortest interval of a repeating one.
    static constexpr int kMaxTimers = 1000;
    static constexpr int kMinInterval = 10;  // milliseconds

        // The code of form, which is named fileName in messages; loader makes the controls the
    // code adds and must outlive this object. The object is a child of the form.
    FormCode(FormWidget& form, rt::Loader& loader, const QString& fileName);
    ~FormCode() override;

    // Evaluates code, binds the controls and, once the form is shown (at once when it is),
    // runs Form_Load from the event loop; with loadNow, before it returns. False when the
    // code does not compile, after reporting it; the form runs on without code.
    bool start(const QString& code, bool loadNow = false);

    void setTimeLimit(std::chrono::milliseconds limit);

    // One error, as failed() reports it.
    struct Error {
        QString file;
        int line = 0;  // 0 where the engine gives none
        QString handler;  // the function the form called, empty for the code's first run
        QString message;
        // "clock.json:3: Clock1_CambioZona: ReferenceError: x is not defined"
        QString text() const;
    };
    const QList<Error>& errors() const { return errors_; }

    // --- for the objects the code sees --------------------------------------------------
    QJSEngine& engine() const { return *engine_; }
    FormWidget* form() const { return form_; }
    rt::Loader& loader() const { return loader_; }
    // Gives the control its global object and connects its events to their handlers.
    void bind(ControlWidget& control);
    // Takes the control's global object away.
    void unbind(const QString& name);
    // Runs function (a handler by name, or a timer's) with args under the watchdog;
    // reports an error it ends with. The result, undefined after an error.
    QJSValue invoke(const QString& handler, QJSValue function, const QJSValueList& args = {});
    Watchdog& watchdog() const { return *watchdog_; }

    // Timers: an id above 0, or 0 (after reporting why) when no timer can be made.
    int startTimer(QJSValue function, int milliseconds, bool repeat, const QJSValueList& args);
    void stopTimer(int id);

signals:
    // The code failed; the form runs on.
    void failed(const FormCode::Error& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runLoad();
    void handleEvent(ControlWidget* control, const QString& event);
    void report(Error error);

    QPointer<FormWidget> form_;
    rt::Loader& loader_;
    QString fileName_;
    std::unique_ptr<QJSEngine> engine_;
    std::unique_ptr<Watchdog> watchdog_;
    QJSValue makeControl_;  // the function that makes a control's global object
    QJSValue trampoline_;   // calls a function and returns what it threw
    QHash<int, QTimer*> timers_;
    int nextTimer_ = 1;
    bool loadPending_ = false;
    QList<Error> errors_;
};

}  // namespace qthost
