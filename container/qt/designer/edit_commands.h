#pragma once
// The undo commands of the designer, one per kind of edit. Each names the items it changes
// (names are unique, and every command runs on the state it left, so a name always finds
// its item) and keeps what it needs to go both ways: undo brings back exactly the state
// before, with a removed control's saved properties.
//
// Commands made after the change was already made on the form (a drag that moved the
// controls live, a control placed from the toolbox) are marked done: their first redo, the
// one QUndoStack::push runs, changes nothing.

#include <QList>
#include <QRect>
#include <QStringList>
#include <QUndoCommand>
#include <QVariant>
#include <vector>

#include "container/document/form_document.h"

namespace qthost {

class DesignForm;

// Whether the change is already on the form when the command is pushed.
enum class Done { No, Already };

// Moves and resizes.
struct Placement {
    QString name;
    QRect before;
    QRect after;
};

class GeometryCommand final : public QUndoCommand {
public:
    // selected: what is selected after it either way (by default the items it changes).
    GeometryCommand(DesignForm& form, const QString& text, QList<Placement> placements, Done done,
                    QStringList selected = {});
    void redo() override;
    void undo() override;

private:
    void apply(bool after);

    DesignForm& form_;
    QList<Placement> placements_;
    QStringList selected_;
    bool skipRedo_;
};

// Bring to front, send to back: the stacking order before and after, bottom first.
class StackCommand final : public QUndoCommand {
public:
    StackCommand(DesignForm& form, const QString& text, QStringList before, QStringList after,
                 QStringList selected);
    void redo() override;
    void undo() override;

private:
    DesignForm& form_;
    QStringList before_;
    QStringList after_;
    QStringList selected_;
};

class RenameCommand final : public QUndoCommand {
public:
    RenameCommand(DesignForm& form, QString before, QString after);
    void redo() override;
    void undo() override;

private:
    void apply(const QString& from, const QString& to);

    DesignForm& form_;
    QString before_;
    QString after_;
};

// Place, paste and duplicate: the entries go on top, in their order.
class InsertCommand final : public QUndoCommand {
public:
    InsertCommand(DesignForm& form, const QString& text, std::vector<doc::ControlEntry> entries,
                  Done done);
    void redo() override;
    void undo() override;

private:
    DesignForm& form_;
    std::vector<doc::ControlEntry> entries_;
    bool skipRedo_;
};

// Delete and cut: the items' entries and stacking places, taken when the command is made.
class RemoveCommand final : public QUndoCommand {
public:
    RemoveCommand(DesignForm& form, const QString& text, const QList<QWidget*>& items);
    // False when an item could not be saved (error says why); the command must not be pushed.
    bool ready(QString* error) const;
    void redo() override;
    void undo() override;

private:
    struct Removed {
        int index;
        doc::ControlEntry entry;
    };

    DesignForm& form_;
    std::vector<Removed> removed_;  // by stacking index, lowest first
    QString error_;
};

// A property written into one or more controls; undo writes each its old value back.
class PropertyCommand final : public QUndoCommand {
public:
    PropertyCommand(DesignForm& form, QStringList targets, QString property, QVariant value,
                    QList<QVariant> before, Done done);
    void redo() override;
    void undo() override;

private:
    DesignForm& form_;
    QStringList targets_;
    QString property_;
    QVariant value_;
    QList<QVariant> before_;
    bool skipRedo_;
};

// The order the controls take the focus in run mode, by name.
class TabOrderCommand final : public QUndoCommand {
public:
    TabOrderCommand(DesignForm& form, QStringList before, QStringList after);
    void redo() override;
    void undo() override;

private:
    DesignForm& form_;
    QStringList before_;
    QStringList after_;
};

// The form's code: what the user typed (already in the editor, and one step with the typing
// that follows it), or a handler the designer wrote.
class CodeCommand final : public QUndoCommand {
public:
    CodeCommand(DesignForm& form, QString before, QString after, Done done);
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

private:
    static constexpr int kId = 0x636f6465;  // "code"
    DesignForm& form_;
    QString before_;
    QString after_;
    bool typed_;
    bool skipRedo_;
};

// One of the form's own properties.
class FormPropertyCommand final : public QUndoCommand {
public:
    FormPropertyCommand(DesignForm& form, QString property, QVariant before, QVariant after, Done done);
    void redo() override;
    void undo() override;

private:
    DesignForm& form_;
    QString property_;
    QVariant before_;
    QVariant after_;
    bool skipRedo_;
};

// A value as it is kept for undo: fonts are copied, because a font object is shared with
// whoever holds it and may change after the edit.
QVariant keptValue(const QVariant& value);

}  // namespace qthost
