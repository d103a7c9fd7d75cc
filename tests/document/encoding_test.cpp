// The byte-level piece of documents: the PNG header that the stand-in picture reads its
// size from (base64 is tested with the host primitives).

#include <gtest/gtest.h>

#include "container/document/png_picture.h"
#include "host/base64.h"
#include "tests/document/sample_form.h"

namespace {

TEST(PngPicture, ReadsTheSizeFromTheHeaderAndKeepsTheBytes)
{
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(host::decodeBase64(doc_test::kPngBase64, png, error));
    host::PictureRef picture = doc::PngPicture::fromPng(png, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->widthPixels(), 3);
    EXPECT_EQ(picture->heightPixels(), 2);
    EXPECT_EQ(picture->encodedPng(), png);

    // The offsets follow the PNG layout: byte 1 is in the signature, 12 starts the first chunk's
    // type, 16 to 19 hold the width and 20 to 23 the height, high byte first. So 0 at 19 turns the
    // width 3 into 0, and 0x80 at 20 turns the height 2 into 0x80000002, which is 2147483650.
    const struct {
        const char* what;
        std::size_t at;
        unsigned char value;
        std::string_view said;
    } kSpoiled[] = {
        {"signature", 1, 'X', "not a PNG image"},
        {"first chunk", 12, 'X', "without a header chunk"},
        {"zero width", 19, 0, "impossible size 0x2"},
        {"huge height", 20, 0x80, "impossible size 3x2147483650"},
    };
    for (const auto& row : kSpoiled) {
        SCOPED_TRACE(row.what);
        auto spoiled = png;
        spoiled[row.at] = row.value;
        error.clear();
        EXPECT_FALSE(doc::PngPicture::fromPng(spoiled, error));
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
    }
    // Twenty bytes hold the signature and the width but no height; such short input gets the same
    // message as a wrong signature.
    EXPECT_FALSE(doc::PngPicture::fromPng(std::span(png).first(20), error));
    EXPECT_EQ(error, "not a PNG image");
}

}  // namespace
