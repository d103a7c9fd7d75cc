#pragma once
// A host::Surface that records drawing into a display list instead of painting pixels.
// A toolkit host replays ops() when it paints; the scripted host dumps them.
//
// Behaviour a control can see:
//   - Cls empties the list, records one Clear and puts CurrentX and CurrentY back to 0.
//   - Print records one Text at CurrentX, CurrentY, then moves to the start of the next line
//     (CurrentX 0, CurrentY + the text's height), as printing a line does.
//   - Colours must be valid (display::isColor), DrawWidth at least 1, FillStyle 0 or 1,
//     Height finite and not negative; anything else is InvalidPropertyValue and changes
//     nothing.
//   - Writing Height with a new value changes the outer and interior height, then calls the
//     resize handler before returning; writing the same value does nothing.

#include <functional>

#include "container/display/display_list.h"
#include "container/display/text_metrics.h"
#include "host/design.h"
#include "host/surface.h"

namespace display {

class RecordingSurface final : public host::Surface {
public:
    // metrics must outlive the surface.
    explicit RecordingSurface(const TextMetrics& metrics = fixedTextMetrics());

    // The settings of design against the rules above: InvalidPropertyValue at the first
    // that breaks one.
    static host::Status check(const host::SurfaceDesign& design);

    // The design's settings, with font as the surface font object. Null font: a new
    // default font.
    void applyDesign(const host::SurfaceDesign& design, host::FontRef font);

    // The outer size set by the host, without running the resize handler.
    void setOuterSize(host::Single width, host::Single height);
    // Width of the frame on each side; the interior is the outer size less twice this.
    void setBorder(host::Single twips);

    // Runs inside setHeight after a change of size (a real host's resize event).
    void setResizeHandler(std::function<void()> handler) { resizeHandler_ = std::move(handler); }
    // Runs after every recorded operation and every change of a setting that shows.
    void setChangeListener(std::function<void()> listener) { changeListener_ = std::move(listener); }

    const DisplayList& ops() const { return ops_; }
    const TextMetrics& metrics() const { return metrics_; }

    // host::Surface
    host::Status cls() override;
    host::Status line(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                      std::optional<host::Color> color = std::nullopt) override;
    host::Status circle(host::Single x, host::Single y, host::Single radius,
                        std::optional<host::Color> color = std::nullopt) override;
    host::Status print(host::StringView text) override;
    host::Single textWidth(host::StringView text) const override;
    host::Single textHeight(host::StringView text) const override;

    host::Single currentX() const override { return currentX_; }
    host::Status setCurrentX(host::Single x) override;
    host::Single currentY() const override { return currentY_; }
    host::Status setCurrentY(host::Single y) override;
    host::Integer drawWidth() const override { return drawWidth_; }
    host::Status setDrawWidth(host::Integer pixels) override;
    host::Color foreColor() const override { return foreColor_; }
    host::Status setForeColor(host::Color color) override;
    host::Color backColor() const override { return backColor_; }
    host::Status setBackColor(host::Color color) override;
    host::FillStyle fillStyle() const override { return fillStyle_; }
    host::Status setFillStyle(host::FillStyle style) override;
    host::Color fillColor() const override { return fillColor_; }
    host::Status setFillColor(host::Color color) override;

    const host::FontRef& font() const override { return font_; }
    host::Status setFont(host::FontRef font) override;
    const host::PictureRef& picture() const override { return picture_; }
    host::Status setPicture(host::PictureRef picture) override;

    host::Single scaleWidth() const override;
    host::Single scaleHeight() const override;
    host::Single width() const override { return width_; }
    host::Single height() const override { return height_; }
    host::Status setHeight(host::Single twips) override;

private:
    // Adds op at the end, made there in place.
    template <typename Kind>
    void record(Kind op);
    void roomForOneMore();
    void changed();

    const TextMetrics& metrics_;
    DisplayList ops_;
    // The texts of the frame before the last Cls, in order: the next frame's prints reuse
    // their storage (words and font name). Only the texts: a copy of the whole list would
    // cost every control of a form as much again as the list it shows.
    std::vector<Text> spareTexts_;
    std::vector<std::size_t> textsAt_;  // where in ops_ the texts printed since the last Cls are
    host::Single currentX_ = 0, currentY_ = 0;
    host::Integer drawWidth_ = 1;
    host::Color foreColor_{0x80000012};
    host::Color backColor_{host::system_color::ButtonFace.value};
    host::FillStyle fillStyle_ = host::FillStyle::Transparent;
    host::Color fillColor_{0};
    host::FontRef font_;
    host::PictureRef picture_;
    host::Single width_ = 0, height_ = 0, border_ = 0;
    std::function<void()> resizeHandler_;
    std::function<void()> changeListener_;
};

}  // namespace display
