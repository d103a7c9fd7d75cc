#pragma once
// The one check of a picture's PNG bytes that every reader of a document makes, before a
// toolkit decodes a single pixel: a complete, valid PNG within a pixel budget. The Qt
// container and the toolkit-free hosts both go through it, so a document one of them reads
// the other reads too, and a document's `png` holds PNG and nothing else.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace doc {

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t pixels() const { return std::uint64_t{width} * height; }
};

// The size of png when it is a complete, valid PNG of at most maxPixels pixels and at
// most limits::kPictureSide pixels a side: the signature; chunks whose lengths fit and whose CRCs match; IHDR first, with a size of at
// least 1x1 and a bit depth, colour type, compression, filter and interlace method that
// exist; a palette where the colour type needs one; IDAT chunks one after another, whose
// data inflates to exactly the scanlines the header asks for, each with a filter that
// exists; IEND last, with nothing after it. Otherwise none, with error saying what is
// wrong and where (the chunk and its byte offset).
std::optional<PngSize> checkPng(std::span<const unsigned char> png, std::uint64_t maxPixels,
                                std::string& error);

}  // namespace doc
