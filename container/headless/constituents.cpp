#include "container/headless/constituents.h"

#include <cmath>

namespace headless {

using host::Status;

namespace {

Status checkColor(host::Color color)
{
    return host::isValidColor(color) ? Status::Ok : Status::InvalidPropertyValue;
}

template <typename T>
Status assign(T& field, T value)
{
    field = std::move(value);
    return Status::Ok;
}

}  // namespace

// --- Label --------------------------------------------------------------------------------

std::shared_ptr<LabelState> Label::fromDesign(const host::LabelDesign& design, host::FontRef font)
{
    auto state = std::make_shared<LabelState>();
    state->caption = host::String(design.caption);
    state->visible = design.visible;
    state->backColor = design.backColor;
    state->foreColor = design.foreColor;
    state->backStyle = design.backStyle;
    state->font = font ? std::move(font) : std::make_shared<host::Font>();
    state->left = design.left;
    state->top = design.top;
    state->width = design.width;
    state->height = design.height;
    return state;
}

Status Label::setCaption(host::String caption) { return assign(state_->caption, std::move(caption)); }
Status Label::setVisible(bool visible) { return assign(state_->visible, visible); }

Status Label::setBackColor(host::Color color)
{
    if (host::failed(checkColor(color))) return Status::InvalidPropertyValue;
    return assign(state_->backColor, color);
}

Status Label::setForeColor(host::Color color)
{
    if (host::failed(checkColor(color))) return Status::InvalidPropertyValue;
    return assign(state_->foreColor, color);
}

Status Label::setBackStyle(host::Integer style)
{
    if (style != 0 && style != 1) return Status::InvalidPropertyValue;
    return assign(state_->backStyle, style);
}

Status Label::setFont(host::FontRef font)
{
    if (!font) return Status::Pointer;
    return assign(state_->font, std::move(font));
}

Status Label::setLeft(host::Single twips) { return assign(state_->left, twips); }
Status Label::setTop(host::Single twips) { return assign(state_->top, twips); }
Status Label::setWidth(host::Single twips) { return assign(state_->width, twips); }
Status Label::setHeight(host::Single twips) { return assign(state_->height, twips); }

// --- Line ---------------------------------------------------------------------------------

std::shared_ptr<LineState> Line::fromDesign(const host::LineDesign& design)
{
    return std::make_shared<LineState>(
        LineState{design.x1, design.y1, design.x2, design.y2, design.visible, design.color});
}

Status Line::setX1(host::Single v) { return assign(state_->x1, v); }
Status Line::setY1(host::Single v) { return assign(state_->y1, v); }
Status Line::setX2(host::Single v) { return assign(state_->x2, v); }
Status Line::setY2(host::Single v) { return assign(state_->y2, v); }
Status Line::setVisible(bool visible) { return assign(state_->visible, visible); }

Status Line::setColor(host::Color color)
{
    if (host::failed(checkColor(color))) return Status::InvalidPropertyValue;
    return assign(state_->color, color);
}

// --- Timer --------------------------------------------------------------------------------

void TimerState::restart() { nextDue = clock->elapsed() + interval; }

std::shared_ptr<TimerState> Timer::fromDesign(const host::TimerDesign& design,
                                              std::function<host::Status()> onTick,
                                              std::shared_ptr<const VirtualClock> clock)
{
    auto state = std::make_shared<TimerState>();
    state->name = std::string(design.name);
    state->interval = design.interval;
    state->enabled = design.enabled;
    state->onTick = std::move(onTick);
    state->clock = std::move(clock);
    state->restart();
    return state;
}

Timer::~Timer()
{
    if (owner_) {
        state_->enabled = false;
        state_->onTick = nullptr;
    }
}

Status Timer::setInterval(host::Long milliseconds)
{
    if (milliseconds < 0) return Status::InvalidPropertyValue;
    state_->interval = milliseconds;
    state_->restart();
    return Status::Ok;
}

Status Timer::setEnabled(bool enabled)
{
    if (enabled && !state_->enabled) state_->restart();
    state_->enabled = enabled;
    return Status::Ok;
}

// --- Menu ---------------------------------------------------------------------------------

Status Menu::addItem(host::String caption)
{
    items_.push_back(std::move(caption));
    return Status::Ok;
}

Status Menu::itemCaption(int index, host::String& caption) const
{
    if (index < 0 || index >= itemCount()) return Status::InvalidArgument;
    caption = items_[static_cast<std::size_t>(index)];
    return Status::Ok;
}

Status Menu::popup(const std::function<Status(host::Integer index)>& onChosen)
{
    std::optional<int> choice = script_->next();
    journal_->add({.kind = LogEntry::Kind::Popup, .items = itemCount(),
                   .chosen = choice});
    if (!choice) return Status::Ok;
    if (*choice < 0 || *choice >= itemCount()) return Status::InvalidArgument;
    return onChosen ? onChosen(static_cast<host::Integer>(*choice)) : Status::Ok;
}

}  // namespace headless

