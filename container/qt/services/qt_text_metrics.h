#pragma once
// Text measurement with Qt's real font metrics, for the display-list surface.

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "container/display/text_metrics.h"

namespace qthost {

// Widths and heights in twips of text in the face the font map gives, at a logical DPI.
// A control measures the same few texts again and again (the twelve hour numbers every
// second), so answers are remembered, in tables that every QtTextMetrics of the same DPI
// shares (a form of many clocks keeps one).
class QtTextMetrics final : public display::TextMetrics {
public:
    explicit QtTextMetrics(double logicalDpi = 96.0);
    void setLogicalDpi(double dpi);

    host::Single width(host::StringView text, const host::Font::Attributes& font) const override;
    host::Single height(host::StringView text, const host::Font::Attributes& font) const override;

private:
    // FNV-1a over the UTF-16 units: the texts are a few characters long, for which this is
    // several times cheaper than the standard library's byte hash.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const
        {
            std::size_t hash = 14695981039346656037ull;
            for (char16_t unit : text) hash = (hash ^ unit) * 1099511628211ull;
            return hash;
        }
    };
    // A short text's width and height, in a small table looked up by the text's hash alone
    // (the clock measures its twelve hour numbers twice every second).
    struct Recent {
        static constexpr std::size_t kLongest = 8;
        std::array<char16_t, kLongest> text{};
        std::size_t size = kLongest + 1;  // none yet
        double width = -1, height = -1;   // -1: not measured
        bool holds(std::u16string_view t) const
        {
            return t.size() == size && std::equal(t.begin(), t.end(), text.begin());
        }
    };
    // The answers for one font: widths and heights by text.
    struct FontTable {
        host::Font::Attributes font;
        QFontMetricsF metrics;
        std::unordered_map<std::u16string, double, TextHash, std::equal_to<>> widths, heights;
        std::array<Recent, 32> recent;
    };

    // The tables of one DPI: one per font, the last used first.
    struct Tables {
        double twipsPerPixel;
        std::vector<std::unique_ptr<FontTable>> fonts;
    };
    static std::shared_ptr<Tables> tablesFor(double twipsPerPixel);

    FontTable& tableFor(const host::Font::Attributes& font) const;
    double measure(bool wantWidth, host::StringView text, const host::Font::Attributes& font) const;

    std::shared_ptr<Tables> tables_;
};

}  // namespace qthost
