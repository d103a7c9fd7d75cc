// The PNG check: the chunks are walked once, front to back; the image data is inflated
// through a small window and only counted, so the check holds no pixels whatever their size.

#include "container/document/png_check.h"

#include "container/document/limits.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace doc {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

std::uint32_t bigEndian(const unsigned char* bytes)
{
    // Each byte is widened before the shift; a plain int would have its sign bit reached by the
    // top byte.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// Carries a message from any depth of the check up to checkPng, which catches it there and turns
// it into the error text.
struct Fault {
    std::string message;
};

[[noreturn]] void fail(std::string message) { throw Fault{std::move(message)}; }

// The header's fields, and what they make of the image data.
struct Header {
    PngSize size;
    int bitDepth = 0;
    int colorType = 0;
    bool interlaced = false;

    int channels() const
    {
        switch (colorType) {
        case 0: return 1;  // grey
        case 2: return 3;  // red, green, blue
        case 3: return 1;  // palette index
        case 4: return 2;  // grey, alpha
        case 6: return 4;  // red, green, blue, alpha
        }
        return 0;
    }
    // Bytes of one scanline of width pixels, without its filter byte.
    std::uint64_t rowBytes(std::uint64_t width) const
    {
        // Rounds up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2 bytes, and 10 pixels
        // of three 8-bit channels give (240 + 7) / 8 = 30.
        return (width * static_cast<std::uint64_t>(channels() * bitDepth) + 7) / 8;
    }
};

// The bit depths each colour type allows, as a bit mask of the depths.
bool validDepth(int colorType, int bitDepth)
{
    // Sets one bit per depth, so {8, 16} becomes 0x10100.
    auto depths = [](std::initializer_list<int> list) {
        unsigned mask = 0;
        for (int depth : list) mask |= 1u << depth;
        return mask;
    };
    unsigned allowed = 0;
    switch (colorType) {
    case 0: allowed = depths({1, 2, 4, 8, 16}); break;
    case 2: case 4: case 6: allowed = depths({8, 16}); break;
    case 3: allowed = depths({1, 2, 4, 8}); break;
    default: return false;
    }
    // The depth is a raw header byte of up to 255, and shifting a 32-bit mask by 32 or more is
    // undefined, so the range is tested first.
    return bitDepth < 32 && (allowed >> bitDepth & 1u) != 0;
}

// The scanlines the header asks for, pass by pass (seven passes when interlaced, one
// otherwise), as the inflated data goes by: each starts with a filter byte of 0 to 4.
class Scanlines {
public:
    explicit Scanlines(const Header& header) : header_(header) { nextPass(); }

    // Takes the data in pieces of any size, since a scanline may be split between two windows.
    // position_ keeps the place across calls: 0 means the filter byte comes next, and rowBytes_ +
    // 1 means the scanline is whole.
    void consume(const unsigned char* bytes, std::size_t count)
    {
        while (count > 0) {
            // Tested only while bytes remain, so data that ends exactly with the last scanline
            // passes and one byte more fails.
            if (pass_ == kPasses) fail("the image data holds more than the scanlines the header asks for");
            if (position_ == 0) {
                if (*bytes > 4) fail("a scanline has the filter type " + std::to_string(*bytes) + ", which does not exist");
                ++bytes, --count, position_ = 1;
                if (rowBytes_ == 0) endRow();
                continue;
            }
            // Stops at the end of the scanline: with rowBytes_ 30 and position_ 11, at most 20
            // bytes are taken, and the next round reads a filter byte.
            std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(count, rowBytes_ + 1 - position_));
            bytes += take, count -= take, position_ += take;
            if (position_ == rowBytes_ + 1) endRow();
        }
    }

    bool complete() const { return pass_ == kPasses; }

private:
    static constexpr int kPasses = 7;
    struct Pass {
        int xStart, yStart, xStep, yStep;
    };
    // The Adam7 passes in order. The first takes every eighth pixel both ways, and the later ones
    // fill the gaps.
    static constexpr Pass kAdam7[kPasses] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

    static std::uint64_t extent(std::uint32_t size, int start, int step)
    {
        // Counts the pixels at start, start + step and so on below size: size 13, start 4, step 8
        // gives (13 - 4 + 7) / 8 = 2, pixels 4 and 12. The comparison keeps the unsigned
        // subtraction from wrapping when the pass starts beyond the edge.
        return size > static_cast<std::uint32_t>(start) ? (std::uint64_t{size} - start + step - 1) / step : 0;
    }

    // Moves to the next pass that has pixels; an image that is not interlaced has one.
    void nextPass()
    {
        for (;;) {
            // pass_ starts at -1. Interlaced pictures count 0 to 6 and then reach kPasses; others
            // go from -1 to 6 to 7, so that both end in the same finished state.
            pass_ = header_.interlaced ? pass_ + 1 : (pass_ < 0 ? kPasses - 1 : kPasses);
            if (pass_ >= kPasses) {
                pass_ = kPasses;
                return;
            }
            const Pass& pass = header_.interlaced ? kAdam7[pass_] : Pass{0, 0, 1, 1};
            std::uint64_t width = extent(header_.size.width, pass.xStart, pass.xStep);
            rows_ = extent(header_.size.height, pass.yStart, pass.yStep);
            // A pass without pixels has no scanlines in the data, not even filter bytes. An
            // interlaced 1x1 picture has pixels in the first pass only, so it is complete after
            // one scanline.
            if (width == 0 || rows_ == 0) continue;
            rowBytes_ = header_.rowBytes(width);
            row_ = 0, position_ = 0;
            return;
        }
    }

    void endRow()
    {
        position_ = 0;
        if (++row_ == rows_) nextPass();
    }

    // Held by reference, so the header must outlive the scanlines; walk declares it before the
    // image data for that reason of lifetime.
    const Header& header_;
    int pass_ = -1;
    std::uint64_t rows_ = 0, row_ = 0, rowBytes_ = 0, position_ = 0;
};

// Inflates the image data of the IDAT chunks in turn and hands it to the scanlines.
class ImageData {
public:
    explicit ImageData(const Header& header) : scanlines_(header)
    {
        if (inflateInit(&stream_) != Z_OK) fail("cannot start inflating the image data");
    }
    ~ImageData() { inflateEnd(&stream_); }
    // A copy would share zlib's inner state, and both destructors would end it.
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    void add(const unsigned char* data, std::uint32_t length)
    {
        // Once the stream has ended, a further IDAT chunk is accepted only if it is empty.
        if (ended_) {
            if (length > 0) fail("compressed data follows the end of the image data");
            return;
        }
        // zlib's input pointer is not const by default, but inflate only reads through it.
        stream_.next_in = const_cast<unsigned char*>(data);
        stream_.avail_in = length;
        // One chunk may inflate to far more than the window, so it is emptied and reused until the
        // input is used up or the stream ends.
        while (stream_.avail_in > 0 && !ended_) {
            std::array<unsigned char, 16384> window;
            stream_.next_out = window.data();
            stream_.avail_out = window.size();
            int status = inflate(&stream_, Z_NO_FLUSH);
            // Z_BUF_ERROR only means that no progress was possible, so it is not a failure here. A
            // stream that asks for a preset dictionary does fail, because Z_NEED_DICT is not among
            // the accepted results.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                fail(std::string("the image data does not inflate: ") + (stream_.msg ? stream_.msg : "bad data"));
            scanlines_.consume(window.data(), window.size() - stream_.avail_out);
            ended_ = status == Z_STREAM_END;
            if (status == Z_BUF_ERROR && stream_.avail_out != 0) break;  // needs more input
        }
        // The stream can end in the middle of a chunk; whatever is left of that chunk is refused
        // as well.
        if (ended_ && stream_.avail_in > 0) fail("compressed data follows the end of the image data");
    }

    void finish()
    {
        // What inflate holds back until it sees more input is drained by one last call.
        while (!ended_) {
            std::array<unsigned char, 16384> window;
            stream_.next_in = nullptr, stream_.avail_in = 0;
            stream_.next_out = window.data();
            stream_.avail_out = window.size();
            int status = inflate(&stream_, Z_FINISH);
            scanlines_.consume(window.data(), window.size() - stream_.avail_out);
            // A full window may mean more output is waiting, so the loop goes round again. Room
            // left in the window without the end of the stream means nothing more will come.
            if (status == Z_STREAM_END) ended_ = true;
            else if (stream_.avail_out != 0) fail("the image data ends before its compressed stream does");
        }
        if (!scanlines_.complete()) fail("the image data holds fewer scanlines than the header asks for");
    }

private:
    z_stream stream_{};
    Scanlines scanlines_;
    bool ended_ = false;
};

std::string chunkName(const unsigned char* type, std::size_t at)
{
    std::string name;
    for (int i = 0; i < 4; ++i) {
        unsigned char c = type[i];
        // Unprintable bytes and quotes become question marks, so a damaged type cannot garble the
        // message.
        name += (c >= 0x20 && c < 0x7F && c != '"') ? static_cast<char>(c) : '?';
    }
    return "chunk \"" + name + "\" at byte " + std::to_string(at);
}

// Checks the 13 header bytes field by field, size first. What it returns has a known colour type,
// an allowed depth and nonzero sides, which rowBytes and Scanlines rely on.
Header readHeader(const unsigned char* data, std::uint32_t length, std::uint64_t maxPixels)
{
    if (length != 13) fail("the header chunk IHDR is " + std::to_string(length) + " bytes long, not 13");
    Header header;
    header.size = {bigEndian(data), bigEndian(data + 4)};
    header.bitDepth = data[8];
    header.colorType = data[9];
    const std::string size = std::to_string(header.size.width) + "x" + std::to_string(header.size.height);
    if (header.size.width == 0 || header.size.height == 0 || header.size.width > 0x7FFFFFFF ||
        header.size.height > 0x7FFFFFFF)
        fail("the header gives the impossible size " + size);
    if (header.size.width > limits::kPictureSide || header.size.height > limits::kPictureSide)
        fail("the picture is " + size + ", more than the limit of " + std::to_string(limits::kPictureSide) +
             " pixels a side");
    // The product is formed in 64 bits, so two large sides cannot wrap round to a small count and
    // slip under the budget.
    if (header.size.pixels() > maxPixels)
        fail("the picture is " + size + ", " + std::to_string(header.size.pixels()) +
             " pixels, more than the limit of " + std::to_string(maxPixels) + " pixels");
    if (!validDepth(header.colorType, header.bitDepth))
        fail("the header gives colour type " + std::to_string(header.colorType) + " with bit depth " +
             std::to_string(header.bitDepth) + ", which PNG does not have");
    if (data[10] != 0) fail("the header names compression method " + std::to_string(data[10]) + ", not 0");
    if (data[11] != 0) fail("the header names filter method " + std::to_string(data[11]) + ", not 0");
    if (data[12] > 1) fail("the header names interlace method " + std::to_string(data[12]) + ", not 0 or 1");
    header.interlaced = data[12] == 1;
    return header;
}

// Walks the chunks with at as the start of the current one. Since at never passes the end of png,
// the subtractions from png.size() cannot wrap. The walk returns only from IEND, and every fault
// leaves by throwing.
PngSize walk(std::span<const unsigned char> png, std::uint64_t maxPixels)
{
    // The signature and a whole header chunk, or this is no PNG at all.
    constexpr std::size_t kHeaderEnd = kSignature.size() + 12 + 13;
    if (png.size() < kHeaderEnd || !std::equal(kSignature.begin(), kSignature.end(), png.begin()))
        fail("not a PNG image");
    // The length field is at byte 8, the type at 12 and the header's fields at 16.
    if (bigEndian(png.data() + 8) != 13 || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        fail("PNG image without a header chunk (IHDR of 13 bytes first)");
    // Its fields before its CRC, so that a size out of bounds is named as such.
    std::optional<Header> header = readHeader(png.data() + 16, 13, maxPixels);
    std::optional<ImageData> image;
    bool palette = false, imageDone = false;
    std::size_t at = kSignature.size();
    // Starts at the header chunk again, so that its CRC is checked like that of the others.
    for (int index = 0;; ++index) {
        // Length, type and CRC take 12 bytes, the least a chunk can be.
        if (png.size() - at < 12) fail("the PNG ends at byte " + std::to_string(png.size()) + " before its IEND chunk (truncated?)");
        const unsigned char* chunk = png.data() + at;
        const std::uint32_t length = bigEndian(chunk);
        const unsigned char* type = chunk + 4;
        const std::string name = chunkName(type, at);
        if (length > kMaxChunkLength) fail(name + " gives the impossible length " + std::to_string(length));
        // Compares against what is left after those 12 bytes, before data or the CRC behind it is
        // read.
        if (png.size() - at - 12 < length) fail("the PNG ends inside " + name + " (truncated?)");
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
                fail(name + " has a type that is not four letters");
        const unsigned char* data = type + 4;
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from type.
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), type, length + 4));
        if (crc != bigEndian(data + length)) fail(name + " has a bad CRC");
        const std::string_view kind(reinterpret_cast<const char*>(type), 4);
        // Bit 0x20 makes a letter lower case, and a capital first letter marks a critical chunk:
        // IDAT is critical, tEXt is not.
        const bool critical = (type[0] & 0x20) == 0;
        at += 12 + std::size_t{length};

        if (kind == "IHDR") {
            if (index != 0) fail(name + " is a second header");
            continue;
        }
        // Any other chunk closes the run of IDAT chunks, so a later IDAT is refused.
        if (kind != "IDAT" && image && !imageDone) imageDone = true;
        if (kind == "PLTE") {
            if (palette || image) fail(name + " is a palette after the image data or a second palette");
            if (header->colorType == 0 || header->colorType == 4) fail(name + " is a palette in a picture of grey");
            const std::uint32_t entries = length / 3;
            // A palette picture may have no more colours than its depth can index, so 4 bits allow
            // 16; for the other colour types the bound is 256.
            const std::uint32_t most = header->colorType == 3 ? 1u << header->bitDepth : 256;
            if (length % 3 != 0 || entries == 0 || entries > most)
                fail(name + " holds " + std::to_string(length) + " bytes, not 1 to " + std::to_string(most) + " colours");
            palette = true;
        } else if (kind == "IDAT") {
            if (imageDone) fail(name + " is image data after other chunks followed the image data");
            if (header->colorType == 3 && !palette) fail(name + " is image data of a palette picture before its palette");
            // Made at the first IDAT, so a set image also tells the other branches that image data
            // has begun.
            if (!image) image.emplace(*header);
            image->add(data, length);
        } else if (kind == "IEND") {
            if (length != 0) fail(name + " holds data");
            if (!image) fail("the PNG has no image data (IDAT)");
            // at is already past IEND here, so it must equal the size of the whole input.
            if (at != png.size())
                fail(std::to_string(png.size() - at) + " bytes follow the IEND chunk at byte " + std::to_string(at - 12));
            image->finish();
            return header->size;
        } else if (critical) {
            // Other chunks that are not critical fall through unread, once their length, type and
            // CRC have passed.
            fail(name + " is a critical chunk this reader does not know");
        }
    }
}

}  // namespace

std::optional<PngSize> checkPng(std::span<const unsigned char> png, std::uint64_t maxPixels, std::string& error)
{
    try {
        // On success error keeps whatever it held before.
        return walk(png, maxPixels);
    } catch (const Fault& fault) {
        error = fault.message;
        return std::nullopt;
    }
}

}  // namespace doc
