/*
 * Shows a design as a running form: the constructor fills a FormWidget with items from the
 * document, passes the controls' events and the code's failures on as its own signals, then starts
 * the code. Closing hides the window and emits closed(), but the object lives on until its owner
 * or parent deletes it.
 */
#include "container/qt/designer/run_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QShortcut>
#include <QVBoxLayout>

#include "container/qt/designer/form_items.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"

namespace qthost {

RunWindow::RunWindow(rt::Loader& loader, const doc::FormDocument& document,
                     std::shared_ptr<host::TimeSource> time, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(new FormWidget(this))
{
    setObjectName(QStringLiteral("runWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    form_->setObjectName(QStringLiteral("runForm"));
    form_->setUserMode(true);
    form_->setTimeSource(std::move(time));
    problems_ = loadItems(*form_, loader, document, tr("the running form"));
    // Connected before startCode, so an event that a control raises while the code starts is
    // relayed too. Items that are not ControlWidgets are passed over.
    for (QWidget* item : formItems(*form_)) {
        auto* control = qobject_cast<ControlWidget*>(item);
        if (!control) continue;
        connect(control, &ControlWidget::eventRaised, this,
                [this, control](const QString& name) { emit eventRaised(control->objectName(), name); });
    }
    // The form's code, its errors named by the form: they go to the event log.
    connect(form_, &FormWidget::codeFailed, this, &RunWindow::codeFailed);
    form_->startCode(loader, form_->formName());
    form_->setFixedSize(form_->size());
    setWindowTitle(tr("%1 [running]").arg(form_->caption().isEmpty() ? form_->formName() : form_->caption()));
    auto* stop = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5), this);
    connect(stop, &QShortcut::activated, this, &QWidget::close);
}

// Clears the form while this object is still whole; left to the QWidget destructor, the form would
// go after problems_ and the RunWindow part.
RunWindow::~RunWindow() { form_->clear(); }

void RunWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

}  // namespace qthost
