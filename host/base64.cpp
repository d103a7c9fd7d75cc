/*
 * Converts between bytes and Base64 text, three bytes to four characters of six bits each. Both
 * directions rest on one alphabet string: the encoder indexes it, and the decoder uses a reverse
 * table computed from it at compile time. The decoder collects its result in a local vector, so
 * the caller's bytes change only when the whole text is valid.
 */
#include "host/base64.h"

#include <array>

namespace host {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Sextet of each character, -1 for characters outside the alphabet.
constexpr std::array<int, 256> kSextets = [] {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}();

// Bytes that are not printable ASCII are shown in hex, so a newline reads as byte 0x0A in the
// error message.
std::string describe(char c)
{
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

}  // namespace

std::string encodeBase64(std::span<const unsigned char> bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        // The absent bytes count as zero bits: "M" (0x4D) becomes "TQ==" and "Ma" becomes "TWE=".
        unsigned v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool decodeBase64(std::string_view text, std::vector<unsigned char>& bytes, std::string& error)
{
    if (text.size() % 4 != 0) {
        error = "length " + std::to_string(text.size()) + " is not a multiple of 4";
        return false;
    }
    std::size_t padding = 0;
    // The length is a multiple of 4 here, so non-empty text has a character at size - 2. At most
    // two "=" count as padding; in "A===" the one at position 1 is reported as a bad character.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        int sextet = kSextets[static_cast<unsigned char>(text[i])];
        if (sextet < 0) {
            error = "bad character " + describe(text[i]) + " at position " + std::to_string(i);
            return false;
        }
        group = (group << 6) | static_cast<unsigned>(sextet);
        // Four sextets fill 24 bits, and the reset keeps them out of the next group. A padded last
        // group has too few characters to get here and is left in group for the step below.
        if (i % 4 == 3) {
            out.push_back(static_cast<unsigned char>(group >> 16));
            out.push_back(static_cast<unsigned char>(group >> 8));
            out.push_back(static_cast<unsigned char>(group));
            group = 0;
        }
    }
    // The last group: 2 or 3 characters carry 1 or 2 bytes, and the bits below them must be
    // zero, so that each byte string has exactly one encoding.
    if (padding > 0) {
        // Two characters hold 12 bits, 4 of them spare; three hold 18, 2 of them spare. "TQ=="
        // leaves 0x4D0, which shifts down to 0x4D, while "TR==" leaves 0x4D1 and is refused.
        unsigned unused = padding == 2 ? 4 : 2;
        if (group & ((1u << unused) - 1)) {
            error = "padding does not end on a byte boundary at position " +
                    std::to_string(text.size() - padding - 1);
            return false;
        }
        group >>= unused;
        if (padding == 2) {
            out.push_back(static_cast<unsigned char>(group));
        } else {
            out.push_back(static_cast<unsigned char>(group >> 8));
            out.push_back(static_cast<unsigned char>(group));
        }
    }
    bytes = std::move(out);
    return true;
}

}  // namespace host
