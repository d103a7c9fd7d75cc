/*
 * Accepts a PNG by checking its first 33 bytes, then keeps a copy of the whole image with the
 * width and height from its header. Nothing after the header is examined, so damaged pixel data
 * still gives a picture.
 */
#include "container/document/png_picture.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace doc {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads four bytes, most significant first: 00 00 01 40 gives 320. The caller makes sure that at +
// 3 lies inside bytes.
std::uint32_t bigEndian(std::span<const unsigned char> bytes, std::size_t at)
{
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

host::PictureRef PngPicture::fromPng(std::span<const unsigned char> png, std::string& error)
{
    // Signature, then the IHDR chunk: length 13, type, width, height, and the rest.
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    // The size test comes first because the reads at fixed offsets below, up to byte 23, rely on
    // it.
    if (png.size() < kHeaderEnd || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) {
        error = "not a PNG image";
        return nullptr;
    }
    if (bigEndian(png, 8) != 13 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        error = "PNG image without a header chunk";
        return nullptr;
    }
    std::uint32_t width = bigEndian(png, 16), height = bigEndian(png, 20);
    // The upper bound keeps both casts to int in range.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        error = "PNG image of impossible size " + std::to_string(width) + "x" +
                std::to_string(height);
        return nullptr;
    }
    return host::PictureRef(new PngPicture(std::vector<unsigned char>(png.begin(), png.end()),
                                           static_cast<int>(width), static_cast<int>(height)));
}

}  // namespace doc
