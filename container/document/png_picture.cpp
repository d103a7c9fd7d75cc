/*
 * Lets checkPng judge the bytes first, then keeps an unchanged copy of them with the size it
 * found, whose sides are at most 65535 and so fit an int.
 */
#include "container/document/png_picture.h"

#include "container/document/limits.h"
#include "container/document/png_check.h"

namespace doc {

host::PictureRef PngPicture::fromPng(std::span<const unsigned char> png, std::string& error)
{
    std::optional<PngSize> size = checkPng(png, limits::kPicturePixels, error);
    if (!size) return nullptr;
    return host::PictureRef(new PngPicture(std::vector<unsigned char>(png.begin(), png.end()),
                                           static_cast<int>(size->width), static_cast<int>(size->height)));
}

}  // namespace doc
