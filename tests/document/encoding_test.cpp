// The byte-level pieces of documents: base64 for embedded pictures, and the PNG header
// that the stand-in picture reads its size from.

#include <gtest/gtest.h>

#include "container/document/base64.h"
#include "container/document/png_picture.h"
#include "tests/document/sample_form.h"

namespace {

std::vector<unsigned char> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const struct {
        std::string_view plain, encoded;
    } kVectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string_view("\xFF\xFE\x00\x80", 4), "//4AgA=="},
    };
    for (const auto& row : kVectors) {
        SCOPED_TRACE(row.encoded);
        EXPECT_EQ(doc::encodeBase64(bytes(row.plain)), row.encoded);
        std::vector<unsigned char> out{42};
        std::string error;
        ASSERT_TRUE(doc::decodeBase64(row.encoded, out, error)) << error;
        EXPECT_EQ(out, bytes(row.plain));
    }
}

TEST(Base64, RefusesTextThatIsNotExactlyBase64)
{
    const struct {
        std::string_view text, said;
    } kBad[] = {
        {"Zg=", "length 3 is not a multiple of 4"},
        {"Z#==", "bad character '#' at position 1"},
        {"Zm9v\nYg==", "length 9"},
        {"Zm9\nYg==", "bad character byte 0x0A at position 3"},
        {"Zg=A", "bad character '=' at position 2"},
        {"=Zg=", "bad character '=' at position 0"},
        {"Zh==", "padding does not end on a byte boundary"},
        {"Zm9=", "padding does not end on a byte boundary"},
    };
    for (const auto& row : kBad) {
        SCOPED_TRACE(row.text);
        std::vector<unsigned char> out{42};
        std::string error;
        EXPECT_FALSE(doc::decodeBase64(row.text, out, error));
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
        EXPECT_EQ(out, std::vector<unsigned char>{42});
    }
}

TEST(PngPicture, ReadsTheSizeFromTheHeaderAndKeepsTheBytes)
{
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(doc::decodeBase64(doc_test::kPngBase64, png, error));
    host::PictureRef picture = doc::PngPicture::fromPng(png, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->widthPixels(), 3);
    EXPECT_EQ(picture->heightPixels(), 2);
    EXPECT_EQ(picture->encodedPng(), png);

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
    EXPECT_FALSE(doc::PngPicture::fromPng(std::span(png).first(20), error));
    EXPECT_EQ(error, "not a PNG image");
}

}  // namespace
