/*
 * Computes text sizes by arithmetic alone, so that the same text and font give the same result on
 * each machine. One pass over the text finds the lines; width keeps the longest of them and height
 * counts them, then both scale by the font size.
 */
#include "container/display/text_metrics.h"

#include <algorithm>

namespace display {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kCharWidthEm = 0.5;
constexpr double kBoldCharWidthEm = 0.55;
constexpr double kLineHeightEm = 1.2;

// Calls line(lengthInCodePoints) for every line of text.
template <typename F>
void forEachLine(host::StringView text, F&& line)
{
    // Text after the last break is a line too, even an empty one: "ab\n" gives 2 and then 0, so it
    // is two lines high, and an empty text gives a single 0. A "\r" without "\n" counts as a
    // character.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\n') {
            line(count);
            count = 0;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // part of a "\r\n" break
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            // second half of a surrogate pair: already counted
        } else {
            ++count;
        }
    }
    line(count);
}

}  // namespace

host::Single FixedTextMetrics::width(host::StringView text, const host::Font::Attributes& font) const
{
    std::size_t widest = 0;
    forEachLine(text, [&](std::size_t n) { widest = std::max(widest, n); });
    double em = font.size * kTwipsPerPoint;
    return static_cast<host::Single>(static_cast<double>(widest) * em *
                                     (font.bold ? kBoldCharWidthEm : kCharWidthEm));
}

host::Single FixedTextMetrics::height(host::StringView text, const host::Font::Attributes& font) const
{
    std::size_t lines = 0;
    forEachLine(text, [&](std::size_t) { ++lines; });
    double em = font.size * kTwipsPerPoint;
    return static_cast<host::Single>(static_cast<double>(lines) * em * kLineHeightEm);
}

const FixedTextMetrics& fixedTextMetrics()
{
    // Built at the first call and alive until the program ends, so surfaces may keep a reference
    // to it.
    static const FixedTextMetrics metrics;
    return metrics;
}

}  // namespace display
