/*
 * Runs a form's JavaScript and carries calls both ways between the engine and the form. Small
 * JavaScript wrappers, called with bridge objects, supply the globals the code uses. start() binds
 * the controls, evaluates the code and arranges for Form_Load; after that a control's event or a
 * timer enters through invoke(), which calls the function by way of the trampoline while a
 * Watchdog::Running is open. Failures in the first run and in later calls go to report(). Waiting
 * timers hold engine values, so they must go before the engine does.
 */
#include "container/qt/code/form_code.h"

#include <QEvent>
#include <QJSEngine>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

#include "container/qt/code/control_object.h"
#include "container/qt/code/watchdog.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"

namespace qthost {

namespace {

// The global object of a control: a proxy that sends every name to its ControlObject.
const char kMakeControl[] = R"JS((function (bridge) {
  var methods = {};
  return new Proxy({}, {
    get: function (target, key) {
      if (typeof key !== 'string') return undefined;
      if (key === 'toString') return function () { return '[control ' + bridge.name() + ']'; };
      var kind = bridge.kind(key);
      if (kind === 1) return bridge.get(key);
      if (kind === 2) {
        if (!methods[key]) methods[key] = function () { return bridge.call(key, Array.prototype.slice.call(arguments)); };
        return methods[key];
      }
      return undefined;
    },
    set: function (target, key, value) { bridge.put(String(key), value); return true; },
    has: function (target, key) { return typeof key === 'string' && bridge.kind(key) !== 0; },
    defineProperty: function () { return false; },
    deleteProperty: function () { return false; }
  });
}))JS";

// Form, over its FormObject; global, to find the controls' objects.
const char kMakeForm[] = R"JS((function (bridge, global) {
  var form = {
    addControl: function (classId, name, left, top) {
      bridge.addControl(String(classId), String(name), Number(left) || 0, Number(top) || 0);
      return global[name];
    },
    removeControl: function (control) {
      return bridge.removeControl(typeof control === 'string' ? control : String(control.Name));
    },
    resize: function (width, height) { bridge.resize(Number(width), Number(height)); },
    close: function () { bridge.close(); }
  };
  Object.defineProperty(form, 'Name', { get: function () { return bridge.name(); } });
  Object.defineProperty(form, 'Caption', { get: function () { return bridge.caption(); },
                                           set: function (text) { bridge.setCaption(String(text)); } });
  Object.defineProperty(form, 'Width', { get: function () { return bridge.width(); },
                                         set: function (width) { bridge.resize(Number(width), bridge.height()); } });
  Object.defineProperty(form, 'Height', { get: function () { return bridge.height(); },
                                          set: function (height) { bridge.resize(bridge.width(), Number(height)); } });
  Object.defineProperty(form, 'Controls', { get: function () {
    return bridge.controlNames().map(function (name) { return global[name]; });
  } });
  ['Name', 'Caption', 'Width', 'Height', 'Controls'].forEach(function (name) {
    var lower = name.charAt(0).toLowerCase() + name.slice(1);
    Object.defineProperty(form, lower, Object.getOwnPropertyDescriptor(form, name));
  });
  return Object.freeze(form);
}))JS";

// setTimeout and the rest, over the TimerObject.
const char kMakeTimers[] = R"JS((function (timers, global) {
  global.setTimeout = function (f, ms) { return timers.start(f, Number(ms) || 0, false, Array.prototype.slice.call(arguments, 2)); };
  global.setInterval = function (f, ms) { return timers.start(f, Number(ms) || 0, true, Array.prototype.slice.call(arguments, 2)); };
  global.clearTimeout = function (id) { timers.stop(Number(id) || 0); };
  global.clearInterval = global.clearTimeout;
}))JS";

// Calls a function and says what it threw, whatever it threw.
const char kTrampoline[] = R"JS((function (f, args) {
  try { return { value: f.apply(undefined, args) }; } catch (e) { return { thrown: true, error: e }; }
}))JS";

// The line of the form's code where error happened: the first frame of its stack
// ("name@file:line" a line each) in the code's file, not in the container's own glue.
int lineInFile(const QJSValue& error, const QString& file)
{
    static const QRegularExpression kFrame(QStringLiteral("@(.*):(\\d+)$"));
    const QStringList frames = error.property(QStringLiteral("stack")).toString().split(u'\n');
    for (const QString& frame : frames) {
        QRegularExpressionMatch match = kFrame.match(frame);
        if (match.hasMatch() && (match.captured(1) == file || match.captured(1) == QStringLiteral("file:") + file))
            return match.captured(2).toInt();
    }
    // Without a matching frame, the error's own position is used if it names the same file;
    // otherwise the result is 0, which text() takes as no line.
    if (QString named = error.property(QStringLiteral("fileName")).toString();
        named == file || named == QStringLiteral("file:") + file)
        return error.property(QStringLiteral("lineNumber")).toInt();
    return 0;
}

}  // namespace

QString FormCode::Error::text() const
{
    QString place = line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
    // The arg() with several arguments fills its places in one pass, so a "%1" inside the message
    // stays as it is.
    return handler.isEmpty() ? QStringLiteral("%1: %2").arg(place, message)
                             : QStringLiteral("%1: %2: %3").arg(place, handler, message);
}

FormCode::FormCode(FormWidget& form, rt::Loader& loader, const QString& fileName)
    : QObject(&form), form_(&form), loader_(loader), fileName_(fileName), engine_(std::make_unique<QJSEngine>())
{
    // Only the language: no console, no translation functions, no garbage-collection hook,
    // no imports (QJSEngine::installExtensions is not called).
    watchdog_ = std::make_unique<Watchdog>(*engine_, kTimeLimit, kMemoryBudget);
    // Each script is a function in parentheses, so evaluate() returns the function without running
    // it. These two are kept in members and not as global properties.
    makeControl_ = engine_->evaluate(QString::fromLatin1(kMakeControl));
    trampoline_ = engine_->evaluate(QString::fromLatin1(kTrampoline));
    QJSValue global = engine_->globalObject();
    engine_->evaluate(QString::fromLatin1(kMakeTimers))
        .call({engine_->newQObject(new TimerObject(*this)), global});
    global.setProperty(QStringLiteral("Form"), engine_->evaluate(QString::fromLatin1(kMakeForm))
                                                   .call({engine_->newQObject(new FormObject(*this)), global}));
}

FormCode::~FormCode()
{
    // As children the timers would be deleted by ~QObject, after the members and so after the
    // engine. Their connections hold QJSValues, so they are deleted here first.
    for (QTimer* timer : std::as_const(timers_)) delete timer;
    timers_.clear();
    // The watchdog's thread ends before the engine goes.
    watchdog_.reset();
}

void FormCode::setTimeLimit(std::chrono::milliseconds limit) { watchdog_->setLimit(limit); }

bool FormCode::start(const QString& code, bool loadNow)
{
    if (!form_) return false;
    // Binding comes before evaluation, so that the code's top-level statements can already use the
    // controls.
    for (ControlWidget* control : form_->controls()) bind(*control);
    if (!code.isEmpty()) {
        QJSValue result;
        Watchdog::Stop stop = Watchdog::Stop::None;
        {
            // The scope ends before the result is examined: closing Running lifts an interrupt it
            // caused, and stop has to be read while it is still open.
            Watchdog::Running running(*watchdog_);
            result = engine_->evaluate(code, fileName_, 1);
            stop = running.stop();
        }
        if (result.isError() || stop != Watchdog::Stop::None) {
            Error error{fileName_, result.property(QStringLiteral("lineNumber")).toInt(), {}, result.toString()};
            if (stop == Watchdog::Stop::Time)
                error.message = tr("stopped: the code ran for more than %1 ms").arg(watchdog_->limit().count());
            // The shift turns bytes back into MiB: 256 << 20 bytes shows as 256.
            if (stop == Watchdog::Stop::Memory)
                error.message = tr("stopped: the code took more than %1 MiB of memory").arg(kMemoryBudget >> 20);
            report(error);
            // Code that does not compile has no handlers, so Form_Load is not arranged. After
            // other errors the start goes on: function declarations are hoisted, so handlers
            // declared below the failing line exist.
            if (result.isError() && result.property(QStringLiteral("name")).toString() == QLatin1String("SyntaxError"))
                return false;
        }
    }
    if (loadNow) {
        runLoad();
    } else if (form_->isVisible()) {
        // With this as context, the call is dropped if the object is destroyed before the event
        // loop gets to it.
        QTimer::singleShot(0, this, &FormCode::runLoad);
    } else {
        loadPending_ = true;
        form_->installEventFilter(this);
    }
    return true;
}

bool FormCode::eventFilter(QObject* watched, QEvent* event)
{
    // The flag and the filter are both cleared at the first Show, so hiding the form and showing
    // it again does not run Form_Load twice.
    if (watched == form_ && event->type() == QEvent::Show && loadPending_) {
        loadPending_ = false;
        form_->removeEventFilter(this);
        // After the show has been dispatched: the controls are shown and laid out.
        QTimer::singleShot(0, this, &FormCode::runLoad);
    }
    return QObject::eventFilter(watched, event);
}

void FormCode::runLoad()
{
    QJSValue handler = engine_->globalObject().property(QStringLiteral("Form_Load"));
    if (handler.isCallable()) invoke(QStringLiteral("Form_Load"), handler);
}

void FormCode::bind(ControlWidget& control)
{
    const QString name = control.objectName();
    // This runs the wrapper alone, none of the form's code, so no Running is opened.
    QJSValue object = makeControl_.call({engine_->newQObject(new ControlObject(*this, control))});
    engine_->globalObject().setProperty(name, object);
    QPointer<ControlWidget> guarded(&control);
    // Each call adds a connection, so bind a control once; a second time would run its handlers
    // twice per event.
    connect(&control, &ControlWidget::eventRaised, this, [this, guarded](const QString& event) {
        if (guarded) handleEvent(guarded, event);
    });
}

// Only the global name goes. The event connection made by bind() lasts until the control or this
// object is destroyed.
void FormCode::unbind(const QString& name) { engine_->globalObject().deleteProperty(name); }

void FormCode::handleEvent(ControlWidget* control, const QString& event)
{
    // Control "Clock1" and event "CambioZona" give "Clock1_CambioZona", matched with case. The
    // lookup is made at each event, so a handler the code assigns later is found; an event without
    // one is ignored.
    const QString handlerName = control->objectName() + QLatin1Char('_') + event;
    QJSValue handler = engine_->globalObject().property(handlerName);
    if (handler.isCallable()) invoke(handlerName, handler);
}

QJSValue FormCode::invoke(const QString& handler, QJSValue function, const QJSValueList& args)
{
    // The trampoline hands its second argument to apply(), which needs the arguments as one
    // JavaScript array.
    QJSValue array = engine_->newArray(static_cast<uint>(args.size()));
    for (int i = 0; i < args.size(); ++i) array.setProperty(static_cast<quint32>(i), args[i]);
    QJSValue outcome;
    Watchdog::Stop stop = Watchdog::Stop::None;
    {
        Watchdog::Running running(*watchdog_);
        outcome = trampoline_.call({function, array});
        stop = running.stop();
    }
    // A thrown value comes back as data, in an object marked thrown, so a handler that returns an
    // Error object is not mistaken for one that failed. A stop counts as failure even if the
    // function returned normally.
    if (stop == Watchdog::Stop::None && !outcome.isError() && !outcome.property(QStringLiteral("thrown")).toBool())
        return outcome.property(QStringLiteral("value"));

    // outcome is itself an error when the trampoline could not return its object; otherwise the
    // thrown value is in its error property.
    QJSValue thrown = outcome.isError() ? outcome : outcome.property(QStringLiteral("error"));
    Error error{fileName_, 0, handler, thrown.toString()};
    // Code may throw anything: for throw 'x' the message is "x" and the line stays 0, since a
    // string has no stack.
    if (thrown.isError()) error.line = lineInFile(thrown, fileName_);
    if (stop == Watchdog::Stop::Time)
        error.message = tr("stopped: the handler ran for more than %1 ms").arg(watchdog_->limit().count());
    if (stop == Watchdog::Stop::Memory)
        error.message = tr("stopped: the handler took more than %1 MiB of memory").arg(kMemoryBudget >> 20);
    report(error);
    return QJSValue(QJSValue::UndefinedValue);
}

void FormCode::report(Error error)
{
    if (error.message.size() > 1000) error.message = error.message.left(1000) + QStringLiteral("...");
    std::fprintf(stderr, "%s\n", error.text().toLocal8Bit().constData());
    // The list keeps the first 1000 errors, so an interval that fails at each tick cannot grow it
    // without end; later ones still reach stderr and failed().
    if (errors_.size() < 1000) errors_ << error;
    emit failed(error);
}

int FormCode::startTimer(QJSValue function, int milliseconds, bool repeat, const QJSValueList& args)
{
    // The 1001st waiting timer is refused with a RangeError raised in the engine. A repeating
    // timer counts until it is stopped.
    if (timers_.size() >= kMaxTimers) {
        engine_->throwError(QJSValue::RangeError, tr("more than %1 timers at once").arg(kMaxTimers));
        return 0;
    }
    // Ids start at 1, which leaves 0 to mean that no timer was made.
    const int id = nextTimer_++;
    auto* timer = new QTimer(this);
    timer->setSingleShot(!repeat);
    // setInterval with 0 ms runs every 10 ms, while setTimeout with -5 becomes 0 and fires on a
    // coming turn of the event loop.
    timer->setInterval(repeat ? qMax(milliseconds, kMinInterval) : qMax(milliseconds, 0));
    timers_.insert(id, timer);
    const QString name = repeat ? QStringLiteral("setInterval") : QStringLiteral("setTimeout");
    connect(timer, &QTimer::timeout, this, [this, id, repeat, name, function, args] {
        // A one-shot timer leaves the table before its function runs, so it no longer counts
        // towards the limit and the function can set a new one in its place.
        if (!repeat) stopTimer(id);
        invoke(name, function, args);
    });
    timer->start();
    return id;
}

// take() gives null for an id that is unknown, already fired or 0, so stopping such a timer does
// nothing.
void FormCode::stopTimer(int id)
{
    // The connection goes now, with the function it holds: no value of the engine may
    // outlive it.
    if (QTimer* timer = timers_.take(id)) {
        timer->stop();
        timer->disconnect();
        // The timer may be the one whose timeout is being delivered, so it is not deleted on the
        // spot.
        timer->deleteLater();
    }
}

}  // namespace qthost
