#pragma once
// The form running from the designer: a window of its own with fresh instances read from
// the design's document, in run mode (ambient UserMode true, clocks ticking, clicks reaching
// the controls), its code running (Form_Load once it shows, the handlers of the controls'
// events). Closing it, or Shift+F5 in it, ends the run.

#include <QStringList>
#include <QWidget>
#include <memory>

#include "container/document/form_document.h"
#include "host/site.h"
#include "runtime/loader.h"

namespace qthost {

class FormWidget;

class RunWindow final : public QWidget {
    Q_OBJECT
public:
    RunWindow(rt::Loader& loader, const doc::FormDocument& document,
              std::shared_ptr<host::TimeSource> time, QWidget* parent = nullptr);
    ~RunWindow() override;

    FormWidget& form() const { return *form_; }
    // The controls that could not be made and show as placeholders.
    const QStringList& problems() const { return problems_; }

signals:
    // A control of the running form raised an event.
    void eventRaised(const QString& control, const QString& event);
    // The form's code failed at line (0 where unknown); the form runs on.
    void codeFailed(const QString& message, int line);
    // The window is closing: the run is over.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FormWidget* form_;
    QStringList problems_;
};

}  // namespace qthost
