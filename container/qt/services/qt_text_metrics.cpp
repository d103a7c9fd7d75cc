/*
 * Answers width and height queries in twips by laying the text out with Qt's font metrics and
 * keeping what it finds. A query goes through measure(), which picks the font's table, tries a
 * small slot array, then a map, and only then asks Qt. The tables hang off a pointer shared by the
 * instances of equal scale, so an answer found through one serves the others, and even const
 * queries change them.
 */
#include "container/qt/services/qt_text_metrics.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "container/qt/services/font_map.h"

namespace qthost {
namespace {

constexpr std::size_t kFontLimit = 16;   // fonts remembered
constexpr std::size_t kTextLimit = 512;  // texts remembered per font and kind

// The same font, the name compared as bytes: this runs for every measure, and the string's
// own comparison goes character by character.
bool sameFont(const host::Font::Attributes& a, const host::Font::Attributes& b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strikethrough == b.strikethrough && a.name.size() == b.name.size() &&
           std::memcmp(a.name.data(), b.name.data(), a.name.size() * sizeof(char16_t)) == 0;
}

}  // namespace

QtTextMetrics::QtTextMetrics(double logicalDpi) : tables_(tablesFor(1440.0 / logicalDpi)) {}

void QtTextMetrics::setLogicalDpi(double dpi)
{
    double twipsPerPixel = 1440.0 / dpi;
    // Switches to another set of tables instead of clearing this one, which other instances may
    // still be using.
    if (twipsPerPixel != tables_->twipsPerPixel) tables_ = tablesFor(twipsPerPixel);
}

std::shared_ptr<QtTextMetrics::Tables> QtTextMetrics::tablesFor(double twipsPerPixel)
{
    // Held by the metrics that use them, so that no font metrics outlive their last user.
    static std::vector<std::weak_ptr<Tables>> known;
    // Expired entries must go first: the loop below dereferences what lock() returns without a
    // null check.
    std::erase_if(known, [](const std::weak_ptr<Tables>& tables) { return tables.expired(); });
    for (const auto& weak : known)
        if (auto tables = weak.lock(); tables->twipsPerPixel == twipsPerPixel) return tables;
    auto tables = std::make_shared<Tables>(Tables{twipsPerPixel, {}});
    known.push_back(tables);
    return tables;
}

QtTextMetrics::FontTable& QtTextMetrics::tableFor(const host::Font::Attributes& font) const
{
    auto& fonts = tables_->fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (!sameFont(fonts[i]->font, font)) continue;
        // Moves entry i to the front and shifts those before it back by one: with i = 2, A B C
        // becomes C A B.
        if (i != 0) std::rotate(fonts.begin(), fonts.begin() + static_cast<std::ptrdiff_t>(i),
                                fonts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return *fonts.front();
    }
    // Metrics for a device of the logical DPI the twips are counted in.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage takes its resolution in dots per metre: 15 twips per pixel is 96 DPI, and 96 / 0.0254
    // rounds to 3780.
    auto dotsPerMeter = static_cast<int>(std::lround(1440.0 / tables_->twipsPerPixel / 0.0254));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    // The last entry is the least recently used; dropping it discards its remembered answers too.
    if (fonts.size() >= kFontLimit) fonts.pop_back();
    fonts.insert(fonts.begin(), std::make_unique<FontTable>(FontTable{font, QFontMetricsF(toQFont(font), &device), {}, {}, {}}));
    return *fonts.front();
}

double QtTextMetrics::measure(bool wantWidth, host::StringView text,
                              const host::Font::Attributes& font) const
{
    // Nearly always the font of the measure before, first in the list.
    const auto& fonts = tables_->fonts;
    FontTable& table = !fonts.empty() && sameFont(fonts.front()->font, font) ? *fonts.front() : tableFor(font);
    Recent* recent = nullptr;
    if (text.size() <= Recent::kLongest) {
        // Texts that share a slot overwrite each other; the maps below still have their answers.
        recent = &table.recent[TextHash{}(text) % table.recent.size()];
        if (recent->holds(text)) {
            // The slot may hold this text with only the other dimension measured; a negative value
            // then falls through.
            const double known = wantWidth ? recent->width : recent->height;
            if (known >= 0) return known;
        } else {
            *recent = Recent{};
            std::copy(text.begin(), text.end(), recent->text.begin());
            recent->size = text.size();
        }
    }
    auto remember = [&](double twips) {
        if (recent) (wantWidth ? recent->width : recent->height) = twips;
        return twips;
    };
    auto& answers = wantWidth ? table.widths : table.heights;
    if (auto found = answers.find(text); found != answers.end()) return remember(found->second);

    QString all = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    // Otherwise the carriage return would stay at the end of each line and be measured with it.
    all.replace(u"\r\n"_qs, u"\n"_qs);
    const QStringList lines = all.split(u'\n');
    double pixels = 0;
    if (wantWidth) {
        for (const QString& line : lines) pixels = std::max(pixels, table.metrics.horizontalAdvance(line));
    } else {
        // Empty text splits into one empty line, so it is one line high. With height 15 and
        // spacing 16, three lines give 15 + 2 * 16 = 47 pixels.
        pixels = table.metrics.height() + (lines.size() - 1) * table.metrics.lineSpacing();
    }
    double twips = pixels * tables_->twipsPerPixel;
    // Starts over when full instead of tracking age; the short-text slots keep their answers.
    if (answers.size() >= kTextLimit) answers.clear();
    answers.emplace(host::String(text), twips);
    return remember(twips);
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
