// The PNG check both readers of a document share, on PNGs built here chunk by chunk: what
// it accepts is whole and valid, and every fault is named.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "container/document/limits.h"
#include "container/document/png_check.h"
#include "host/base64.h"
#include "tests/document/sample_form.h"

namespace {

using Bytes = std::vector<unsigned char>;

// PNG stores its integers with the most significant byte first: 0x00000104 goes out as 0, 0, 1, 4.
// The shift is a signed int because the loop ends by going below zero, to -8.
void put32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Appends one PNG chunk: length, type, data, CRC. The length counts the data alone, while the CRC
// covers type and data, hence the joined buffer. The type must have at least four characters. The
// CRC is computed from whatever data is passed in, so a test wanting a bad one must alter the
// finished bytes.
void chunk(Bytes& out, const char* type, const Bytes& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// Makes the zlib stream that IDAT chunks carry. compressBound gives the worst case for the buffer;
// compress then overwrites size with the length really used, and without the resize stray zero
// bytes would follow the stream.
Bytes deflated(const Bytes& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

// The defaults describe a 4x3 grey picture of 8 bits: 5 bytes a row with the filter byte, 15 in
// all. Nothing compares raw with the other fields, which lets a test contradict its own header.
struct Image {
    std::uint32_t width = 4, height = 3;
    unsigned char depth = 8, colorType = 0, interlace = 0;
    Bytes raw;  // the filtered scanlines; empty: each row a filter byte 0 and zeros
};

// The 13 bytes of IHDR. The two fixed zeros are the compression and filter methods, the only
// values PNG defines.
Bytes header(const Image& image)
{
    Bytes ihdr;
    put32(ihdr, image.width);
    put32(ihdr, image.height);
    ihdr.insert(ihdr.end(), {image.depth, image.colorType, 0, 0, image.interlace});
    return ihdr;
}

// Rows are rounded up to whole bytes: 9 pixels of 1 bit take (9 + 7) / 8 = 2 bytes, 3 with the
// filter byte. Colour types 0 and 3 have one channel. The computed layout has no passes, so an
// interlaced image must bring its own raw.
Bytes scanlines(const Image& image)
{
    if (!image.raw.empty()) return image.raw;
    const std::size_t channels = image.colorType == 2 ? 3 : image.colorType == 6 ? 4 : image.colorType == 4 ? 2 : 1;
    const std::size_t rowBytes = (image.width * channels * image.depth + 7) / 8;
    return Bytes(image.height * (1 + rowBytes), 0);
}

// Eight bytes, and the IHDR chunk takes 4 + 4 + 13 + 4 = 25, so the chunk after it starts at byte
// 33, the offset the expected messages name.
const Bytes kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The palette has four entries of three bytes and must precede the image data. The zero pixels of
// the default scanlines use entry 0 only.
Bytes png(const Image& image)
{
    Bytes out = kSignature;
    chunk(out, "IHDR", header(image));
    if (image.colorType == 3) chunk(out, "PLTE", Bytes(3 * 4, 0x80));
    chunk(out, "IDAT", deflated(scanlines(image)));
    chunk(out, "IEND", {});
    return out;
}

// Gives "4x3" for an accepted picture and the error text for a refused one, so a failed comparison
// shows the reason by itself.
std::string checked(const Bytes& bytes, std::uint64_t maxPixels = doc::limits::kPicturePixels)
{
    std::string error;
    std::optional<doc::PngSize> size = doc::checkPng(bytes, maxPixels, error);
    if (!size) return error;
    return std::to_string(size->width) + "x" + std::to_string(size->height);
}

TEST(PngCheck, AcceptsWholeValidPngsOfEveryKind)
{
    Bytes sample;
    std::string error;
    ASSERT_TRUE(host::decodeBase64(doc_test::kPngBase64, sample, error));
    EXPECT_EQ(checked(sample), "3x2");

    // Interlaced: seven passes, some empty for a small image, each row with its filter byte.
    Image interlaced{.width = 5, .height = 3, .interlace = 1};
    Bytes raw;
    // Adam7's passes as first column, first row, column step, row step.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
        // The pass's size, rounded up. For 5x3, the sixth pass {1, 0, 2, 2} has (5 - 1 + 1) / 2 =
        // 2 columns and (3 - 0 + 1) / 2 = 2 rows. The third starts at row 4, past the picture, so
        // h is 0 and it adds no bytes, not even a filter byte.
        const int w = 5 > p[0] ? (5 - p[0] + p[2] - 1) / p[2] : 0, h = 3 > p[1] ? (3 - p[1] + p[3] - 1) / p[3] : 0;
        if (w == 0) continue;
        for (int row = 0; row < h; ++row) {
            raw.push_back(static_cast<unsigned char>(row % 5));  // every filter type
            raw.insert(raw.end(), static_cast<std::size_t>(w), 7);
        }
    }
    interlaced.raw = raw;

    // An ancillary chunk, and one stream split over two IDAT chunks.
    Bytes ancillary = kSignature;
    chunk(ancillary, "IHDR", header({}));
    chunk(ancillary, "tEXt", Bytes{'a', 0, 'b'});
    const Bytes stream = deflated(Bytes(3 * 5, 0));
    // The cut falls inside the zlib stream: the reader has to join the data of both chunks before
    // it inflates.
    chunk(ancillary, "IDAT", Bytes(stream.begin(), stream.begin() + 5));
    chunk(ancillary, "IDAT", Bytes(stream.begin() + 5, stream.end()));
    chunk(ancillary, "IEND", {});

    const struct {
        const char* what;
        Bytes png;
        std::string size;
    } rows[] = {
        {"grey 1 bit", png({.width = 9, .height = 2, .depth = 1}), "9x2"},
        {"grey 16 bits", png({.depth = 16}), "4x3"},
        {"RGB", png({.colorType = 2}), "4x3"},
        {"palette 4 bits", png({.depth = 4, .colorType = 3}), "4x3"},
        {"grey and alpha", png({.colorType = 4}), "4x3"},
        {"RGBA 16 bits", png({.depth = 16, .colorType = 6}), "4x3"},
        {"interlaced", png(interlaced), "5x3"},
        {"an ancillary chunk and a stream split over two IDAT", ancillary, "4x3"},
        {"just within the budget", png({.width = 64, .height = 64}), "64x64"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The budget is inclusive: 64 x 64 is exactly 4096 pixels.
        EXPECT_EQ(checked(row.png, 4096), row.size);
    }
}

// Cuts that fall exactly between two chunks are among these lengths, so intact chunks alone are
// not enough: the picture must also reach its IEND.
TEST(PngCheck, RefusesEveryCutOfAValidPng)
{
    const Bytes whole = png({});
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        std::string error;
        EXPECT_FALSE(doc::checkPng(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)),
                                   doc::limits::kPicturePixels, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PngCheck, NamesWhatIsWrong)
{
    // Writes the signature and a correct IHDR, then leaves the rest to add, which must write IEND
    // itself if the case wants one.
    auto withChunks = [](const Image& image, auto&& add) {
        Bytes out = kSignature;
        chunk(out, "IHDR", header(image));
        add(out);
        return out;
    };
    // The returned function holds its own copy of raw, as it runs after the argument may be gone.
    auto idat = [](const Bytes& raw) { return [raw](Bytes& out) { chunk(out, "IDAT", deflated(raw)); chunk(out, "IEND", {}); }; };
    Bytes badCrc = png({});
    // An empty IEND chunk is 12 bytes, 4 each for length, type and CRC, so the byte before it is
    // 13 from the end.
    badCrc[badCrc.size() - 13] ^= 1;  // the last byte of the IDAT chunk's CRC
    Bytes trailing = png({});
    trailing.push_back(0);
    const Bytes rows12 = Bytes(3 * 5, 0);

    // Each case aims at one fault. The 30000x30000 picture carries a single row, so the test never
    // builds 900 MB; 65536x1 is far below the pixel limit and can only fail on its side.
    const struct {
        const char* what;
        Bytes png;
        std::string said;
    } rows[] = {
        {"a GIF", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "not a PNG image"},
        {"30000x30000", png({.width = 30000, .height = 30000, .raw = Bytes(30001, 0)}),
         "the picture is 30000x30000, 900000000 pixels, more than the limit of 33554432 pixels"},
        {"a side past the limit", png({.width = 65536, .height = 1}), "65536x1, more than the limit of 65535 pixels a side"},
        {"impossible depth", png({.depth = 4, .colorType = 2, .raw = rows12}), "colour type 2 with bit depth 4"},
        {"bad CRC", badCrc, "chunk \"IDAT\" at byte 33 has a bad CRC"},
        {"bad deflate data", withChunks({}, [&](Bytes& out) {
             Bytes stream = deflated(rows12);
             stream[2] ^= 0xFF;  // the first block's header: no such block type
             // The CRC is taken after the damage and therefore matches, so the fault is left for
             // inflating to find.
             chunk(out, "IDAT", stream);
             chunk(out, "IEND", {});
         }),
         "the image data does not inflate"},
        {"bytes after IEND", trailing, "1 bytes follow the IEND chunk"},
        {"a row short", png({.raw = Bytes(2 * 5, 0)}), "fewer scanlines than the header asks for"},
        {"a row more", png({.raw = Bytes(4 * 5, 0)}), "more than the scanlines the header asks for"},
        {"filter type 5", png({.raw = Bytes{0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}}), "filter type 5"},
        {"a palette picture without its palette", withChunks({.colorType = 3}, idat(rows12)), "before its palette"},
        {"no image data", withChunks({}, [](Bytes& out) { chunk(out, "IEND", {}); }), "no image data (IDAT)"},
        {"an unknown critical chunk", withChunks({}, [&](Bytes& out) { chunk(out, "QUUX", {}); idat(rows12)(out); }),
         "chunk \"QUUX\" at byte 33 is a critical chunk this reader does not know"},
        {"no IEND", withChunks({}, [&](Bytes& out) { chunk(out, "IDAT", deflated(rows12)); }), "before its IEND chunk (truncated?)"},
        {"image data apart", withChunks({}, [&](Bytes& out) {
             Bytes stream = deflated(rows12);
             // The same kind of split is accepted when the IDAT chunks are adjacent; here the tEXt
             // between them is the fault.
             chunk(out, "IDAT", Bytes(stream.begin(), stream.begin() + 4));
             chunk(out, "tEXt", Bytes{'a', 0});
             chunk(out, "IDAT", Bytes(stream.begin() + 4, stream.end()));
             chunk(out, "IEND", {});
         }),
         "image data after other chunks followed the image data"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string said = checked(row.png);
        // The expected text is only a part of the message. A picture wrongly accepted fails here
        // too, since its size contains none of these texts.
        EXPECT_NE(said.find(row.said), std::string::npos) << said;
    }
}

}  // namespace
