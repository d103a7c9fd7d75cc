#pragma once
// The drawing surface a host gives a control. Units are twips from the interior's top-left,
// y downwards; DrawWidth is in pixels; font sizes are in points. Setters return the status
// of the host, which may reject a value (a colour it does not know, a negative width).

#include <optional>

#include "host/export.h"
#include "host/objects.h"
#include "host/status.h"
#include "host/types.h"

namespace host {

enum class FillStyle : Integer { Solid = 0, Transparent = 1 };

class Surface {
public:
    virtual ~Surface() = default;

    // Clears to BackColor and the background Picture (at the top left); constituents stay.
    virtual Status cls() = 0;
    // A segment in DrawWidth, in ForeColor when no colour is given.
    virtual Status line(Single x1, Single y1, Single x2, Single y2,
                        std::optional<Color> color = std::nullopt) = 0;
    // An outline as for line; filled with FillColor when FillStyle is Solid.
    virtual Status circle(Single x, Single y, Single radius,
                          std::optional<Color> color = std::nullopt) = 0;
    // Text with its top-left at CurrentX, CurrentY in the surface font and ForeColor.
    // Callers format numbers with printText() first.
    virtual Status print(StringView text) = 0;
    virtual Single textWidth(StringView text) const = 0;
    virtual Single textHeight(StringView text) const = 0;

    virtual Single currentX() const = 0;
    virtual Status setCurrentX(Single x) = 0;
    virtual Single currentY() const = 0;
    virtual Status setCurrentY(Single y) = 0;
    virtual Integer drawWidth() const = 0;
    virtual Status setDrawWidth(Integer pixels) = 0;
    virtual Color foreColor() const = 0;
    virtual Status setForeColor(Color color) = 0;
    virtual Color backColor() const = 0;
    virtual Status setBackColor(Color color) = 0;
    virtual FillStyle fillStyle() const = 0;
    virtual Status setFillStyle(FillStyle style) = 0;
    virtual Color fillColor() const = 0;
    virtual Status setFillColor(Color color) = 0;

    // The surface font object; FontSize and FontBold act on it.
    virtual const FontRef& font() const = 0;
    virtual Status setFont(FontRef font) = 0;
    Single fontSize() const { return font()->size(); }
    Status setFontSize(Single points) { font()->setSize(points); return Status::Ok; }
    bool fontBold() const { return font()->bold(); }
    Status setFontBold(bool bold) { font()->setBold(bold); return Status::Ok; }

    virtual const PictureRef& picture() const = 0;  // null when there is none
    virtual Status setPicture(PictureRef picture) = 0;

    // Interior size, and outer size. Writing Height resizes the control, and its resize
    // handler runs inside that write.
    virtual Single scaleWidth() const = 0;
    virtual Single scaleHeight() const = 0;
    virtual Single width() const = 0;
    virtual Single height() const = 0;
    virtual Status setHeight(Single twips) = 0;
};

// The text that printing a number writes: a leading blank for the sign (or "-") and a
// trailing blank, "1" -> " 1 ", "-2.5" -> "-2.5 ".
CTL_RT_EXPORT String printText(double number);

}  // namespace host
