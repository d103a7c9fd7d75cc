/*
 * Measures text in twips with Qt's font metrics and remembers the answers. width() and height()
 * both go through measure(), which looks in cache_ first and otherwise takes the font's metrics
 * from metricsFor() and converts pixels to twips. The logical DPI enters both the metrics and the
 * conversion, so setLogicalDpi() drops everything derived from it. The const methods change the
 * mutable caches without a lock, so calls on one object must not overlap.
 */
#include "container/qt/qt_text_metrics.h"

#include <QImage>
#include <bit>
#include <cmath>

#include "container/qt/font_map.h"

namespace qthost {
namespace {

constexpr std::size_t kCacheLimit = 512;

// The cache key: what was asked, of which text, in which font, in one string.
std::u16string cacheKey(bool wantWidth, host::StringView text, const host::Font::Attributes& f)
{
    std::u16string key;
    key.reserve(text.size() + f.name.size() + 8);
    key.push_back(wantWidth ? u'w' : u'h');
    // Style bits add up to one unit: bold with underline gives 1 | 4 = 5.
    key.push_back(static_cast<char16_t>((f.bold ? 1 : 0) | (f.italic ? 2 : 0) |
                                        (f.underline ? 4 : 0) | (f.strikethrough ? 8 : 0)));
    auto bits = std::bit_cast<std::uint32_t>(f.size);
    key.push_back(static_cast<char16_t>(bits & 0xFFFF));
    key.push_back(static_cast<char16_t>(bits >> 16));
    key.append(f.name);
    // Keeps name and text apart: without it, name "Ab" with text "c" and name "A" with text "bc"
    // would share a key.
    key.push_back(u'\0');
    key.append(text);
    return key;
}

}  // namespace

QtTextMetrics::QtTextMetrics(double logicalDpi) : twipsPerPixel_(1440.0 / logicalDpi) {}

void QtTextMetrics::setLogicalDpi(double dpi)
{
    double twipsPerPixel = 1440.0 / dpi;
    if (twipsPerPixel == twipsPerPixel_) return;
    twipsPerPixel_ = twipsPerPixel;
    lastFont_.reset();
    lastMetrics_.reset();
    cache_.clear();
}

const QFontMetricsF& QtTextMetrics::metricsFor(const host::Font::Attributes& font) const
{
    if (!lastFont_ || !(*lastFont_ == font)) {
        // Metrics for a device of the logical DPI the twips are counted in.
        QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Qt images count dots per metre: 15 twips per pixel is 96 DPI, and 96 / 0.0254 rounds to
        // 3780.
        auto dotsPerMeter = static_cast<int>(std::lround(1440.0 / twipsPerPixel_ / 0.0254));
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        lastMetrics_.emplace(toQFont(font), &device);
        lastFont_ = font;
    }
    return *lastMetrics_;
}

double QtTextMetrics::measure(bool wantWidth, host::StringView text,
                              const host::Font::Attributes& font) const
{
    std::u16string key = cacheKey(wantWidth, text, font);
    if (auto found = cache_.find(key); found != cache_.end()) return found->second;

    const QFontMetricsF& metrics = metricsFor(font);
    QString all = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    all.replace(u"\r\n"_qs, u"\n"_qs);
    const QStringList lines = all.split(u'\n');
    double pixels = 0;
    if (wantWidth) {
        for (const QString& line : lines) pixels = std::max(pixels, metrics.horizontalAdvance(line));
    } else {
        // Empty text still splits into one empty line, so it is one line high; three lines take
        // one height and two line spacings.
        pixels = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
    }
    double twips = pixels * twipsPerPixel_;
    // A full cache is emptied as a whole, with no order of use kept.
    if (cache_.size() >= kCacheLimit) cache_.clear();
    cache_.emplace(std::move(key), twips);
    return twips;
}

host::Single QtTextMetrics::width(host::StringView text, const host::Font::Attributes& font) const
{
    if (text.empty()) return 0;
    return static_cast<host::Single>(measure(true, text, font));
}

host::Single QtTextMetrics::height(host::StringView text, const host::Font::Attributes& font) const
{
    return static_cast<host::Single>(measure(false, text, font));
}

}  // namespace qthost
