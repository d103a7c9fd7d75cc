/*
 * Builds the two questions the designer asks. RenameDialog routes OK, Cancel and Return through
 * done(), which runs the caller's check and lets the dialog close as accepted only when the check
 * returns no fault. The unsaved-changes question is a plain message box that the caller runs and
 * reads.
 */
#include "container/qt/designer/designer_dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qthost {

RenameDialog::RenameDialog(const QString& current, Check check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)), field_(new QLineEdit(current, this)), message_(new QLabel(this))
{
    setObjectName(QStringLiteral("renameDialog"));
    setWindowTitle(tr("Rename"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(tr("New name of '%1':").arg(current), this);
    prompt->setBuddy(field_);
    field_->setObjectName(QStringLiteral("renameField"));
    // The whole name is selected, so typing replaces it at once.
    field_->selectAll();
    message_->setObjectName(QStringLiteral("renameMessage"));
    message_->setWordWrap(true);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    message_->setPalette(palette);
    message_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() and reject() both end in done(), so the check there cannot be passed by.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A message about the last name goes once the user changes it.
    connect(field_, &QLineEdit::textEdited, message_, &QLabel::hide);
    layout->addWidget(prompt);
    layout->addWidget(field_);
    layout->addWidget(message_);
    layout->addWidget(buttons);
}

QString RenameDialog::name() const { return field_->text(); }

// Asks isHidden(), not isVisible(): a label inside a dialog that is not on screen is not visible,
// though its message may be set.
QString RenameDialog::message() const { return message_->isHidden() ? QString() : message_->text(); }

// Only an accepted result is checked, so Cancel and Escape close the dialog even with a faulty
// name in the field. Without a check, any name passes.
void RenameDialog::done(int result)
{
    if (result == Accepted && check_) {
        if (QString fault = check_(name()); !fault.isEmpty()) {
            // The dialog stays, the name still there to correct.
            message_->setText(fault);
            message_->show();
            field_->setFocus();
            field_->selectAll();
            // Returning before QDialog::done() keeps exec() running.
            return;
        }
    }
    QDialog::done(result);
}

std::unique_ptr<QMessageBox> unsavedChangesBox(const QString& question, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             QCoreApplication::translate("qthost::DesignerWindow", "Unsaved changes"),
                                             question, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             parent);
    box->setDefaultButton(QMessageBox::Save);
    // Escape and the close button count as Cancel, so dismissing the box never discards edits.
    box->setEscapeButton(QMessageBox::Cancel);
    box->button(QMessageBox::Save)->setText(QCoreApplication::translate("qthost::DesignerWindow", "&Save"));
    box->button(QMessageBox::Discard)->setText(QCoreApplication::translate("qthost::DesignerWindow", "&Discard"));
    box->button(QMessageBox::Cancel)->setText(QCoreApplication::translate("qthost::DesignerWindow", "&Cancel"));
    return box;
}

}  // namespace qthost
