#pragma once
// What a control drew since its last Cls, one operation per call with the state that
// applied when it was made. Every consumer (a toolkit's paint, the SVG writer, the scripted
// host's dump, tests) reads the same list.

#include <optional>
#include <variant>
#include <vector>

#include "host/objects.h"
#include "host/types.h"

namespace display {

// The surface was cleared to backColor, with picture (may be null) at the top left.
struct Clear {
    host::Color backColor;
    host::PictureRef picture;
};

// A segment from (x1, y1) to (x2, y2), width in pixels.
struct Segment {
    host::Single x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    host::Integer width = 1;
    host::Color color;
};

// An outline of radius r around (x, y); filled with fill when it has one.
struct Circle {
    host::Single x = 0, y = 0, r = 0;
    host::Integer width = 1;
    host::Color color;
    std::optional<host::Color> fill;
};

// Text with its top-left at (x, y).
struct Text {
    host::Single x = 0, y = 0;
    host::String text;
    host::Font::Attributes font;
    host::Color color;
};

using Op = std::variant<Clear, Segment, Circle, Text>;
using DisplayList = std::vector<Op>;

}  // namespace display
