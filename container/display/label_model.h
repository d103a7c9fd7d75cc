#pragma once
// A label as every host keeps it: its state, the rules of its properties, and the change
// listener through which the host's view of it (the Qt host paints it, the scripted host
// dumps it) hears of its changes. Hosts build their labels on this class and add only
// what their view needs.
//
// Rules (a refused value is InvalidPropertyValue and changes nothing):
//   - BackColor, ForeColor: a colour (display::isColor);
//   - BackStyle: 0 transparent or 1 opaque;
//   - Left, Top: finite; Width, Height: finite and not negative. A label never sizes
//     itself to its caption: Width and Height stay what the design or the control set;
//   - Font: an object held by reference (null is refused with Pointer); FontSize changes
//     that object;
//   - Caption, Visible: any value.
// The listener runs once after each change of what the label shows: a property set to a
// new value, or its font object changed by whoever holds it. Setting the value a property
// has runs nothing.

#include <string>

#include "container/display/change_notifier.h"
#include "host/constituents.h"
#include "host/design.h"

namespace display {

struct LabelState {
    host::String caption;
    bool visible = true;
    host::Color backColor{0};
    host::Color foreColor{0};
    host::Integer backStyle = 1;
    host::FontRef font;
    host::Single left = 0, top = 0, width = 0, height = 0;
};

class LabelModel : public host::Label, public ChangeNotifier {
public:
    // The settings of design against the rules above: InvalidPropertyValue at the first
    // that breaks one.
    static host::Status check(const host::LabelDesign& design);

    // A label with the settings of design and font as its font object (a new default font
    // when null).
    LabelModel(const host::LabelDesign& design, host::FontRef font);
    ~LabelModel() override;

    const std::string& name() const { return name_; }
    const LabelState& state() const { return state_; }

    // host::Label: what the label holds,
    const host::String& caption() const final { return state_.caption; }
    bool visible() const final { return state_.visible; }
    host::Color backColor() const final { return state_.backColor; }
    host::Color foreColor() const final { return state_.foreColor; }
    host::Integer backStyle() const final { return state_.backStyle; }
    const host::FontRef& font() const final { return state_.font; }
    host::Single left() const final { return state_.left; }
    host::Single top() const final { return state_.top; }
    host::Single width() const final { return state_.width; }
    host::Single height() const final { return state_.height; }
    // Whether a click at (x, y), in twips from the control's corner, lands on the label: it
    // is visible and the point lies in its rectangle. Such a click is the label's, and no
    // control here handles a label's clicks, so it does nothing.
    bool takesClickAt(double x, double y) const;

    // and its changes, by the rules above.
    host::Status setCaption(host::String caption) final;
    host::Status setVisible(bool visible) final;
    host::Status setBackColor(host::Color color) final;
    host::Status setForeColor(host::Color color) final;
    host::Status setBackStyle(host::Integer style) final;
    host::Status setFont(host::FontRef font) final;
    host::Status setLeft(host::Single twips) final;
    host::Status setTop(host::Single twips) final;
    host::Status setWidth(host::Single twips) final;
    host::Status setHeight(host::Single twips) final;

private:
    void listenToFont();

    std::string name_;
    LabelState state_;
    int fontListener_ = 0;
};

}  // namespace display
