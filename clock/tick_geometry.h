#pragma once
// The sixty ticks of the dial as one layout places them: where each tick runs and the point
// its hour number is centred on, worked out with the clock's own Sine and Cosine. The redraw
// once a second keeps using them while the layout holds (the centre, the tick radii and
// LetterOffset are what they were worked out from), so a tick records the same operations
// as before without 240 sines and cosines; a new layout works them out again.

#include <array>
#include <cstdint>

namespace varnolt {

struct TickGeometry {
    struct Tick {
        double x1, y1;            // the inner end
        double x2, y2;            // the outer end
        double letterX, letterY;  // LetterOffset beyond the inner end
    };
    // The layout values the ticks follow from, bit for bit.
    using Key = std::array<std::uint64_t, 5>;

    Key key{};
    bool valid = false;
    std::array<Tick, 60> ticks{};
};

}  // namespace varnolt
