#pragma once
// A line as every host keeps it: its state, the rules of its properties, and the change
// listener of the host's view (see label_model.h for how hosts build on it).
//
// Rules (a refused value is InvalidPropertyValue and changes nothing): X1, Y1, X2, Y2
// finite (a line may reach outside its control); Color a colour (display::isColor);
// Visible any value. The listener runs once after each property set to a new value.

#include <string>

#include "container/display/change_notifier.h"
#include "host/constituents.h"
#include "host/design.h"

namespace display {

struct LineState {
    host::Single x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
    host::Color color{0};
};

class LineModel : public host::Line, public ChangeNotifier {
public:
    // The settings of design against the rules above: InvalidPropertyValue at the first
    // that breaks one.
    static host::Status check(const host::LineDesign& design);

    explicit LineModel(const host::LineDesign& design);

    const std::string& name() const { return name_; }
    const LineState& state() const { return state_; }

    // host::Line: its two ends,
    host::Single x1() const final { return state_.x1; }
    host::Single y1() const final { return state_.y1; }
    host::Single x2() const final { return state_.x2; }
    host::Single y2() const final { return state_.y2; }
    host::Status setX1(host::Single v) final;
    host::Status setY1(host::Single v) final;
    host::Status setX2(host::Single v) final;
    host::Status setY2(host::Single v) final;

    // whether it shows, and its colour.
    bool visible() const final { return state_.visible; }
    host::Status setVisible(bool visible) final;
    host::Color color() const final { return state_.color; }
    host::Status setColor(host::Color color) final;

private:
    std::string name_;
    LineState state_;
};

}  // namespace display
