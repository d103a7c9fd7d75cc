/*
 * Applies one set of rules to a line twice: check tests a whole design before a line is built from
 * it, and each setter passes its rule's result, the field and the new value to change. The visible
 * setter passes no rule result, as both values are allowed.
 */
#include "container/display/line_model.h"

#include "container/display/property_rules.h"

namespace display {

using host::Status;

Status LineModel::check(const host::LineDesign& design)
{
    bool obeysRules = isColor(design.color) && isPosition(design.x1) && isPosition(design.y1) &&
                      isPosition(design.x2) && isPosition(design.y2);
    return obeysRules ? Status::Ok : Status::InvalidPropertyValue;
}

// Takes the design unchecked, so check comes first; the values fill LineState by position and must
// follow its field order.
LineModel::LineModel(const host::LineDesign& design)
    : name_(design.name),
      state_{design.x1, design.y1, design.x2, design.y2, design.visible, design.color}
{
}

Status LineModel::setX1(host::Single v) { return change(isPosition(v), state_.x1, v); }
Status LineModel::setY1(host::Single v) { return change(isPosition(v), state_.y1, v); }
Status LineModel::setX2(host::Single v) { return change(isPosition(v), state_.x2, v); }
Status LineModel::setY2(host::Single v) { return change(isPosition(v), state_.y2, v); }
Status LineModel::setVisible(bool visible) { return change(state_.visible, visible); }
Status LineModel::setColor(host::Color color) { return change(isColor(color), state_.color, color); }

}  // namespace display
