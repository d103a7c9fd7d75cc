#include "container/qt/designer/designer_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include "container/document/form_document.h"
#include "container/qt/designer/arrange.h"
#include "container/qt/designer/design_canvas.h"
#include "container/qt/designer/design_editor.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/designer_dialogs.h"
#include "container/qt/designer/edit_commands.h"
#include "container/qt/designer/event_log.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/designer/naming.h"
#include "container/qt/designer/property_sheet.h"
#include "container/qt/designer/run_window.h"
#include "container/qt/designer/toolbox.h"
#include "container/qt/services/picture.h"
#include "container/qt/widgets/control_widget.h"

namespace qthost {
namespace {

// How often the sheet reads the shown values again, for those a control changes by itself
// (a clock's Hours as it reads the time).
constexpr int kSheetRefreshMs = 1000;

const QString kFileFilter = QStringLiteral("Form documents (*.json);;All files (*)");

bool changesProperties(const QUndoCommand* command)
{
    return !dynamic_cast<const GeometryCommand*>(command) && !dynamic_cast<const StackCommand*>(command) &&
           !dynamic_cast<const RenameCommand*>(command);
}

}  // namespace

DesignerWindow::DesignerWindow(rt::Loader& loader, const std::vector<std::string>& registryFiles,
                               QWidget* parent)
    : QMainWindow(parent), loader_(loader), undoStack_(new QUndoStack(this)),
      form_(new DesignForm(loader, this)), editor_(new DesignEditor(*form_, *undoStack_, this)),
      canvas_(new DesignCanvas(*editor_)), toolbox_(new Toolbox), sheet_(new PropertySheet(*editor_)),
      eventLog_(new EventLog)
{
    setObjectName(QStringLiteral("designerWindow"));
    setCentralWidget(canvas_);
    editor_->setPasteOffset(canvas_->gridStep());
    editor_->setGridStep(canvas_->gridStep());
    toolbox_->setClasses(catalogClasses(loader, registryFiles));
    sheet_->setObjectName(QStringLiteral("propertySheet"));
    sheet_->setUnsavedReadOnly(true);
    sheet_->setPlacementShown(true);
    buildDocks();
    buildActions();

    prompts_.saveChanges = [this](const QString& question) {
        std::unique_ptr<QMessageBox> box = unsavedChangesBox(question, this);
        box->exec();
        return box->standardButton(box->clickedButton());
    };
    prompts_.error = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Form designer"), message);
    };
    prompts_.fileName = [this](bool forSaving, const QString& current) {
        return forSaving ? QFileDialog::getSaveFileName(this, QStringLiteral("Save the form as"), current, kFileFilter)
                         : QFileDialog::getOpenFileName(this, QStringLiteral("Open a form"), current, kFileFilter);
    };
    prompts_.propertyName = [this](const QStringList& names) {
        bool ok = false;
        QString name = QInputDialog::getItem(this, tr("Go to a property"), tr("&Property:"), names, 0, true, &ok);
        return ok ? name : QString();
    };
    prompts_.newName = [this](const QString& current) {
        QWidget* item = form_->item(current);
        RenameDialog dialog(current, [this, item](const QString& name) {
            return nameFault(name, [&](const QString& n) { return form_->nameTaken(n, item); });
        }, this);
        return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
    };

    connect(toolbox_, &Toolbox::classPicked, canvas_, &DesignCanvas::setPickedClass);
    connect(canvas_, &DesignCanvas::placed, toolbox_, &Toolbox::clearPick);
    connect(canvas_, &DesignCanvas::failed, this, &DesignerWindow::showError);
    connect(toolbox_, &Toolbox::placeRequested, this, [this](const CatalogClass& cls) {
        QString error;
        if (editor_->place(cls.progId, cls.name, QRect(), &error, DesignEditor::Where::FreeSpot)) {
            toolbox_->clearPick();
            canvas_->overlay().setFocus(Qt::OtherFocusReason);
        } else {
            showError(error);
        }
    });
    connect(canvas_, &DesignCanvas::geometryShown, this, [this](const QString& text) {
        statusBar()->showMessage(text, 4000);
        sheet_->refreshPlacement();  // a drag moves the controls before its undo step
    });
    connect(form_, &DesignForm::selectionChanged, this, &DesignerWindow::selectionChanged);
    connect(form_, &DesignForm::controlChanged, this, [this] {
        changedByControls_ = true;
        updateTitle();
        sheet_->refresh();
    });
    connect(form_, &DesignForm::itemsChanged, this, &DesignerWindow::updateTitle);
    connect(form_, &DesignForm::itemsChanged, sheet_, &PropertySheet::refreshTitle);
    connect(undoStack_, &QUndoStack::indexChanged, this, [this](int index) {
        // Moving, resizing, restacking and renaming change no property: the sheet reads
        // its values again only after the other steps (for 500 selected controls a full
        // read costs more than the move).
        const int from = std::min(index, shownIndex_), to = std::max(index, shownIndex_);
        shownIndex_ = index;
        bool properties = false;
        for (int i = from; i < to && !properties; ++i) properties = changesProperties(undoStack_->command(i));
        if (properties) sheet_->refresh();
        else sheet_->refreshPlacement();
        updateTitle();
        updateActions();
    });
    connect(undoStack_, &QUndoStack::cleanChanged, this, &DesignerWindow::updateTitle);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &DesignerWindow::updateActions);
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, sheet_, &PropertySheet::refresh);
    refresh->start(kSheetRefreshMs);

    selectionChanged();
    updateTitle();
    resize(1100, 760);
    canvas_->overlay().setFocus();
}

DesignerWindow::~DesignerWindow()
{
    if (run_) delete run_.data();
    // The parts go one by one now (the undo stack says so as it empties): nothing of this
    // window answers them any more, and nothing shows a control once they start to go.
    undoStack_->disconnect();
    form_->disconnect();
    toolbox_->disconnect();
    canvas_->disconnect();
    sheet_->showControls({});
    form_->widget().clear();
}

void DesignerWindow::setPrompts(Prompts prompts)
{
    if (prompts.saveChanges) prompts_.saveChanges = std::move(prompts.saveChanges);
    if (prompts.error) prompts_.error = std::move(prompts.error);
    if (prompts.fileName) prompts_.fileName = std::move(prompts.fileName);
    if (prompts.newName) prompts_.newName = std::move(prompts.newName);
    if (prompts.propertyName) prompts_.propertyName = std::move(prompts.propertyName);
}

void DesignerWindow::buildDocks()
{
    auto dock = [this](const char* name, const QString& title, QWidget* content, Qt::DockWidgetArea area) {
        auto* widget = new QDockWidget(title, this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setWidget(content);
        addDockWidget(area, widget);
        return widget;
    };
    QDockWidget* tools = dock("toolboxDock", QStringLiteral("Toolbox"), toolbox_, Qt::LeftDockWidgetArea);
    QDockWidget* properties = dock("propertyDock", QStringLiteral("Properties"), sheet_, Qt::RightDockWidgetArea);
    resizeDocks({tools, properties}, {170, 330}, Qt::Horizontal);
    dock("eventLogDock", QStringLiteral("Events"), eventLog_, Qt::BottomDockWidgetArea)->hide();  // shown by a run
}

void DesignerWindow::buildActions()
{
    auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                      std::function<void()> run) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, std::move(run));
        menu->addAction(action);
        addAction(action);  // its shortcut works while a dock has the focus, too
        return action;
    };
    auto report = [this](bool ok, const QString& error) {
        if (!ok && !error.isEmpty()) showError(error);
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, "actionNew", QStringLiteral("&New"), QKeySequence::New, [this] { newForm(); });
    add(file, "actionOpen", QStringLiteral("&Open..."), QKeySequence::Open, [this] {
        if (!maybeSave()) return;
        QString path = prompts_.fileName(false, path_);
        if (!path.isEmpty()) loadFile(path);
    });
    add(file, "actionSave", QStringLiteral("&Save"), QKeySequence::Save, [this] { save(); });
    add(file, "actionSaveAs", QStringLiteral("Save &As..."), QKeySequence::SaveAs, [this] {
        QString path = prompts_.fileName(true, path_);
        if (!path.isEmpty()) saveAs(path);
    });
    file->addSeparator();
    add(file, "actionQuit", QStringLiteral("&Quit"), QKeySequence::Quit, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undo = undoStack_->createUndoAction(this, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack_->createRedoAction(this, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    add(edit, "actionCut", QStringLiteral("Cu&t"), QKeySequence::Cut, [=, this] {
        QString error;
        report(editor_->cut(&error), error);
    });
    add(edit, "actionCopy", QStringLiteral("&Copy"), QKeySequence::Copy, [=, this] {
        QString error;
        report(editor_->copy(&error), error);
    });
    add(edit, "actionPaste", QStringLiteral("&Paste"), QKeySequence::Paste, [=, this] {
        QString error;
        report(editor_->paste(&error), error);
    });
    add(edit, "actionDuplicate", QStringLiteral("D&uplicate"), QKeySequence(Qt::CTRL | Qt::Key_D), [=, this] {
        QString error;
        report(editor_->duplicate(&error), error);
    });
    add(edit, "actionDelete", QStringLiteral("&Delete"), QKeySequence::Delete, [=, this] {
        QString error;
        report(editor_->deleteSelection(&error), error);
    });
    add(edit, "actionRename", QStringLiteral("Re&name..."), QKeySequence(Qt::Key_F2), [this] { renameSelected(); });
    edit->addSeparator();
    // The parts of the window from the keyboard.
    add(edit, "actionGoToToolbox", tr("Go to the Toolbo&x"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X), [this] {
        toolbox_->setFocus(Qt::ShortcutFocusReason);
    });
    add(edit, "actionGoToProperty", tr("Go to a &Property..."), QKeySequence(Qt::Key_F4), [this] {
        QString name = prompts_.propertyName(sheet_->rowNames());
        if (!name.isEmpty() && !sheet_->focusRow(name))
            statusBar()->showMessage(tr("The property sheet lists no property '%1' that can be set").arg(name), 5000);
    });
    add(edit, "actionGoToForm", tr("Go to the &Form"), QKeySequence(Qt::SHIFT | Qt::Key_F7), [this] {
        canvas_->overlay().setFocus(Qt::ShortcutFocusReason);
    });
    edit->addSeparator();
    add(edit, "actionSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll,
        [this] { form_->select(form_->items()); });

    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormat"));
    for (const ArrangementInfo& info : kArrangements) {
        Arrangement arrangement = info.arrangement;
        add(format, info.name, QString::fromLatin1(info.text), QKeySequence(), [this, arrangement] {
            editor_->arrange(arrangement);
        });
    }
    format->addSeparator();
    add(format, "actionBringToFront", QStringLiteral("Bring to &Front"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight),
        [this] { editor_->bringToFront(); });
    add(format, "actionSendToBack", QStringLiteral("Send to Bac&k"), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft),
        [this] { editor_->sendToBack(); });
    QAction* tabOrder = add(format, "actionTabOrder", tr("&Tab Order"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [] {});
    tabOrder->setCheckable(true);
    connect(tabOrder, &QAction::toggled, canvas_, [this](bool on) {
        canvas_->setTabOrderMode(on);
        if (on) {
            canvas_->overlay().setFocus(Qt::ShortcutFocusReason);
            statusBar()->showMessage(tr("Tab order: click the controls, or Tab to each and press Return, in the order "
                                        "they take the focus; Escape ends"));
        }
    });
    connect(canvas_, &DesignCanvas::tabOrderModeChanged, tabOrder, &QAction::setChecked);
    format->addSeparator();
    QAction* grid = add(format, "actionShowGrid", QStringLiteral("Show &Grid"), QKeySequence(), [] {});
    grid->setCheckable(true);
    grid->setChecked(canvas_->gridVisible());
    connect(grid, &QAction::toggled, canvas_, &DesignCanvas::setGridVisible);
    QAction* snap = add(format, "actionSnapToGrid", QStringLiteral("S&nap to Grid"), QKeySequence(), [] {});
    snap->setCheckable(true);
    snap->setChecked(canvas_->snapToGrid());
    connect(snap, &QAction::toggled, canvas_, &DesignCanvas::setSnapToGrid);

    QMenu* run = menuBar()->addMenu(QStringLiteral("&Run"));
    add(run, "actionRun", QStringLiteral("&Start"), QKeySequence(Qt::Key_F5), [this] { startRun(); });
    add(run, "actionStop", QStringLiteral("S&top"), QKeySequence(Qt::SHIFT | Qt::Key_F5), [this] { stopRun(); });

    QToolBar* tools = addToolBar(QStringLiteral("Design"));
    tools->setObjectName(QStringLiteral("designToolBar"));
    for (const char* name : {"actionNew", "actionOpen", "actionSave", "", "actionUndo", "actionRedo", "",
                             "actionCut", "actionCopy", "actionPaste", "actionDelete", "", "alignLeft",
                             "alignRight", "alignTop", "alignBottom", "sameSize", "", "actionRun", "actionStop"}) {
        if (*name) tools->addAction(action(QString::fromLatin1(name)));
        else tools->addSeparator();
    }
    // The canvas's context menu: the edits of what is under the mouse.
    canvas_->overlay().setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const char* name : {"actionCut", "actionCopy", "actionPaste", "actionDuplicate", "actionDelete",
                             "actionRename", "actionBringToFront", "actionSendToBack"})
        canvas_->overlay().addAction(action(QString::fromLatin1(name)));
}

QAction* DesignerWindow::action(const QString& name) const { return findChild<QAction*>(name); }

void DesignerWindow::setTimeSource(std::shared_ptr<host::TimeSource> time)
{
    time_ = time;
    form_->widget().setTimeSource(std::move(time));
}

// --- documents -------------------------------------------------------------------------------

bool DesignerWindow::isModified() const { return !undoStack_->isClean() || changedByControls_; }

bool DesignerWindow::maybeSave()
{
    if (!isModified()) return true;
    QString name = path_.isEmpty() ? form_->widget().formName() : QFileInfo(path_).fileName();
    switch (prompts_.saveChanges(QStringLiteral("%1 has unsaved changes. Save them first?").arg(name))) {
    case QMessageBox::Save: return save();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

bool DesignerWindow::newForm()
{
    if (!maybeSave()) return false;
    stopRun();
    form_->reset();
    undoStack_->clear();
    shownIndex_ = 0;
    changedByControls_ = false;
    path_.clear();
    updateTitle();
    return true;
}

bool DesignerWindow::openFile(const QString& path) { return maybeSave() && loadFile(path); }

bool DesignerWindow::loadFile(const QString& path)
{
    doc::FormDocument document;
    std::string why;
    if (!doc::load(path.toStdString(), decodePicture, document, why)) {
        showError(QStringLiteral("The form was not opened.\n%1").arg(QString::fromStdString(why)));
        return false;
    }
    stopRun();
    QStringList problems = form_->load(document, path);
    undoStack_->clear();
    shownIndex_ = 0;
    changedByControls_ = false;
    path_ = path;
    updateTitle();
    if (!problems.isEmpty()) showError(problems.join(QLatin1Char('\n')));
    return true;
}

void DesignerWindow::setFilePath(const QString& path)
{
    path_ = path;
    updateTitle();
}

bool DesignerWindow::save()
{
    if (path_.isEmpty()) {
        QString path = prompts_.fileName(true, QString());
        return !path.isEmpty() && saveAs(path);
    }
    return saveTo(path_);
}

bool DesignerWindow::saveAs(const QString& path)
{
    if (!saveTo(path)) return false;
    path_ = path;
    updateTitle();
    return true;
}

bool DesignerWindow::saveTo(const QString& path)
{
    doc::FormDocument document;
    QString error;
    if (!form_->toDocument(document, &error)) {
        showError(QStringLiteral("The form was not saved to %1: %2").arg(path, error));
        return false;
    }
    std::string why;
    if (!doc::save(path.toStdString(), document, why)) {
        showError(QStringLiteral("The form was not saved; the file is as it was.\n%1").arg(QString::fromStdString(why)));
        return false;
    }
    undoStack_->setClean();
    changedByControls_ = false;
    updateTitle();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 5000);
    emit saved(path);
    return true;
}

void DesignerWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    stopRun();
    event->accept();
}

void DesignerWindow::showError(const QString& message)
{
    statusBar()->showMessage(message.section(QLatin1Char('\n'), 0, 0), 8000);
    prompts_.error(message);
}

// --- what the window shows -----------------------------------------------------------------

void DesignerWindow::selectionChanged()
{
    QList<ControlWidget*> controls = form_->selectedControls();
    if (controls.isEmpty()) sheet_->showForm(&form_->widget());
    else sheet_->showControls(controls);
    updateActions();
}

void DesignerWindow::updateTitle()
{
    const GridFormWidget& form = form_->widget();
    QString file = path_.isEmpty() ? QStringLiteral("untitled") : QFileInfo(path_).fileName();
    setWindowTitle(QStringLiteral("%1[*] - %2 - ctlhost design").arg(form.formName(), file));
    setWindowModified(isModified());
}

void DesignerWindow::updateActions()
{
    const bool running = static_cast<bool>(run_);
    const qsizetype selected = form_->selection().size();
    for (const char* name : {"actionCut", "actionCopy", "actionDelete", "actionDuplicate", "actionBringToFront",
                             "actionSendToBack"})
        action(QString::fromLatin1(name))->setEnabled(!running && selected > 0);
    action(QStringLiteral("actionRename"))->setEnabled(!running && selected == 1);
    for (const ArrangementInfo& info : kArrangements)
        action(QString::fromLatin1(info.name))->setEnabled(!running && selected > 1);
    action(QStringLiteral("actionPaste"))->setEnabled(!running && editor_->canPaste());
    action(QStringLiteral("actionRun"))->setEnabled(true);
    action(QStringLiteral("actionStop"))->setEnabled(running);
}

void DesignerWindow::renameSelected()
{
    QList<QWidget*> selected = form_->selection();
    if (selected.size() != 1) return;
    QString name = prompts_.newName(selected.front()->objectName());
    QString error;
    if (!name.isEmpty() && !editor_->rename(selected.front(), name, &error)) showError(error);
}

// --- run and back ------------------------------------------------------------------------------

void DesignerWindow::setDesignEnabled(bool enabled)
{
    canvas_->setEnabled(enabled);
    toolbox_->setEnabled(enabled);
    sheet_->setEnabled(enabled);
    for (const char* name : {"actionNew", "actionOpen", "actionSelectAll"})
        action(QString::fromLatin1(name))->setEnabled(enabled);
    // Undo and Redo as the stack has something to do, not merely back on.
    action(QStringLiteral("actionUndo"))->setEnabled(enabled && undoStack_->canUndo());
    action(QStringLiteral("actionRedo"))->setEnabled(enabled && undoStack_->canRedo());
    updateActions();
}

RunWindow* DesignerWindow::runWindow() const { return run_; }

void DesignerWindow::startRun()
{
    if (run_) {
        run_->raise();
        run_->activateWindow();
        return;
    }
    doc::FormDocument document;
    QString error;
    if (!form_->toDocument(document, &error)) {
        showError(QStringLiteral("The form cannot run: %1").arg(error));
        return;
    }
    eventLog_->clear();
    run_ = new RunWindow(loader_, document, time_);
    connect(run_, &RunWindow::eventRaised, this, [this](const QString& control, const QString& event) {
        eventLog_->add({QTime::currentTime(), control, event});
    });
    connect(run_, &RunWindow::closed, this, &DesignerWindow::runEnded);
    if (QWidget* dock = findChild<QDockWidget*>(QStringLiteral("eventLogDock"))) dock->show();
    setDesignEnabled(false);
    run_->move(geometry().topLeft() + QPoint(40, 40));
    run_->show();
    if (!run_->problems().isEmpty()) statusBar()->showMessage(run_->problems().join(QStringLiteral("; ")), 8000);
    else statusBar()->showMessage(QStringLiteral("Running; Shift+F5 or closing the window ends the run"), 5000);
}

void DesignerWindow::stopRun()
{
    if (run_) run_->close();  // its closeEvent ends the run
}

void DesignerWindow::runEnded()
{
    if (!run_) return;
    run_->hide();
    run_->deleteLater();
    run_ = nullptr;
    setDesignEnabled(true);
    activateWindow();
    canvas_->overlay().setFocus();
    statusBar()->showMessage(QStringLiteral("Back in design"), 3000);
}

}  // namespace qthost
