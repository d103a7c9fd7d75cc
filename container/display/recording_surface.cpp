#include "container/display/recording_surface.h"

#include <algorithm>

#include "container/display/property_rules.h"

namespace display {

using host::Status;

namespace {

bool isFillStyle(host::FillStyle style)
{
    return style == host::FillStyle::Solid || style == host::FillStyle::Transparent;
}

}  // namespace

Status RecordingSurface::check(const host::SurfaceDesign& design)
{
    bool obeysRules = isColor(design.backColor) && isColor(design.foreColor) &&
                      isColor(design.fillColor) && isFillStyle(design.fillStyle) &&
                      isExtent(design.width) && isExtent(design.height);
    return obeysRules ? Status::Ok : Status::InvalidPropertyValue;
}

// font_ is set from the start and no later path stores null in it, which is why print and the text
// measures use it unchecked.
RecordingSurface::RecordingSurface(const TextMetrics& metrics)
    : metrics_(metrics), font_(std::make_shared<host::Font>())
{
}

// Takes the values as they are, so a design goes through check first. The size changes without the
// resize handler, and the listener runs once, after the last field is set.
void RecordingSurface::applyDesign(const host::SurfaceDesign& design, host::FontRef font)
{
    backColor_ = design.backColor;
    fillStyle_ = design.fillStyle;
    fillColor_ = design.fillColor;
    foreColor_ = design.foreColor;
    font_ = font ? std::move(font) : std::make_shared<host::Font>();
    width_ = design.width;
    height_ = design.height;
    changed();
}

void RecordingSurface::setOuterSize(host::Single width, host::Single height)
{
    width_ = width;
    height_ = height;
    changed();
}

void RecordingSurface::setBorder(host::Single twips)
{
    border_ = twips;
    changed();
}

void RecordingSurface::roomForOneMore()
{
    // A frame longer than the last grows its list by an eighth, not twice: the list stays
    // about the size of what it holds while the frame is on screen.
    if (ops_.size() == ops_.capacity()) ops_.reserve(ops_.size() + ops_.size() / 8 + 8);
}

template <typename Kind>
void RecordingSurface::record(Kind op)
{
    roomForOneMore();
    ops_.emplace_back(std::in_place_type<Kind>, std::move(op));
    changed();
}

void RecordingSurface::changed()
{
    if (changeListener_) changeListener_();
}

// --- drawing ------------------------------------------------------------------------------

Status RecordingSurface::cls()
{
    // The frame that ends here lends its texts' storage to the next one, which a control
    // that redraws everything fills with the same operations again.
    spareTexts_.clear();
    spareTexts_.reserve(textsAt_.size());  // as many as there are, not the next power of two
    for (std::size_t at : textsAt_) spareTexts_.push_back(std::move(*std::get_if<Text>(&ops_[at])));
    textsAt_.clear();
    // The next frame starts with the room this one had. A list that held a longer frame
    // keeps room for it, in every one of a form's controls: it is fitted to this frame.
    const std::size_t last = ops_.size();
    ops_.clear();
    if (ops_.capacity() > last + last / 4 + 8) {
        DisplayList fitted;
        fitted.reserve(last);
        ops_.swap(fitted);
    }
    currentX_ = 0;
    currentY_ = 0;
    record(Clear{backColor_, picture_});
    return Status::Ok;
}

Status RecordingSurface::line(host::Single x1, host::Single y1, host::Single x2, host::Single y2,
                              std::optional<host::Color> color)
{
    if (color && !isColor(*color)) return Status::InvalidPropertyValue;
    record(Segment{x1, y1, x2, y2, drawWidth_, color.value_or(foreColor_)});
    return Status::Ok;
}

Status RecordingSurface::circle(host::Single x, host::Single y, host::Single radius,
                                std::optional<host::Color> color)
{
    if (color && !isColor(*color)) return Status::InvalidPropertyValue;
    std::optional<host::Color> fill;
    // Without a value the circle is an outline only.
    if (fillStyle_ == host::FillStyle::Solid) fill = fillColor_;
    record(Circle{x, y, radius, drawWidth_, color.value_or(foreColor_), fill});
    return Status::Ok;
}

Status RecordingSurface::print(host::StringView text)
{
    host::Single height = textHeight(text);
    Text* recycled = textsAt_.size() < spareTexts_.size() ? &spareTexts_[textsAt_.size()] : nullptr;
    textsAt_.push_back(ops_.size());
    roomForOneMore();
    Op& op = recycled ? ops_.emplace_back(std::in_place_type<Text>, std::move(*recycled))
                      : ops_.emplace_back(std::in_place_type<Text>);
    Text& printed = *std::get_if<Text>(&op);
    printed.x = currentX_;
    printed.y = currentY_;
    printed.text.assign(text.data(), text.size());
    printed.font = font_->attributes();
    printed.color = foreColor_;
    changed();
    currentX_ = 0;
    currentY_ += height;
    return Status::Ok;
}

host::Single RecordingSurface::textWidth(host::StringView text) const
{
    return metrics_.width(text, font_->attributes());
}

host::Single RecordingSurface::textHeight(host::StringView text) const
{
    return metrics_.height(text, font_->attributes());
}

// --- settings -----------------------------------------------------------------------------

Status RecordingSurface::setCurrentX(host::Single x)
{
    currentX_ = x;
    return Status::Ok;
}

Status RecordingSurface::setCurrentY(host::Single y)
{
    currentY_ = y;
    return Status::Ok;
}

Status RecordingSurface::setDrawWidth(host::Integer pixels)
{
    if (pixels < 1) return Status::InvalidPropertyValue;
    drawWidth_ = pixels;
    return Status::Ok;
}

Status RecordingSurface::setForeColor(host::Color color)
{
    if (!isColor(color)) return Status::InvalidPropertyValue;
    foreColor_ = color;
    return Status::Ok;
}

Status RecordingSurface::setBackColor(host::Color color)
{
    if (!isColor(color)) return Status::InvalidPropertyValue;
    backColor_ = color;
    // The Clear already recorded keeps the colour it was given; the listener still runs because
    // the current back colour has changed.
    changed();
    return Status::Ok;
}

Status RecordingSurface::setFillStyle(host::FillStyle style)
{
    if (!isFillStyle(style)) return Status::InvalidPropertyValue;
    fillStyle_ = style;
    return Status::Ok;
}

Status RecordingSurface::setFillColor(host::Color color)
{
    if (!isColor(color)) return Status::InvalidPropertyValue;
    fillColor_ = color;
    return Status::Ok;
}

Status RecordingSurface::setFont(host::FontRef font)
{
    if (!font) return Status::Pointer;
    font_ = std::move(font);
    return Status::Ok;
}

Status RecordingSurface::setPicture(host::PictureRef picture)
{
    picture_ = std::move(picture);
    // The picture is the background the drawing lies on: the one shown changes with it at
    // once, not only at the next clear (a control that draws nothing after the put, as a
    // clock standing still in design mode, would otherwise never show it).
    if (!ops_.empty())
        if (auto* clear = std::get_if<Clear>(&ops_.front())) clear->picture = picture_;
    changed();
    return Status::Ok;
}

// --- size ---------------------------------------------------------------------------------

host::Single RecordingSurface::scaleWidth() const { return std::max(0.0f, width_ - 2 * border_); }
// A border wider than half the height gives 0, not a negative size: height 100 with border 60
// would be -20.
host::Single RecordingSurface::scaleHeight() const { return std::max(0.0f, height_ - 2 * border_); }

Status RecordingSurface::setHeight(host::Single twips)
{
    if (!isExtent(twips)) return Status::InvalidPropertyValue;
    // This also ends the recursion when a resize handler writes back the height it has just been
    // given.
    if (twips == height_) return Status::Ok;
    height_ = twips;
    changed();
    // Runs last, so the handler reads the new height and may draw or set it again.
    if (resizeHandler_) resizeHandler_();
    return Status::Ok;
}

}  // namespace display
