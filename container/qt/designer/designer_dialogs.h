#pragma once
// The small questions the designer asks: a new name for a control, which stays open with
// the reason beside the field until the name is one the form takes; and whether to save
// unsaved changes, its buttons with mnemonics (Alt+S, Alt+D, Escape).

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace qthost {

class RenameDialog final : public QDialog {
    Q_OBJECT
public:
    // What is wrong with a name (empty when the form takes it).
    using Check = std::function<QString(const QString& name)>;
    RenameDialog(const QString& current, Check check, QWidget* parent = nullptr);

    QString name() const;
    QLineEdit& field() const { return *field_; }
    // The reason the last name was refused; empty when none shows.
    QString message() const;

    void done(int result) override;

private:
    Check check_;
    QLineEdit* field_;
    QLabel* message_;
};

// The unsaved-changes question: Save, Discard, Cancel, Save the default.
std::unique_ptr<QMessageBox> unsavedChangesBox(const QString& question, QWidget* parent);

}  // namespace qthost
