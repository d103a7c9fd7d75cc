#pragma once
// Blending a colour into premultiplied 32-bit pixels with a coverage out of 256, one pixel
// or four at a time (GCC's vector extensions: SSE2 on x86-64), with exactly the same result
// either way: an opaque colour moves each channel towards its own,
// (pixel * (256 - a) + colour * a) / 256 rounded down; a colour with alpha gets its
// coverage applied and goes over by SourceOver.

#include <QColor>
#include <cstdint>

namespace qthost::mix {

using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
using Words = std::uint32_t __attribute__((vector_size(16)));
using Halves = std::uint16_t __attribute__((vector_size(16)));

inline QRgb opaque(QRgb pixel, QRgb color, unsigned a)
{
    const unsigned rest = 256 - a;
    const QRgb rb = (((pixel & 0xff00ffu) * rest + (color & 0xff00ffu) * a) >> 8) & 0xff00ffu;
    const QRgb ag = (((pixel >> 8) & 0xff00ffu) * rest + ((color >> 8) & 0xff00ffu) * a) & 0xff00ff00u;
    return rb | ag;
}

// Each 32-bit lane holds two channels of a pixel in its 16-bit halves, multiplied there.
inline Words opaque(Words pixels, Words color, Ints alphas)
{
    const Words a = reinterpret_cast<Words>(alphas) | (reinterpret_cast<Words>(alphas) << 16);
    const Halves mine = reinterpret_cast<Halves>(a), rest = reinterpret_cast<Halves>((Words{} + 0x01000100u) - a);
    const Words mask = Words{} + 0xff00ffu;
    const Halves rb = (reinterpret_cast<Halves>(pixels & mask) * rest + reinterpret_cast<Halves>(color & mask) * mine) >> 8;
    const Halves ag = (reinterpret_cast<Halves>((pixels >> 8) & mask) * rest +
                       reinterpret_cast<Halves>((color >> 8) & mask) * mine) >> 8;
    return reinterpret_cast<Words>(rb) | (reinterpret_cast<Words>(ag) << 8);
}

// x times a / 255 in each premultiplied channel, rounded the way Qt's raster engine rounds.
inline QRgb byteMul(QRgb x, unsigned a)
{
    unsigned t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// Any premultiplied colour over pixel with coverage a out of 256.
inline void blend(QRgb& pixel, QRgb color, unsigned a)
{
    if (qAlpha(color) == 255) {
        pixel = opaque(pixel, color, a);
        return;
    }
    const QRgb source = byteMul(color, a - (a >> 8));
    pixel = source + byteMul(pixel, 255 - qAlpha(source));
}

// A coverage out of 255 (a glyph's alpha) out of 256.
inline unsigned from255(unsigned a) { return a + (a >> 7); }

}  // namespace qthost::mix
