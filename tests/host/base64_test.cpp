// Base64 as documents and SVG data URIs embed PNG bytes.

#include <gtest/gtest.h>

#include "host/base64.h"

namespace {

// The view's length, not a terminating zero, decides how many bytes are copied, so a zero byte
// inside the text survives.
std::vector<unsigned char> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    // The last row passes its length, 4, because a string_view built from a bare literal stops at
    // the first zero byte and would hold just FF FE.
    const struct {
        std::string_view plain, encoded;
    } kVectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string_view("\xFF\xFE\x00\x80", 4), "//4AgA=="},
    };
    for (const auto& row : kVectors) {
        SCOPED_TRACE(row.encoded);
        EXPECT_EQ(host::encodeBase64(bytes(row.plain)), row.encoded);
        // The 42 already in out must be gone afterwards: decoding replaces the content instead of
        // appending, also for the empty row.
        std::vector<unsigned char> out{42};
        std::string error;
        ASSERT_TRUE(host::decodeBase64(row.encoded, out, error)) << error;
        EXPECT_EQ(out, bytes(row.plain));
    }
}

TEST(Base64, RefusesTextThatIsNotExactlyBase64)
{
    // "Zm9v\nYg==" has 9 characters and fails on length, while "Zm9\nYg==" has 8 and gets as far
    // as the character check. In "Zh==" the h is 33, binary 100001; one byte uses its top two
    // bits, and the leftover 0001 must be zero.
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
        // A refused text must leave the caller's buffer as it was, hence the 42 checked below.
        std::vector<unsigned char> out{42};
        std::string error;
        EXPECT_FALSE(host::decodeBase64(row.text, out, error));
        EXPECT_NE(error.find(row.said), std::string::npos) << error;
        EXPECT_EQ(out, std::vector<unsigned char>{42});
    }
}

}  // namespace
