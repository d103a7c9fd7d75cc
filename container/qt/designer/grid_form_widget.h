#pragma once
// The form as the designer shows it: a FormWidget with the design grid's dots painted on its
// background, beneath the controls, at the designer's zoom.

#include "container/qt/widgets/form_widget.h"

namespace qthost {

class GridFormWidget final : public FormWidget {
    Q_OBJECT
public:
    explicit GridFormWidget(QWidget* parent = nullptr);

    // Dots every step pixels of the form at 100 % when visible.
    void setGrid(int step, bool visible);
    int gridStep() const { return step_; }
    bool gridVisible() const { return visible_; }

    // The zoom the form is shown at: its logical DPI is the screen's times scale, so twips
    // give scale times the pixels (twipsPerPixel() follows). The caller lays out the
    // controls and the form's size again.
    void setViewScale(double scale);
    double viewScale() const { return scale_; }
    // Twips to a pixel at 100 %: what the designer's geometry and the documents count in.
    double baseTwipsPerPixel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    int metric(PaintDeviceMetric metric) const override;

private:
    int step_;
    bool visible_ = true;
    double scale_ = 1;
};

}  // namespace qthost
