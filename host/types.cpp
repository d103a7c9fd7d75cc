#include "host/types.h"

namespace host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp < 0xE000; }

// Decodes the sequence that starts at utf8[at]. A lead byte whose continuation bytes are
// missing yields one replacement character and consumes only itself, so the text after
// it survives; a complete sequence that encodes no character (overlong, a surrogate,
// past U+10FFFF) yields one replacement character for the whole sequence.
char32_t decodeOne(std::string_view utf8, std::size_t at, std::size_t& length)
{
    auto lead = static_cast<unsigned char>(utf8[at]);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t count = 0;
    char32_t cp = 0, smallest = 0;
    if ((lead >> 5) == 0x6) count = 1, cp = lead & 0x1F, smallest = 0x80;
    else if ((lead >> 4) == 0xE) count = 2, cp = lead & 0x0F, smallest = 0x800;
    else if ((lead >> 3) == 0x1E) count = 3, cp = lead & 0x07, smallest = 0x10000;
    else return kReplacement;
    if (at + count >= utf8.size()) return kReplacement;
    for (std::size_t i = 1; i <= count; ++i) {
        auto byte = static_cast<unsigned char>(utf8[at + i]);
        if (!isContinuation(byte)) return kReplacement;
        cp = (cp << 6) | (byte & 0x3F);
    }
    length = count + 1;
    if (cp < smallest || cp > 0x10FFFF || isSurrogate(cp)) return kReplacement;
    return cp;
}

}  // namespace

String fromUtf8(std::string_view utf8)
{
    String out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        char32_t cp = decodeOne(utf8, i, length);
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(StringView text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isSurrogate(cp)) {
            cp = kReplacement;  // a lone half of a pair has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace host
