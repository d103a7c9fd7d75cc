#pragma once
// The headless host's labels, lines, timers and popup menus. Each keeps its properties in
// a shared state, so the control's object and the host's view of it (for dumps and tests)
// are two handles on one label; either stays safe to use after the site is gone.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "container/headless/calendar.h"
#include "container/headless/journal.h"
#include "host/constituents.h"
#include "host/design.h"

namespace headless {

// --- labels -------------------------------------------------------------------------------

struct LabelState {
    host::String caption;
    bool visible = true;
    host::Color backColor{0};
    host::Color foreColor{0};
    host::Integer backStyle = 1;
    host::FontRef font;
    host::Single left = 0, top = 0, width = 0, height = 0;
};

// Labels have no auto-size: Width and Height stay what the design or the control set.
// Colours must be valid and BackStyle 0 or 1 (else InvalidPropertyValue); a null font is
// refused with Pointer.
class Label final : public host::Label {
public:
    explicit Label(std::shared_ptr<LabelState> state) : state_(std::move(state)) {}
    // A new label from its design; font is its font object.
    static std::shared_ptr<LabelState> fromDesign(const host::LabelDesign& design, host::FontRef font);

    const host::String& caption() const override { return state_->caption; }
    host::Status setCaption(host::String caption) override;
    bool visible() const override { return state_->visible; }
    host::Status setVisible(bool visible) override;
    host::Color backColor() const override { return state_->backColor; }
    host::Status setBackColor(host::Color color) override;
    host::Color foreColor() const override { return state_->foreColor; }
    host::Status setForeColor(host::Color color) override;
    host::Integer backStyle() const override { return state_->backStyle; }
    host::Status setBackStyle(host::Integer style) override;
    const host::FontRef& font() const override { return state_->font; }
    host::Status setFont(host::FontRef font) override;
    host::Single left() const override { return state_->left; }
    host::Status setLeft(host::Single twips) override;
    host::Single top() const override { return state_->top; }
    host::Status setTop(host::Single twips) override;
    host::Single width() const override { return state_->width; }
    host::Status setWidth(host::Single twips) override;
    host::Single height() const override { return state_->height; }
    host::Status setHeight(host::Single twips) override;

    const LabelState& state() const { return *state_; }

private:
    std::shared_ptr<LabelState> state_;
};

// --- lines --------------------------------------------------------------------------------

struct LineState {
    host::Single x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
    host::Color color{0};
};

class Line final : public host::Line {
public:
    explicit Line(std::shared_ptr<LineState> state) : state_(std::move(state)) {}
    static std::shared_ptr<LineState> fromDesign(const host::LineDesign& design);

    host::Single x1() const override { return state_->x1; }
    host::Status setX1(host::Single v) override;
    host::Single y1() const override { return state_->y1; }
    host::Status setY1(host::Single v) override;
    host::Single x2() const override { return state_->x2; }
    host::Status setX2(host::Single v) override;
    host::Single y2() const override { return state_->y2; }
    host::Status setY2(host::Single v) override;
    bool visible() const override { return state_->visible; }
    host::Status setVisible(bool visible) override;
    host::Color color() const override { return state_->color; }
    host::Status setColor(host::Color color) override;  // InvalidPropertyValue for a bad colour

    const LineState& state() const { return *state_; }

private:
    std::shared_ptr<LineState> state_;
};

// --- timers -------------------------------------------------------------------------------

// A timer ticks when the virtual clock passes each multiple of its interval counted from
// the moment it was last enabled (or its interval last set while enabled). An interval of
// 0 never ticks.
struct TimerState {
    std::string name;
    host::Long interval = 0;
    bool enabled = false;
    std::int64_t nextDue = 0;           // virtual milliseconds of the next tick
    std::function<host::Status()> onTick;  // cleared when the control's timer object dies
    std::shared_ptr<const VirtualClock> clock;

    // Whether a tick is due at or before ms.
    bool dueBy(std::int64_t ms) const { return enabled && interval > 0 && onTick && nextDue <= ms; }
    void restart();
};

class Timer final : public host::Timer {
public:
    // owner: the control's own object, whose end stops the timer for good.
    Timer(std::shared_ptr<TimerState> state, bool owner) : state_(std::move(state)), owner_(owner) {}
    ~Timer() override;
    static std::shared_ptr<TimerState> fromDesign(const host::TimerDesign& design,
                                                  std::function<host::Status()> onTick,
                                                  std::shared_ptr<const VirtualClock> clock);

    host::Long interval() const override { return state_->interval; }
    host::Status setInterval(host::Long milliseconds) override;  // InvalidPropertyValue below 0
    bool enabled() const override { return state_->enabled; }
    host::Status setEnabled(bool enabled) override;

    const TimerState& state() const { return *state_; }

private:
    std::shared_ptr<TimerState> state_;
    bool owner_;
};

// --- popup menus --------------------------------------------------------------------------

// What the next popups do, in order: choose an index, or dismiss (an empty optional).
// When nothing is queued a popup is dismissed.
struct MenuScript {
    std::deque<std::optional<int>> choices;
    std::optional<int> next()
    {
        if (choices.empty()) return std::nullopt;
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }
};

// A menu whose popup takes the next scripted choice and logs it. A choice outside the
// items makes popup fail with InvalidArgument without running anything.
class Menu final : public host::Menu {
public:
    Menu(std::shared_ptr<MenuScript> script, std::shared_ptr<Journal> journal)
        : script_(std::move(script)), journal_(std::move(journal)) {}

    host::Status addItem(host::String caption) override;
    int itemCount() const override { return static_cast<int>(items_.size()); }
    host::Status itemCaption(int index, host::String& caption) const override;
    host::Status popup(const std::function<host::Status(host::Integer index)>& onChosen) override;

private:
    std::shared_ptr<MenuScript> script_;
    std::shared_ptr<Journal> journal_;
    std::vector<host::String> items_;
};

}  // namespace headless
