#pragma once
// The form designer's main window: the design canvas in the middle, the toolbox, the
// object list, the property sheet and the event log as docks, and the menus that go with
// them:
//   File    New, Open, Open Recent, Save, Save As, Quit (each asks before unsaved changes
//           are dropped)
//   Edit    Undo, Redo, Cut, Copy, Paste, Duplicate, Delete, Rename, Go to the Toolbox
//           (Ctrl+Alt+X), Go to a Property (F4), Go to the Form (Shift+F7), Select All,
//           Settings
//   Format  Align Left/Right/Top/Bottom, Make Same Size, Bring to Front, Send to Back,
//           Tab Order (Ctrl+Shift+T), Show Grid, Snap to Grid
//   Run     Start (F5): the form in a window of its own, in run mode; Stop (Shift+F5)
// The toolbar shows the actions' icons (icon theme, else our own drawings) with their names
// as tooltips. The window opens at a size that fits the screen it opens on.
// The title carries the form, its file and the mark "*" while there are unsaved changes:
// any edit, and any property a control reports changed by itself.
// With a recovery folder set, every edit is journalled there (recovery_journal.h) and a
// journal a crash left is offered when its form document opens again.

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/site.h"
#include "runtime/loader.h"

class QComboBox;
class QSettings;
class QTimer;
class QUndoStack;

namespace qthost {

class DesignCanvas;
class DesignEditor;
class DesignForm;
class DesignerSettings;
class ObjectList;
class CodePane;
class EventLog;
class PropertySheet;
class RecoveryJournal;
class RunWindow;
class Toolbox;

class DesignerWindow final : public QMainWindow {
    Q_OBJECT
public:
    // The toolbox offers the classes of registryFiles; controls are made through loader,
    // which must outlive the window.
    DesignerWindow(rt::Loader& loader, const std::vector<std::string>& registryFiles,
                   QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // --- the user's answers; tests replace them with scripted ones ----------------------
    struct Prompts {
        // Save, Discard or Cancel for the unsaved changes question.
        std::function<QMessageBox::StandardButton(const QString& question)> saveChanges;
        // Shows an error (a file that does not load, a save that fails, a refused edit).
        std::function<void(const QString& message)> error;
        // A file to open (forSaving false) or to save to; empty when the user gave none.
        std::function<QString(bool forSaving, const QString& current)> fileName;
        // A new name for a control; empty when the user gave none.
        std::function<QString(const QString& current)> newName;
        // Whether to restore the edits a crash left in the recovery journal.
        std::function<bool(const QString& question)> restore;
        // The property to go to (F4), typed or one of names; empty when the user gave none.
        std::function<QString(const QStringList& names)> propertyName;
    };
    void setPrompts(Prompts prompts);

    // --- documents ----------------------------------------------------------------------
    // Each asks before dropping unsaved changes and returns false when the user cancelled
    // or the step failed (the error was shown; the form in the window stays as it was).
    bool newForm();
    bool openFile(const QString& path);
    bool save();                        // to filePath(), or as saveAs() when there is none
    bool saveAs(const QString& path);   // and the path becomes the form's
    QString filePath() const { return path_; }
    // Where Save writes, for a form that has no file yet or should go elsewhere.
    void setFilePath(const QString& path);
    bool isModified() const;
    // Where every edit is journalled; empty (the default) for no journal.
    void setRecoveryFolder(const QString& folder);
    const RecoveryJournal* journal() const { return journal_.get(); }

    // --- what is kept between runs: recent files, the grid size ---------------------------
    // Backed by store (kept for this window's life only without one, the default).
    void setSettings(std::unique_ptr<QSettings> store);
    DesignerSettings& settings() const { return *settings_; }
    // Pixels between the grid's points: moves, resizes and pastes follow it. Kept in the
    // settings.
    void setGridStep(int step);

    // --- the zoom: how large the canvas shows the form, 50 to 400 % ---------------------
    // A view of the form for this window's life (a new or opened form keeps it): no edit,
    // no step of undo, nothing saved. View > Zoom In, Zoom Out and Actual Size, the zoom box
    // of the status bar and Ctrl+wheel over the canvas set it.
    void setZoom(double zoom);
    double zoom() const;

    // --- run and back -------------------------------------------------------------------
    void startRun();
    void stopRun();
    RunWindow* runWindow() const;

    // The clock the controls read, in design and in run mode; null for the system clock.
    void setTimeSource(std::shared_ptr<host::TimeSource> time);

    // Sizes the window and its docks for a screen of that free area (window_fit.h); the
    // window does so for its own screen when it is made.
    void fitTo(const QSize& available);

    // --- the parts, for tests and tools ---------------------------------------------------
    DesignForm& form() const { return *form_; }
    DesignEditor& editor() const { return *editor_; }
    DesignCanvas& canvas() const { return *canvas_; }
    Toolbox& toolbox() const { return *toolbox_; }
    PropertySheet& sheet() const { return *sheet_; }
    ObjectList& objectList() const { return *objects_; }
    EventLog& eventLog() const { return *eventLog_; }
    CodePane& codePane() const { return *code_; }
    QUndoStack& undoStack() const { return *undoStack_; }
    // The action of that object name ("actionSave", "alignLeft" ...), or null.
    QAction* action(const QString& name) const;

signals:
    void saved(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildDocks();
    bool maybeSave();
    bool loadFile(const QString& path);  // without asking
    bool saveTo(const QString& path);
    void showError(const QString& message);
    void selectionChanged();
    void updateTitle();
    void updateActions();
    void setDesignEnabled(bool enabled);
    void runEnded();
    void renameSelected();
    void scheduleJournal();
    void writeJournal();
    void dropJournal();
    void offerRecovery(const QString& path);
    void fillRecentMenu();
    void showZoom();  // in the zoom box and the View menu
    void openSettings();

    rt::Loader& loader_;
    QUndoStack* undoStack_;
    DesignForm* form_;
    DesignEditor* editor_;
    DesignCanvas* canvas_;
    Toolbox* toolbox_;
    PropertySheet* sheet_;
    EventLog* eventLog_;
    CodePane* code_;
    ObjectList* objects_;
    std::unique_ptr<DesignerSettings> settings_;
    QMenu* recentMenu_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPointer<RunWindow> run_;
    Prompts prompts_;
    QString path_;
    bool changedByControls_ = false;
    int shownIndex_ = 0;  // the undo index the property sheet last showed  // a control reported a change since the last save
    std::shared_ptr<host::TimeSource> time_;
    std::unique_ptr<RecoveryJournal> journal_;
    QTimer* journalTimer_;
};

}  // namespace qthost
