#pragma once
// The designer's Settings dialog: the grid size in pixels.

#include <QDialog>

class QSpinBox;

namespace qthost {

class SettingsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(int gridStep, QWidget* parent = nullptr);
    int gridStep() const;
    QSpinBox& gridBox() const { return *grid_; }

private:
    QSpinBox* grid_;
};

}  // namespace qthost
