// The PNG check on any bytes. What it refuses it says why; what it accepts is whole: it
// starts with the signature and the size its header gives, ends with IEND, stays within
// the budget, and loses its validity with its last byte. Each input is checked as it is
// and with its chunks' CRCs made right.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <zlib.h>

#include "container/document/limits.h"
#include "container/document/png_check.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A smaller budget than a document's keeps each input quick; the rules are the same.
constexpr std::uint64_t kBudget = std::uint64_t{1} << 22;

std::uint32_t bigEndian(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// The bytes with the CRC of every chunk that fits made right, so that the fuzzer reaches
// past the CRCs into the header, the order of chunks and the image data.
std::vector<unsigned char> withGoodCrcs(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> out(data, data + size);
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint64_t length = bigEndian(data + at);
        if (length > size - at - 12) break;
        const auto crc = static_cast<std::uint32_t>(crc32(0, out.data() + at + 4, static_cast<uInt>(length + 4)));
        for (int i = 0; i < 4; ++i) out[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return out;
}

void check(const std::uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> png(data, size);
    std::string error;
    std::optional<doc::PngSize> accepted = doc::checkPng(png, kBudget, error);
    if (!accepted) {
        if (error.empty()) fuzz::finding("a refused PNG gives no message");
        return;
    }
    static const unsigned char kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    if (size < 33 + sizeof kEnd || std::memcmp(data + size - sizeof kEnd, kEnd, sizeof kEnd) != 0)
        fuzz::finding("an accepted PNG does not end with its IEND chunk");
    if (bigEndian(data + 16) != accepted->width || bigEndian(data + 20) != accepted->height)
        fuzz::finding("an accepted PNG's size is not its header's");
    if (accepted->width == 0 || accepted->height == 0 || accepted->pixels() > kBudget ||
        accepted->width > doc::limits::kPictureSide || accepted->height > doc::limits::kPictureSide)
        fuzz::finding("an accepted PNG is past its limits");
    if (doc::checkPng(png.first(size - 1), kBudget, error)) fuzz::finding("an accepted PNG cut by a byte is accepted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check(data, size);
    const std::vector<unsigned char> mended = withGoodCrcs(data, size);
    check(mended.data(), mended.size());
    return 0;
}
