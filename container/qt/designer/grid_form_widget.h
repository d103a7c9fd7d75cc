#pragma once
// The form as the designer shows it: a FormWidget with the design grid's dots painted on its
// background, beneath the controls.

#include "container/qt/widgets/form_widget.h"

namespace qthost {

class GridFormWidget final : public FormWidget {
    Q_OBJECT
public:
    explicit GridFormWidget(QWidget* parent = nullptr);

    // Dots every step pixels when visible.
    void setGrid(int step, bool visible);
    int gridStep() const { return step_; }
    bool gridVisible() const { return visible_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int step_;
    bool visible_ = true;
};

}  // namespace qthost
