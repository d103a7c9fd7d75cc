#pragma once
// A control's design: the creation settings of its surface and constituents, from which a
// host builds them when the control is sited.

#include <span>
#include <string_view>

#include "host/surface.h"
#include "host/types.h"

namespace host {

struct FontDesign {
    std::u16string_view name;
    Single size = 8.25f;
    bool bold = false;
};

struct SurfaceDesign {
    Single width = 0;   // outer size a newly placed instance gets, twips
    Single height = 0;
    Color backColor{system_color::ButtonFace.value};
    FillStyle fillStyle = FillStyle::Transparent;
    Color fillColor{0};
    Color foreColor{0x80000012};  // button text
    FontDesign font;
};

struct LabelDesign {
    std::string_view name;
    std::u16string_view caption;
    Color backColor;
    Color foreColor;
    Integer backStyle = 1;
    FontDesign font;
    Single left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};

struct LineDesign {
    std::string_view name;
    Color color{0};
    bool visible = true;
    Single x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TimerDesign {
    std::string_view name;
    Long interval = 0;
    bool enabled = false;
};

}  // namespace host
