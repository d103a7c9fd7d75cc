/*
 * Expands a toolbox bitmap's row-by-row palette indexes into an indexed QImage, giving up at the
 * first index outside the palette.
 */
#include "container/qt/services/toolbox_image.h"

#include "runtime/type_info_json.h"

namespace qthost {

QImage toolboxImage(const rt::ToolboxBitmap& bitmap, std::string& error)
{
    constexpr int kWidth = 16;
    constexpr int kHeight = 15;
    QImage image(kWidth, kHeight, QImage::Format_Indexed8);
    image.setColorCount(static_cast<int>(rt::kToolboxPalette.size()));
    // Each entry is given full alpha here; without those top bits the colours would be
    // transparent.
    for (std::size_t i = 0; i < rt::kToolboxPalette.size(); ++i)
        image.setColor(static_cast<int>(i), 0xFF000000u | rt::kToolboxPalette[i]);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Rows follow one another without padding: pixel (3, 2) is entry 2 * 16 + 3 = 35.
            std::uint8_t index = bitmap.pixels[static_cast<std::size_t>(y * kWidth + x)];
            if (index >= rt::kToolboxPalette.size()) {
                error = "toolbox picture has colour index " + std::to_string(index) + " at (" +
                        std::to_string(x) + ", " + std::to_string(y) + "); the palette has 16";
                return {};
            }
            image.setPixel(x, y, index);
        }
    }
    return image;
}

}  // namespace qthost
