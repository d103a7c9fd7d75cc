#pragma once
// Text measurement with Qt's real font metrics, for the display-list surface.

#include <QFont>
#include <QFontMetricsF>
#include <optional>
#include <string>
#include <unordered_map>

#include "container/display/text_metrics.h"

namespace qthost {

// Widths and heights in twips of text in the face the font map gives, at a logical DPI.
// A control measures the same few texts again and again (the twelve hour numbers every
// second), so answers are remembered.
class QtTextMetrics final : public display::TextMetrics {
public:
    explicit QtTextMetrics(double logicalDpi = 96.0);
    void setLogicalDpi(double dpi);

    host::Single width(host::StringView text, const host::Font::Attributes& font) const override;
    host::Single height(host::StringView text, const host::Font::Attributes& font) const override;

private:
    const QFontMetricsF& metricsFor(const host::Font::Attributes& font) const;
    double measure(bool wantWidth, host::StringView text, const host::Font::Attributes& font) const;

    double twipsPerPixel_;
    mutable std::optional<host::Font::Attributes> lastFont_;
    mutable std::optional<QFontMetricsF> lastMetrics_;
    mutable std::unordered_map<std::u16string, double> cache_;
};

}  // namespace qthost
