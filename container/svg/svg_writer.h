#pragma once
// What a control shows, as a standalone SVG document: the background, the surface's
// drawing, then its lines and labels on top (constituents show above the drawing).
//
// Coordinates stay in twips (the viewBox is the control's outer size in twips); the
// document's width and height are in pixels at 15 twips per pixel. DrawWidth pixels become
// 15 twips each, font points 20 twips each. Fonts go by family name, then the face of the
// design-font table where it has the same metrics, then a generic fallback (serif,
// monospace or sans-serif); system colours resolve through
// display::resolveColor; pictures with PNG bytes are embedded as data URIs.

#include <string>
#include <vector>

#include "container/display/display_list.h"
#include "host/objects.h"
#include "host/types.h"

namespace svg {

struct LabelView {
    host::String caption;
    bool visible = true;
    host::Single left = 0, top = 0, width = 0, height = 0;
    host::Color backColor{0};
    host::Color foreColor{0};
    host::Integer backStyle = 1;  // 1 paints the back colour, 0 leaves it transparent
    host::Font::Attributes font;
};

struct LineView {
    host::Single x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
    host::Color color{0};
};

struct Scene {
    host::Single width = 0, height = 0;  // outer size, twips
    host::Color backColor{0};            // shown below the drawing
    display::DisplayList ops;
    std::vector<LineView> lines;
    std::vector<LabelView> labels;
};

// The whole document, UTF-8, ending in a newline.
std::string write(const Scene& scene);

// The CSS font-family list for a font name ("Arial" -> "'Arial', 'Liberation Sans',
// sans-serif").
std::string fontFamily(host::StringView name);

}  // namespace svg
