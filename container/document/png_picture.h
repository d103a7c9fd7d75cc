#pragma once
// A picture that only keeps its PNG bytes and reads its size from the PNG header. It lets
// toolkit-free hosts (the headless host, tests) load and save documents with pictures
// without decoding a single pixel.

#include <span>
#include <string>
#include <vector>

#include "host/objects.h"

namespace doc {

class PngPicture final : public host::Picture {
public:
    // The picture for these bytes, or null with error set when they are not a complete,
    // valid PNG within the budget of one document's pictures (checkPng).
    static host::PictureRef fromPng(std::span<const unsigned char> png, std::string& error);

    int widthPixels() const override { return width_; }
    int heightPixels() const override { return height_; }
    std::vector<unsigned char> encodedPng() const override { return png_; }

private:
    PngPicture(std::vector<unsigned char> png, int width, int height)
        : png_(std::move(png)), width_(width), height_(height) {}

    std::vector<unsigned char> png_;
    int width_;
    int height_;
};

}  // namespace doc
