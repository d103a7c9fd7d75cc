/*
 * Edits the grid step in a spin box and stores nothing itself: the caller reads gridStep() once
 * the dialog is accepted.
 */
#include "container/qt/designer/settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "container/qt/designer/designer_settings.h"

namespace qthost {

SettingsDialog::SettingsDialog(int gridStep, QWidget* parent) : QDialog(parent), grid_(new QSpinBox(this))
{
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(tr("Designer settings"));
    grid_->setObjectName(QStringLiteral("gridStep"));
    // The range must come before the value: a new QSpinBox holds 0 to 99 and setValue clamps to
    // the range in force. A gridStep outside the limits therefore shows as the nearer one.
    grid_->setRange(DesignerSettings::kMinGridStep, DesignerSettings::kMaxGridStep);
    grid_->setValue(gridStep);
    grid_->setSuffix(tr(" px"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Grid size:"), grid_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

int SettingsDialog::gridStep() const { return grid_->value(); }

}  // namespace qthost
