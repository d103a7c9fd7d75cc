/*
 * Assembles the designer's main window around one DesignForm and one undo stack and joins the
 * parts by signals. Edits go onto the stack; its index change refreshes the sheet, title and
 * actions and schedules a recovery journal write. The form counts as modified when the stack is
 * not clean or changedByControls_ is set. The steps that replace or rename the document call
 * dropJournal() while path_ still names the old file, then change path_. A run works on a copy of
 * the form in a RunWindow, with the design parts disabled until it ends.
 */
#include "container/qt/designer/designer_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include "container/document/form_document.h"
#include "container/qt/designer/action_icons.h"
#include "container/qt/designer/arrange.h"
#include "container/qt/designer/design_canvas.h"
#include "container/qt/designer/design_editor.h"
#include "container/qt/designer/design_form.h"
#include "container/qt/designer/designer_dialogs.h"
#include "container/qt/designer/designer_settings.h"
#include "container/qt/designer/edit_commands.h"
#include "container/qt/designer/event_log.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/designer/naming.h"
#include "container/qt/designer/object_list.h"
#include "container/qt/designer/property_sheet.h"
#include "container/qt/designer/recovery_journal.h"
#include "container/qt/designer/code_editor.h"
#include "container/qt/designer/code_pane.h"
#include "container/qt/designer/run_window.h"
#include "container/qt/designer/settings_dialog.h"
#include "container/qt/designer/toolbox.h"
#include "container/qt/designer/window_fit.h"
#include "container/qt/designer/zoom_steps.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/twips.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/widgets/control_widget.h"

namespace qthost {
namespace {

// How often the sheet reads the shown values again, for those a control changes by itself
// (a clock's Hours as it reads the time).
constexpr int kSheetRefreshMs = 1000;

QString fileFilter()
{
    return QCoreApplication::translate("qthost::DesignerWindow", "Form documents (*.json);;All files (*)");
}

// Any command but the three listed counts as changing properties, a macro of several edits
// included. So does null, which the stack returns for an index it no longer has, as after clear():
// each dynamic_cast of null gives null, and the sheet is then read in full.
bool changesProperties(const QUndoCommand* command)
{
    return !dynamic_cast<const GeometryCommand*>(command) && !dynamic_cast<const StackCommand*>(command) &&
           !dynamic_cast<const RenameCommand*>(command);
}

}  // namespace

// The order matters: the docks come before the actions, since the View menu takes the code dock's
// own toggle action, and the actions come before selectionChanged(), which looks them up by name
// and uses them unchecked. The settings start without a store, so nothing is kept between runs
// until setSettings() gives one.
DesignerWindow::DesignerWindow(rt::Loader& loader, const std::vector<std::string>& registryFiles,
                               QWidget* parent)
    : QMainWindow(parent), loader_(loader), undoStack_(new QUndoStack(this)),
      form_(new DesignForm(loader, this)), editor_(new DesignEditor(*form_, *undoStack_, this)),
      canvas_(new DesignCanvas(*editor_)), toolbox_(new Toolbox), sheet_(new PropertySheet(*editor_)),
      eventLog_(new EventLog), code_(new CodePane(*form_, *undoStack_)), objects_(new ObjectList(*form_)), settings_(std::make_unique<DesignerSettings>()),
      journalTimer_(new QTimer(this))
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

    // The default prompts are real dialogs. The menu actions read prompts_ when triggered, so
    // replacements from setPrompts() also reach the actions built before them.
    prompts_.saveChanges = [this](const QString& question) {
        std::unique_ptr<QMessageBox> box = unsavedChangesBox(question, this);
        box->exec();
        return box->standardButton(box->clickedButton());
    };
    prompts_.error = [this](const QString& message) {
        QMessageBox::warning(this, tr("Form designer"), message);
    };
    prompts_.fileName = [this](bool forSaving, const QString& current) {
        return forSaving ? QFileDialog::getSaveFileName(this, tr("Save the form as"), current, fileFilter())
                         : QFileDialog::getOpenFileName(this, tr("Open a form"), current, fileFilter());
    };
    prompts_.restore = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, tr("Recover unsaved edits"), question, QMessageBox::NoButton, this);
        QPushButton* restore = box.addButton(tr("&Restore"), QMessageBox::AcceptRole);
        box.addButton(tr("&Discard"), QMessageBox::DestructiveRole);
        box.setDefaultButton(restore);
        box.exec();
        // Anything but Restore counts as a refusal, upon which offerRecovery() deletes the
        // journal.
        return box.clickedButton() == restore;
    };
    prompts_.propertyName = [this](const QStringList& names) {
        bool ok = false;
        // The list is editable, so the name returned may be one that is not in names; the caller
        // has to cope with that.
        QString name = QInputDialog::getItem(this, tr("Go to a property"), tr("&Property:"), names, 0, true, &ok);
        return ok ? name : QString();
    };
    prompts_.newName = [this](const QString& current) {
        // The item being renamed is left out of the look-up for taken names, so changing only the
        // case of its own name, Button1 to BUTTON1, does not collide with itself.
        QWidget* item = form_->item(current);
        RenameDialog dialog(current, [this, item](const QString& name) {
            return nameFault(name, [&](const QString& n) { return form_->nameTaken(n, item); });
        }, this);
        return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
    };

    // A picked class waits on the canvas until a control is placed; the canvas then reports it and
    // the toolbox drops the pick.
    connect(toolbox_, &Toolbox::classPicked, canvas_, &DesignCanvas::setPickedClass);
    connect(canvas_, &DesignCanvas::placed, toolbox_, &Toolbox::clearPick);
    connect(canvas_, &DesignCanvas::failed, this, &DesignerWindow::showError);
    // Places a control without drawing it on the canvas: the rectangle is empty and the editor is
    // asked for a free spot. On success the focus moves to the canvas, where the new control can
    // be worked on from the keyboard; on failure the pick stays.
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
    // A double-click on a control goes to its default handler, written when missing.
    connect(canvas_, &DesignCanvas::itemActivated, this, [this](QWidget* item) {
        auto* control = qobject_cast<ControlWidget*>(item);
        // Placeholders are no ControlWidget and have no handler to go to; during a run the code is
        // left alone.
        if (!control || !run_.isNull()) return;
        if (QWidget* dock = findChild<QDockWidget*>(QStringLiteral("codeDock"))) dock->show();
        code_->goToDefaultHandler(*control);
    });
    // Such a change makes no undo step, so the stack stays clean and cannot tell that the form
    // differs from its file. The flag does, and undoing does not clear it: a save, a load or a new
    // form does.
    connect(form_, &DesignForm::controlChanged, this, [this] {
        changedByControls_ = true;
        updateTitle();
        sheet_->refresh();
    });
    connect(form_, &DesignForm::itemsChanged, this, &DesignerWindow::updateTitle);
    connect(form_, &DesignForm::itemsChanged, sheet_, &PropertySheet::refreshTitle);
    // Runs for a new step, an undo, a redo and the emptying of the stack alike; shownIndex_ is the
    // index the sheet last followed.
    connect(undoStack_, &QUndoStack::indexChanged, this, [this](int index) {
        // Moving, resizing, restacking and renaming change no property: the sheet reads
        // its values again only after the other steps (for 500 selected controls a full
        // read costs more than the move).
        const int from = std::min(index, shownIndex_), to = std::max(index, shownIndex_);
        shownIndex_ = index;
        bool properties = false;
        // The steps crossed are those from the lower index up to, but not including, the higher.
        // An undo from 5 to 4 and a redo from 4 to 5 both look at command 4; the loop stops at the
        // first that changes properties.
        for (int i = from; i < to && !properties; ++i) properties = changesProperties(undoStack_->command(i));
        if (properties) sheet_->refresh();
        else sheet_->refreshPlacement();
        updateTitle();
        updateActions();
    });
    connect(undoStack_, &QUndoStack::cleanChanged, this, &DesignerWindow::updateTitle);
    // One journal write for all the steps of one pass of the event loop.
    journalTimer_->setSingleShot(true);
    journalTimer_->setInterval(0);
    connect(journalTimer_, &QTimer::timeout, this, &DesignerWindow::writeJournal);
    connect(undoStack_, &QUndoStack::indexChanged, this, &DesignerWindow::scheduleJournal);
    // Whether Paste is enabled depends on the clipboard, which other programs change as well.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &DesignerWindow::updateActions);
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, sheet_, &PropertySheet::refresh);
    refresh->start(kSheetRefreshMs);

    // No signal has come yet, so the sheet, the actions and the title are brought to their first
    // state by hand.
    selectionChanged();
    updateTitle();
    fitTo(screen()->availableGeometry().size());
    canvas_->overlay().setFocus();
}

// The run window has no parent to delete it, so it goes here, and first, while the parts its
// signals reach still exist.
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

// Only the prompts given are replaced; an empty one leaves the present one in place. Every prompt
// thus stays callable, which the rest of the window relies on: it calls them without a check, and
// calling an empty std::function throws.
void DesignerWindow::setPrompts(Prompts prompts)
{
    if (prompts.saveChanges) prompts_.saveChanges = std::move(prompts.saveChanges);
    if (prompts.error) prompts_.error = std::move(prompts.error);
    if (prompts.fileName) prompts_.fileName = std::move(prompts.fileName);
    if (prompts.newName) prompts_.newName = std::move(prompts.newName);
    if (prompts.restore) prompts_.restore = std::move(prompts.restore);
    if (prompts.propertyName) prompts_.propertyName = std::move(prompts.propertyName);
}

// The object names given here are how the other methods find the docks again: fitTo() the side
// docks, startRun() the event log, and the code dock wherever code has to be shown. A changed name
// has to change there too.
void DesignerWindow::buildDocks()
{
    auto dock = [this](const char* name, const QString& title, QWidget* content, Qt::DockWidgetArea area) {
        auto* widget = new QDockWidget(title, this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setWidget(content);
        addDockWidget(area, widget);
        return widget;
    };
    // Their widths follow the screen (fitTo).
    dock("toolboxDock", tr("Toolbox"), toolbox_, Qt::LeftDockWidgetArea);
    dock("objectListDock", tr("Objects"), objects_, Qt::LeftDockWidgetArea);
    dock("propertyDock", tr("Properties"), sheet_, Qt::RightDockWidgetArea);
    dock("eventLogDock", tr("Events"), eventLog_, Qt::BottomDockWidgetArea)->hide();  // shown by a run
    // Shown on demand (View > Code, a double-click, a failed run), so that a small screen
    // keeps the canvas.
    dock("codeDock", tr("Code"), code_, Qt::BottomDockWidgetArea)->hide();
    // The side docks keep the window's height: the code goes under the canvas only.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
}

// Builds the menus first, then the toolbar and the canvas's context menu from the same actions,
// looked up by object name. An action's enabled state and shortcut are therefore held in one
// place, whichever way it is reached.
void DesignerWindow::buildActions()
{
    auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                      std::function<void()> run) {
        auto* action = new QAction(text, this);
        // The name is the key for action(), which updateActions(), setDesignEnabled() and the
        // toolbar use.
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, std::move(run));
        menu->addAction(action);
        addAction(action);  // its shortcut works while a dock has the focus, too
        return action;
    };
    // A failed edit without a message passes in silence; only one with a message is shown. The
    // lambdas below capture report by copy, since this function has returned by the time they run.
    auto report = [this](bool ok, const QString& error) {
        if (!ok && !error.isEmpty()) showError(error);
    };

    QMenu* file = menuBar()->addMenu(tr("&File"));
    add(file, "actionNew", tr("&New"), QKeySequence::New, [this] { newForm(); });
    // Asks about unsaved changes before the file dialog and then calls loadFile(), not openFile(),
    // which would ask a second time.
    add(file, "actionOpen", tr("&Open..."), QKeySequence::Open, [this] {
        if (!maybeSave()) return;
        QString path = prompts_.fileName(false, path_);
        if (!path.isEmpty()) loadFile(path);
    });
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &DesignerWindow::fillRecentMenu);
    fillRecentMenu();
    add(file, "actionSave", tr("&Save"), QKeySequence::Save, [this] { save(); });
    add(file, "actionSaveAs", tr("Save &As..."), QKeySequence::SaveAs, [this] {
        QString path = prompts_.fileName(true, path_);
        if (!path.isEmpty()) saveAs(path);
    });
    file->addSeparator();
    // Goes through closeEvent(), so quitting asks about unsaved changes as closing the window
    // does.
    add(file, "actionQuit", tr("&Quit"), QKeySequence::Quit, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The stack keeps the text and the enabled state of these two actions up to date itself, so
    // updateActions() does not touch them.
    QAction* undo = undoStack_->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack_->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    add(edit, "actionCut", tr("Cu&t"), QKeySequence::Cut, [=, this] {
        QString error;
        report(editor_->cut(&error), error);
    });
    add(edit, "actionCopy", tr("&Copy"), QKeySequence::Copy, [=, this] {
        QString error;
        report(editor_->copy(&error), error);
    });
    add(edit, "actionPaste", tr("&Paste"), QKeySequence::Paste, [=, this] {
        QString error;
        report(editor_->paste(&error), error);
    });
    add(edit, "actionDuplicate", tr("D&uplicate"), QKeySequence(Qt::CTRL | Qt::Key_D), [=, this] {
        QString error;
        report(editor_->duplicate(&error), error);
    });
    add(edit, "actionDelete", tr("&Delete"), QKeySequence::Delete, [=, this] {
        QString error;
        report(editor_->deleteSelection(&error), error);
    });
    add(edit, "actionRename", tr("Re&name..."), QKeySequence(Qt::Key_F2), [this] { renameSelected(); });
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
    add(edit, "actionSelectAll", tr("Select &All"), QKeySequence::SelectAll,
        [this] { form_->select(form_->items()); });
    edit->addSeparator();
    add(edit, "actionSettings", tr("Se&ttings..."), QKeySequence::Preferences, [this] { openSettings(); });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // The dock's own toggle action is used rather than a new one, so its check mark also follows
    // the dock when code shows it, as loadFile() does for a form with code.
    if (auto* codeDock = findChild<QDockWidget*>(QStringLiteral("codeDock"))) {
        QAction* code = codeDock->toggleViewAction();
        code->setObjectName(QStringLiteral("actionCode"));
        code->setText(tr("&Code"));
        code->setShortcut(QKeySequence(Qt::Key_F7));
        view->addAction(code);
        addAction(code);
        view->addSeparator();
    }
    QAction* zoomIn = add(view, "actionZoomIn", tr("Zoom &In"), QKeySequence::ZoomIn,
                          [this] { setZoom(zoomStep(zoom(), 1)); });
    // Ctrl+= too: the key of + without Shift.
    zoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add(view, "actionZoomOut", tr("Zoom &Out"), QKeySequence::ZoomOut, [this] { setZoom(zoomStep(zoom(), -1)); });
    add(view, "actionActualSize", tr("&Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] { setZoom(1); });
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    zoomBox_->setToolTip(tr("Zoom"));
    zoomBox_->setFocusPolicy(Qt::ClickFocus);  // the keys have the View menu's shortcuts
    // Each entry shows a percentage and carries the zoom factor itself as its data, which the
    // handler below and showZoom() read.
    for (double step : zoomSteps()) zoomBox_->addItem(tr("%1 %").arg(zoomPercent(step)), step);
    zoomBox_->setCurrentIndex(static_cast<int>(zoomSteps().indexOf(1.0)));
    statusBar()->addPermanentWidget(zoomBox_);
    // activated comes only from the user's choice, not from setCurrentIndex(), so showZoom() can
    // set the box without starting another zoom.
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        setZoom(zoomBox_->itemData(index).toDouble());
        canvas_->overlay().setFocus(Qt::OtherFocusReason);
    });
    // The canvas sends the point the zoom was asked at, which setZoom() has no argument for; hence
    // the direct call, followed by showZoom() as there.
    connect(canvas_, &DesignCanvas::zoomStepped, this, [this](int step, QPoint at) {
        canvas_->setZoom(zoomStep(zoom(), step), at);
        showZoom();
    });

    QMenu* format = menuBar()->addMenu(tr("F&ormat"));
    // The arrangement's name becomes the action's object name, so the toolbar finds alignLeft and
    // updateActions() can walk the same table.
    for (const ArrangementInfo& info : kArrangements) {
        Arrangement arrangement = info.arrangement;
        add(format, info.name, arrangementText(info), QKeySequence(), [this, arrangement] {
            editor_->arrange(arrangement);
        });
    }
    format->addSeparator();
    add(format, "actionBringToFront", tr("Bring to &Front"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight),
        [this] { editor_->bringToFront(); });
    add(format, "actionSendToBack", tr("Send to Bac&k"), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft),
        [this] { editor_->sendToBack(); });
    // The triggered handler is empty because the work hangs on toggled, which also fires when the
    // canvas ends the mode and unchecks the action. toggled fires only on a real change, so the
    // two connections do not chase each other.
    QAction* tabOrder = add(format, "actionTabOrder", tr("&Tab Order"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), [] {});
    tabOrder->setCheckable(true);
    connect(tabOrder, &QAction::toggled, canvas_, [this](bool on) {
        canvas_->setTabOrderMode(on);
        if (on) {
            canvas_->overlay().setFocus(Qt::ShortcutFocusReason);
            // Given no timeout, the hint stays until another message replaces it.
            statusBar()->showMessage(tr("Tab order: click the controls, or Tab to each and press Return, in the order "
                                        "they take the focus; Escape ends"));
        }
    });
    connect(canvas_, &DesignCanvas::tabOrderModeChanged, tabOrder, &QAction::setChecked);
    format->addSeparator();
    QAction* grid = add(format, "actionShowGrid", tr("Show &Grid"), QKeySequence(), [] {});
    grid->setCheckable(true);
    // The check mark is set from the canvas before the connection is made, so the canvas is not
    // sent its own state back.
    grid->setChecked(canvas_->gridVisible());
    connect(grid, &QAction::toggled, canvas_, &DesignCanvas::setGridVisible);
    QAction* snap = add(format, "actionSnapToGrid", tr("S&nap to Grid"), QKeySequence(), [] {});
    snap->setCheckable(true);
    snap->setChecked(canvas_->snapToGrid());
    connect(snap, &QAction::toggled, canvas_, &DesignCanvas::setSnapToGrid);

    QMenu* run = menuBar()->addMenu(tr("&Run"));
    add(run, "actionRun", tr("&Start"), QKeySequence(Qt::Key_F5), [this] { startRun(); });
    add(run, "actionStop", tr("S&top"), QKeySequence(Qt::SHIFT | Qt::Key_F5), [this] { stopRun(); });

    QToolBar* tools = addToolBar(tr("Design"));
    tools->setObjectName(QStringLiteral("designToolBar"));
    // Icons only, each of one size: a label that changes (Undo Move, Undo Paste) moves no
    // button; the name is the tooltip.
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // An empty name stands for a separator. Each other name has to belong to an action built
    // above, since the result of action() is used unchecked.
    for (const char* name : {"actionNew", "actionOpen", "actionSave", "", "actionUndo", "actionRedo", "",
                             "actionCut", "actionCopy", "actionPaste", "actionDelete", "", "alignLeft",
                             "alignRight", "alignTop", "alignBottom", "sameSize", "", "actionRun", "actionStop"}) {
        if (!*name) {
            tools->addSeparator();
            continue;
        }
        QAction* shown = action(QString::fromLatin1(name));
        shown->setIcon(actionIcon(QString::fromLatin1(name)));
        tools->addAction(shown);
    }
    // The canvas's context menu: the edits of what is under the mouse.
    canvas_->overlay().setContextMenuPolicy(Qt::ActionsContextMenu);
    // With this policy the overlay's own list of actions is its context menu, in the order they
    // are added here.
    for (const char* name : {"actionCut", "actionCopy", "actionPaste", "actionDuplicate", "actionDelete",
                             "actionRename", "actionBringToFront", "actionSendToBack"})
        canvas_->overlay().addAction(action(QString::fromLatin1(name)));
}

void DesignerWindow::setZoom(double zoom)
{
    canvas_->setZoom(zoom);
    showZoom();
}

// Every zoom made through the window ends here. The value is read back from the form, which holds
// it within its limits: ask for 5 and the form has 4, so the box shows 400 % if that is a step and
// Zoom In is disabled.
void DesignerWindow::showZoom()
{
    const double now = form_->zoom();
    // A zoom that matches no entry leaves -1, and the box then shows no choice. The small
    // tolerance absorbs rounding in the factors.
    int shown = -1;
    for (int i = 0; i < zoomBox_->count(); ++i)
        if (qAbs(zoomBox_->itemData(i).toDouble() - now) < 1e-6) shown = i;
    zoomBox_->setCurrentIndex(shown);
    action(QStringLiteral("actionZoomIn"))->setEnabled(now < DesignForm::kMaxZoom);
    action(QStringLiteral("actionZoomOut"))->setEnabled(now > DesignForm::kMinZoom);
    canvas_->showGeometry();
}

double DesignerWindow::zoom() const { return form_->zoom(); }

// The window is resized before the docks, because the docks share out the width the window has by
// then. The two lists go pairwise: the toolbox gets the first width, the sheet the second.
void DesignerWindow::fitTo(const QSize& available)
{
    const WindowFit fit = fitWindow(available);
    resize(fit.window);
    resizeDocks({findChild<QDockWidget*>(QStringLiteral("toolboxDock")),
                 findChild<QDockWidget*>(QStringLiteral("propertyDock"))},
                {fit.toolboxWidth, fit.sheetWidth}, Qt::Horizontal);
}

// Returns null for an unknown name. Callers use the result at once, so a name in one of the lists
// below has to match one given in buildActions() exactly.
QAction* DesignerWindow::action(const QString& name) const { return findChild<QAction*>(name); }

void DesignerWindow::setTimeSource(std::shared_ptr<host::TimeSource> time)
{
    // Kept for later runs, which startRun() hands it to, and copied before the move below empties
    // time. A run already open keeps the source it started with.
    time_ = time;
    form_->widget().setTimeSource(std::move(time));
}

// --- documents -------------------------------------------------------------------------------

bool DesignerWindow::isModified() const { return !undoStack_->isClean() || changedByControls_; }

// True means the caller may go on and replace or close the form. Choosing Save gives the result of
// save(), so a failed write or a cancelled file dialog also holds the caller back.
bool DesignerWindow::maybeSave()
{
    if (!isModified()) return true;
    QString name = path_.isEmpty() ? form_->widget().formName() : QFileInfo(path_).fileName();
    switch (prompts_.saveChanges(tr("%1 has unsaved changes. Save them first?").arg(name))) {
    case QMessageBox::Save: return save();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

bool DesignerWindow::newForm()
{
    if (!maybeSave()) return false;
    stopRun();
    // Finds the journal by path_, so it has to come before path_ is cleared. Emptying the stack
    // may schedule another write, but by the time the timer fires there is no path and
    // writeJournal() does nothing.
    dropJournal();
    form_->reset();
    undoStack_->clear();
    shownIndex_ = 0;
    changedByControls_ = false;
    path_.clear();
    updateTitle();
    return true;
}

bool DesignerWindow::openFile(const QString& path) { return maybeSave() && loadFile(path); }

// The document is read and checked in full before anything of the window is touched, so a refused
// file leaves the present form, its undo history and its path as they were. It does not ask about
// unsaved changes; openFile() and the Open action do that first.
bool DesignerWindow::loadFile(const QString& path)
{
    doc::FormDocument document;
    std::string why;
    if (!doc::load(path.toStdString(), decodePicture, document, why)) {
        showError(tr("The form was not opened.\n%1").arg(QString::fromStdString(why)));
        return false;
    }
    // The check takes this window's twips per pixel, because the pixel size of a form depends on
    // the screen's DPI.
    if (QString fault = FormWidget::geometryFault(document, twipsPerPixel(*this)); !fault.isEmpty()) {
        showError(tr("The form was not opened.\n%1").arg(QStringLiteral("%1: %2").arg(path, fault)));
        return false;
    }
    stopRun();
    // path_ is still the former file here, so it is that file's journal that goes; the journal of
    // the file being opened is left for offerRecovery().
    dropJournal();
    QStringList problems = form_->load(document, path);
    // A form with code opens with its code in view.
    if (!form_->code().isEmpty())
        if (QWidget* dock = findChild<QDockWidget*>(QStringLiteral("codeDock"))) dock->show();
    undoStack_->clear();
    shownIndex_ = 0;
    changedByControls_ = false;
    path_ = path;
    updateTitle();
    // Told only after the load is complete: these controls stay on the form as placeholders, and
    // the form is open all the same.
    if (!problems.isEmpty()) showError(problems.join(QLatin1Char('\n')));
    settings_->addRecentFile(path);
    // Comes last, as restoring loads a second document over this one and marks the form as
    // modified again.
    offerRecovery(path);
    return true;
}

// Only the name changes: the form is neither loaded nor saved.
void DesignerWindow::setFilePath(const QString& path)
{
    dropJournal();
    path_ = path;
    scheduleJournal();  // unsaved edits (restored ones too) are journalled under the new path
    updateTitle();
}

bool DesignerWindow::save()
{
    if (path_.isEmpty()) {
        QString path = prompts_.fileName(true, QString());
        // A cancelled dialog gives an empty path and counts as not saved, which also stops a
        // maybeSave() that led here.
        return !path.isEmpty() && saveAs(path);
    }
    return saveTo(path_);
}

bool DesignerWindow::saveAs(const QString& path)
{
    // path_ changes only after a successful write; after a failure the form still belongs to its
    // former file. The journal dropped next is the one under the former path.
    if (!saveTo(path)) return false;
    dropJournal();
    path_ = path;
    settings_->addRecentFile(path);
    updateTitle();
    return true;
}

// Writes the form to path without making it the form's file; that is left to saveAs(). Only a
// complete save marks the stack clean and clears the flag.
bool DesignerWindow::saveTo(const QString& path)
{
    doc::FormDocument document;
    QString error;
    if (!form_->toDocument(document, &error)) {
        showError(tr("The form was not saved to %1: %2").arg(path, error));
        return false;
    }
    std::string why;
    if (!doc::save(path.toStdString(), document, why)) {
        showError(tr("The form was not saved; the file is as it was.\n%1").arg(QString::fromStdString(why)));
        return false;
    }
    undoStack_->setClean();
    changedByControls_ = false;
    // When path is another file, path_ still names the former one; saveAs() then drops the journal
    // itself.
    if (path == path_) dropJournal();
    // setClean() may have updated the title already, but at that point changedByControls_ could
    // still be set, so it is done again.
    updateTitle();
    statusBar()->showMessage(tr("Saved %1").arg(path), 5000);
    emit saved(path);
    return true;
}

void DesignerWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, with the run and the journal untouched.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    stopRun();
    dropJournal();  // closed cleanly: nothing to recover
    event->accept();
}

void DesignerWindow::showError(const QString& message)
{
    // The status bar has room for one line, so it gets the first; the prompt gets the whole
    // message.
    statusBar()->showMessage(message.section(QLatin1Char('\n'), 0, 0), 8000);
    prompts_.error(message);
}

// --- the recovery journal ---------------------------------------------------------------------

void DesignerWindow::setRecoveryFolder(const QString& folder)
{
    // An empty folder turns journalling off: without a journal nothing is scheduled, written or
    // offered.
    journal_ = folder.isEmpty() ? nullptr : std::make_unique<RecoveryJournal>(folder);
}

void DesignerWindow::scheduleJournal()
{
    if (journal_) journalTimer_->start();
}

void DesignerWindow::writeJournal()
{
    // The journal is filed under the form's path, so a form that was never saved has none.
    if (!journal_ || path_.isEmpty()) return;
    if (!isModified()) {  // undone back to what the file holds
        journal_->remove(path_);
        return;
    }
    doc::FormDocument document;
    QString error;
    // Either step can fail and fill error. A failure goes to the status bar only, not through
    // showError(), so no dialog interrupts the editing.
    if (!form_->toDocument(document, &error) || !journal_->write(path_, document, &error))
        statusBar()->showMessage(tr("The edits are not journalled for recovery: %1").arg(error), 8000);
}

// The timer stops first: a write still pending would otherwise put the journal back after its
// removal. Call this before changing path_, which names the journal to remove.
void DesignerWindow::dropJournal()
{
    journalTimer_->stop();
    if (journal_ && !path_.isEmpty()) journal_->remove(path_);
}

void DesignerWindow::offerRecovery(const QString& path)
{
    journalTimer_->stop();  // the load's own step must not take the journal away
    if (!journal_ || !journal_->has(path)) return;
    const QString modified = QFileInfo(journal_->fileOf(path)).lastModified().toString(Qt::TextDate);
    const QString question =
        tr("The designer did not close cleanly while %1 had edits that were not saved (journalled %2). "
           "Restore them?")
            .arg(QFileInfo(path).fileName(), modified);
    if (!prompts_.restore(question)) {
        // A refusal is final: the journal goes, and the next opening of the file does not ask
        // again.
        journal_->remove(path);
        return;
    }
    doc::FormDocument document;
    QString error;
    // When the journal cannot be read, the form stays as loaded from its file, and the journal is
    // not removed.
    if (!journal_->read(path, document, &error)) {
        showError(tr("The edits were not restored.\n%1").arg(error));
        return;
    }
    // Replaces the form just loaded from the file. The journal stays on disk, since until a save
    // it is the only stored copy of these edits.
    QStringList problems = form_->load(document, path);
    undoStack_->clear();
    changedByControls_ = true;  // the restored edits are not in the file until a save
    updateTitle();
    statusBar()->showMessage(tr("Restored the unsaved edits of %1").arg(QFileInfo(path).fileName()), 5000);
    if (!problems.isEmpty()) showError(problems.join(QLatin1Char('\n')));
}

// --- settings --------------------------------------------------------------------------------

void DesignerWindow::setSettings(std::unique_ptr<QSettings> store)
{
    settings_ = std::make_unique<DesignerSettings>(std::move(store));
    // Brings the stored step to the form; the recent menu is then filled anew, because it still
    // lists the files of the former settings.
    setGridStep(settings_->gridStep());
    fillRecentMenu();
}

void DesignerWindow::setGridStep(int step)
{
    // The settings hold the step within 2 to 64, so the value used below is read back from them: a
    // step of 100 is applied as 64.
    settings_->setGridStep(step);
    form_->widget().setGrid(settings_->gridStep(), canvas_->gridVisible());
    editor_->setPasteOffset(settings_->gridStep());
}

void DesignerWindow::fillRecentMenu()
{
    recentMenu_->clear();
    const QStringList recent = settings_->recentFiles();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // &1 to &8: each one key away.
        QAction* entry = recentMenu_->addAction(tr("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setToolTip(path);
        entry->setData(path);
        // The path is captured by value, as the list changes when a file is opened or removed.
        connect(entry, &QAction::triggered, this, [this, path] {
            // A file that has gone is taken off the list before the unsaved-changes question could
            // come up.
            if (!QFileInfo(path).isFile()) {
                settings_->removeRecentFile(path);
                showError(tr("%1 is no longer there.").arg(path));
                return;
            }
            openFile(path);
        });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

void DesignerWindow::openSettings()
{
    SettingsDialog dialog(settings_->gridStep(), this);
    if (dialog.exec() == QDialog::Accepted) setGridStep(dialog.gridStep());
}

// --- what the window shows -----------------------------------------------------------------

void DesignerWindow::selectionChanged()
{
    // Placeholders are no controls: with nothing selected, or nothing but placeholders, the sheet
    // shows the form's own properties.
    QList<ControlWidget*> controls = form_->selectedControls();
    if (controls.isEmpty()) sheet_->showForm(&form_->widget());
    else sheet_->showControls(controls);
    // Events are listed for exactly one control; none or several give null.
    code_->showEventsOf(controls.size() == 1 ? controls.first() : nullptr);
    updateActions();
}

void DesignerWindow::updateTitle()
{
    const GridFormWidget& form = form_->widget();
    QString file = path_.isEmpty() ? tr("untitled") : QFileInfo(path_).fileName();
    // [*] is where Qt puts its mark for a modified window; setWindowModified() below turns it on
    // or off.
    setWindowTitle(tr("%1[*] - %2 - ctlhost design").arg(form.formName(), file));
    setWindowModified(isModified());
}

// Sets what depends on the selection, the clipboard and a run. Cut, Copy and the like need one
// item or more, Rename exactly one, and the arrangements at least two, as they align items to one
// another. It reads run_, so run_ has to be up to date before the call.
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
    // Start stays enabled during a run, when it brings the run window to the front.
    action(QStringLiteral("actionRun"))->setEnabled(true);
    action(QStringLiteral("actionStop"))->setEnabled(running);
}

void DesignerWindow::renameSelected()
{
    QList<QWidget*> selected = form_->selection();
    if (selected.size() != 1) return;
    QString name = prompts_.newName(selected.front()->objectName());
    QString error;
    // An empty name means the prompt was cancelled. The editor can still refuse a name, and its
    // reason is then shown.
    if (!name.isEmpty() && !editor_->rename(selected.front(), name, &error)) showError(error);
}

// --- run and back ------------------------------------------------------------------------------

void DesignerWindow::setDesignEnabled(bool enabled)
{
    canvas_->setEnabled(enabled);
    toolbox_->setEnabled(enabled);
    sheet_->setEnabled(enabled);
    // Save and Save As are not in the list and go on working during a run.
    for (const char* name : {"actionNew", "actionOpen", "actionSelectAll"})
        action(QString::fromLatin1(name))->setEnabled(enabled);
    // Undo and Redo as the stack has something to do, not merely back on.
    action(QStringLiteral("actionUndo"))->setEnabled(enabled && undoStack_->canUndo());
    action(QStringLiteral("actionRedo"))->setEnabled(enabled && undoStack_->canRedo());
    updateActions();
}

RunWindow* DesignerWindow::runWindow() const { return run_; }

// Runs a document made from the form, not the form itself, so what happens in the run does not
// reach the design. A second call only raises the window already open.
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
        showError(tr("The form cannot run: %1").arg(error));
        return;
    }
    // Cleared only once the form has become a document, so a start that fails keeps the log of the
    // last run.
    eventLog_->clear();
    run_ = new RunWindow(loader_, document, time_);
    connect(run_, &RunWindow::eventRaised, this, [this](const QString& control, const QString& event) {
        eventLog_->add({QTime::currentTime(), control, event});
    });
    connect(run_, &RunWindow::codeFailed, this, [this](const QString& message) {
        eventLog_->add({QTime::currentTime(), tr("(code)"), message});
    });
    connect(run_, &RunWindow::codeFailed, code_, [this](const QString&, int line) {
        // Marks the first failing line only: once the editor has an error line, later failures
        // leave it. A line of 0 or less names no place in the code, but the dock is shown all the
        // same.
        if (line > 0 && code_->editor().errorLine() == 0) code_->markError(line);
        if (QWidget* dock = findChild<QDockWidget*>(QStringLiteral("codeDock"))) dock->show();
    });
    connect(run_, &RunWindow::closed, this, &DesignerWindow::runEnded);
    if (QWidget* dock = findChild<QDockWidget*>(QStringLiteral("eventLogDock"))) dock->show();
    // Comes after run_ is set, since updateActions() reads it to disable the edits and enable
    // Stop.
    setDesignEnabled(false);
    run_->move(geometry().topLeft() + QPoint(40, 40));
    run_->show();
    if (!run_->problems().isEmpty()) statusBar()->showMessage(run_->problems().join(QStringLiteral("; ")), 8000);
    else statusBar()->showMessage(tr("Running; Shift+F5 or closing the window ends the run"), 5000);
}

// Does nothing when no run is open, so callers need not ask first.
void DesignerWindow::stopRun()
{
    if (run_) run_->close();  // its closeEvent ends the run
}

void DesignerWindow::runEnded()
{
    if (!run_) return;
    run_->hide();
    // This runs inside a signal of the run window, so deleting it at once would destroy it under
    // its own handler; deleteLater() waits for the event loop.
    run_->deleteLater();
    // Cleared before setDesignEnabled(), whose updateActions() would otherwise still see a run and
    // leave the edits disabled.
    run_ = nullptr;
    setDesignEnabled(true);
    activateWindow();
    canvas_->overlay().setFocus();
    statusBar()->showMessage(tr("Back in design"), 3000);
}

}  // namespace qthost
