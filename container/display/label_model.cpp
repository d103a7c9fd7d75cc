/*
 * Holds a label's displayed state and reports each visible change to the one listener of its view.
 * The plain setters go through change(), so an equal value stays silent and a value that breaks
 * its rule is refused before anything is stored. The font is a shared object that can also change
 * from outside, so the model keeps a listener on whichever font it currently holds.
 */
#include "container/display/label_model.h"

#include "container/display/property_rules.h"

namespace display {

using host::Status;

Status LabelModel::check(const host::LabelDesign& design)
{
    bool obeysRules = isColor(design.backColor) && isColor(design.foreColor) &&
                      isBackStyle(design.backStyle) && isPosition(design.left) &&
                      isPosition(design.top) && isExtent(design.width) && isExtent(design.height);
    return obeysRules ? Status::Ok : Status::InvalidPropertyValue;
}

// Does not run check() on the design itself. A null font is replaced by a fresh default one, so
// state_.font is never null and the other methods use it untested.
LabelModel::LabelModel(const host::LabelDesign& design, host::FontRef font)
    : name_(design.name),
      state_{.caption = host::String(design.caption),
             .visible = design.visible,
             .backColor = design.backColor,
             .foreColor = design.foreColor,
             .backStyle = design.backStyle,
             .font = font ? std::move(font) : std::make_shared<host::Font>(),
             .left = design.left,
             .top = design.top,
             .width = design.width,
             .height = design.height}
{
    listenToFont();
}

// The font may outlive the label, and its listener captures this.
LabelModel::~LabelModel() { state_.font->removeListener(fontListener_); }

void LabelModel::listenToFont()
{
    // Whoever else holds the font object may change it; the label shows that change.
    fontListener_ = state_.font->addListener([this] { notify(); });
}

bool LabelModel::takesClickAt(double x, double y) const
{
    // Left and top edges count, right and bottom do not: left 100 with width 50 takes x from 100
    // to just under 150.
    return state_.visible && x >= state_.left && x < state_.left + state_.width && y >= state_.top &&
           y < state_.top + state_.height;
}

Status LabelModel::setCaption(host::String caption) { return change(state_.caption, std::move(caption)); }
Status LabelModel::setVisible(bool visible) { return change(state_.visible, visible); }
Status LabelModel::setBackColor(host::Color color) { return change(isColor(color), state_.backColor, color); }
Status LabelModel::setForeColor(host::Color color) { return change(isColor(color), state_.foreColor, color); }
Status LabelModel::setBackStyle(host::Integer style) { return change(isBackStyle(style), state_.backStyle, style); }

Status LabelModel::setFont(host::FontRef font)
{
    if (!font) return Status::Pointer;
    // Compares identity, not attributes: a different object with equal attributes is still swapped
    // in and notified.
    if (font == state_.font) return Status::Ok;
    // Must precede the assignment, while state_.font is still the font that issued fontListener_.
    state_.font->removeListener(fontListener_);
    state_.font = std::move(font);
    listenToFont();
    notify();
    return Status::Ok;
}

Status LabelModel::setLeft(host::Single twips) { return change(isPosition(twips), state_.left, twips); }
Status LabelModel::setTop(host::Single twips) { return change(isPosition(twips), state_.top, twips); }
Status LabelModel::setWidth(host::Single twips) { return change(isExtent(twips), state_.width, twips); }
Status LabelModel::setHeight(host::Single twips) { return change(isExtent(twips), state_.height, twips); }

}  // namespace display
