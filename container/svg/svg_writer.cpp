/*
 * Builds the SVG text by appending to one string. The root element is opened with the background,
 * then three groups follow: drawing, lines, labels. SVG paints later elements over earlier ones,
 * so this order decides what covers what. The op overloads turn each display-list entry into
 * elements, sharing the rectangle, segment and text helpers with the other groups. Coordinates are
 * formatted by one helper, and text is escaped on its way into the output. The opening step must
 * run first, since the closing tags written at the end belong to what it started.
 */
#include "container/svg/svg_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "container/display/colors.h"
#include "container/display/font_faces.h"
#include "container/display/text_metrics.h"
#include "host/base64.h"

namespace svg {

namespace {

constexpr double kTwipsPerPixel = 15;
constexpr double kTwipsPerPoint = 20;
constexpr double kAscentEm = 0.9;   // baseline below the text's top
constexpr double kLineHeightEm = 1.2;

// to_chars ignores the locale, so the decimal separator is a point everywhere, and it gives the
// shortest text that reads back as the same double, which fits in 32 characters. Infinity and NaN
// would come out as words that SVG numbers do not allow, so they become 0.
std::string number(double value)
{
    if (!std::isfinite(value)) value = 0;
    std::array<char, 32> text{};
    auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

// XML text of UTF-8 text: markup characters escaped, and the characters XML 1.0 does not
// allow replaced: control characters other than tab by a blank, U+FFFE and U+FFFF (a text can
// hold any UTF-16 unit) by U+FFFD.
void escapeInto(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // In UTF-8, U+FFFE is EF BF BE and U+FFFF is EF BF BF. The length test must precede the
        // look-ahead; i += 2 plus the loop's own step then consumes all three bytes.
        if (c == '\xEF' && i + 2 < text.size() && text[i + 1] == '\xBF' &&
            (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            out += "\xEF\xBF\xBD";
            i += 2;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // Bytes of multi-byte characters are 0x80 and up and pass through unchanged. Without the
        // cast, a signed char would make them negative and they would turn into blanks.
        default:
            // Control characters other than tab have no place in XML text.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') out += ' ';
            else out += c;
        }
    }
}

std::string escape(host::StringView text)
{
    std::string out;
    escapeInto(out, host::toUtf8(text));
    return out;
}

// Text lines split at "\n" (a "\r" before it dropped).
std::vector<host::String> splitLines(host::StringView text)
{
    // Starting with one empty line means the result is never empty: "" gives one empty line, and
    // "a\n" gives "a" and an empty line.
    std::vector<host::String> lines(1);
    for (char16_t c : text) {
        if (c == u'\n') {
            // A "\r" with no "\n" after it stays in its line, and escapeInto later turns it into a
            // blank.
            if (!lines.back().empty() && lines.back().back() == u'\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

class Writer {
public:
    std::string out;

    void open(const Scene& scene)
    {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
        // A scene 4500 twips wide gets width 300 and a viewBox 4500 wide, so one user unit is one
        // twip and the coordinates below need no conversion.
        out += " width=\"" + number(scene.width / kTwipsPerPixel) + "\"";
        out += " height=\"" + number(scene.height / kTwipsPerPixel) + "\"";
        out += " viewBox=\"0 0 " + number(scene.width) + " " + number(scene.height) + "\">\n";
        rect(0, 0, scene.width, scene.height, scene.backColor);
    }

    void rect(double x, double y, double w, double h, host::Color fill)
    {
        out += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) +
               "\" height=\"" + number(h) + "\" fill=\"" + display::cssColor(fill) + "\"/>\n";
    }

    void segment(double x1, double y1, double x2, double y2, double widthTwips, host::Color color)
    {
        out += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
               "\" y2=\"" + number(y2) + "\" stroke=\"" + display::cssColor(color) +
               "\" stroke-width=\"" + number(widthTwips) + "\" stroke-linecap=\"round\"/>\n";
    }

    void text(double x, double y, host::StringView text, const host::Font::Attributes& font,
              host::Color color, std::string_view anchor = "start")
    {
        // SVG places text by its baseline, while y is the top of the text. With a 12-point font em
        // is 240, so for y = 100 the first baseline is 316 and the next 604. Empty lines advance
        // the baseline too.
        double em = font.size * kTwipsPerPoint;
        double baseline = y + kAscentEm * em;
        for (const host::String& line : splitLines(text)) {
            out += "<text x=\"" + number(x) + "\" y=\"" + number(baseline) + "\" font-family=\"";
            // The list contains single quotes and the caller's font name, so it is escaped as a
            // whole for use inside the attribute.
            escapeInto(out, fontFamily(font.name));
            out += "\" font-size=\"" + number(em) + "\"";
            if (anchor != "start") out += " text-anchor=\"" + std::string(anchor) + "\"";
            if (font.bold) out += " font-weight=\"bold\"";
            if (font.italic) out += " font-style=\"italic\"";
            if (font.underline || font.strikethrough)
                out += std::string(" text-decoration=\"") + (font.underline ? "underline" : "") +
                       (font.underline && font.strikethrough ? " " : "") +
                       (font.strikethrough ? "line-through" : "") + "\"";
            out += " fill=\"" + display::cssColor(color) + "\" xml:space=\"preserve\">" + escape(line) +
                   "</text>\n";
            baseline += kLineHeightEm * em;
        }
    }

    void op(const display::Clear& clear, const Scene& scene)
    {
        // Elements of earlier operations stay in the output; this rectangle of the full outer size
        // is painted over them.
        rect(0, 0, scene.width, scene.height, clear.backColor);
        if (!clear.picture) return;
        std::vector<unsigned char> png = clear.picture->encodedPng();
        // A picture that yields no PNG bytes leaves just the background.
        if (png.empty()) return;
        out += "<image x=\"0\" y=\"0\" width=\"" + number(clear.picture->widthPixels() * kTwipsPerPixel) +
               "\" height=\"" + number(clear.picture->heightPixels() * kTwipsPerPixel) + "\"";
        std::string uri = "data:image/png;base64," + host::encodeBase64(png);
        // The URI is written twice, because SVG 2 readers use href and older ones know only
        // xlink:href. An embedded picture therefore counts double in the document's size.
        out += " href=\"" + uri + "\" xlink:href=\"" + uri + "\"/>\n";
    }
    void op(const display::Segment& s, const Scene&)
    {
        segment(s.x1, s.y1, s.x2, s.y2, s.width * kTwipsPerPixel, s.color);
    }
    void op(const display::Circle& c, const Scene&)
    {
        // SVG does not allow a negative radius, so the sign is dropped. "none" has to be spelled
        // out, since a shape without a fill attribute is painted black.
        out += "<circle cx=\"" + number(c.x) + "\" cy=\"" + number(c.y) + "\" r=\"" +
               number(std::fabs(c.r)) + "\" fill=\"" + (c.fill ? display::cssColor(*c.fill) : "none") +
               "\" stroke=\"" + display::cssColor(c.color) + "\" stroke-width=\"" +
               number(c.width * kTwipsPerPixel) + "\"/>\n";
    }
    void op(const display::Text& t, const Scene&) { text(t.x, t.y, t.text, t.font, t.color); }

    // As the Qt container paints a label: the caption centred at the top of the box, and a
    // box too small for its caption widened evenly on both sides (and made taller) rather
    // than cutting the caption off. Width and Height themselves stay as the control set them.
    void label(const LabelView& label)
    {
        if (!label.visible) return;
        const display::TextMetrics& metrics = display::fixedTextMetrics();
        double width = std::max<double>(label.width, 0);
        double height = std::max<double>(label.height, 0);
        double left = label.left;
        double needed = metrics.width(label.caption, label.font);
        // Half of the missing width goes to each side, so the centre stays put: left 1000, width
        // 600 and needed 900 give left 850 and width 900, both centred at 1300.
        if (needed > width) {
            left -= (needed - width) / 2;
            width = needed;
        }
        height = std::max<double>(height, metrics.height(label.caption, label.font));
        if (label.backStyle == 1) rect(left, label.top, width, height, label.backColor);
        // The "middle" anchor centres each line of the caption separately on the middle of the
        // box.
        text(left + width / 2, label.top, label.caption, label.font, label.foreColor, "middle");
    }
};

}  // namespace

std::string fontFamily(host::StringView name)
{
    std::string family = "'" + host::toUtf8(name) + "', ";
    const display::FontFace* row = display::findFontFace(name);
    // A name the table does not know still comes first, so a viewer that has the font uses it.
    if (!row) return family + "sans-serif";
    // A face with the design font's metrics lays text out as designed; a substitute would
    // add nothing that the generic family does not.
    if (row->sameMetrics) family += "'" + std::string(row->face) + "', ";
    return family + std::string(display::cssName(row->generic));
}

std::string write(const Scene& scene)
{
    Writer writer;
    writer.open(scene);
    writer.out += "<g id=\"drawing\">\n";
    // The visitor picks the op overload by the entry's type, so a new kind of display operation
    // needs an overload in Writer. List order is kept, because later drawing covers earlier
    // drawing.
    for (const display::Op& op : scene.ops)
        std::visit([&](const auto& o) { writer.op(o, scene); }, op);
    writer.out += "</g>\n<g id=\"lines\">\n";
    // A LineView carries no width, so these lines are drawn 15 twips, one pixel, wide.
    for (const LineView& line : scene.lines)
        if (line.visible) writer.segment(line.x1, line.y1, line.x2, line.y2, kTwipsPerPixel, line.color);
    writer.out += "</g>\n<g id=\"labels\">\n";
    for (const LabelView& label : scene.labels) writer.label(label);
    writer.out += "</g>\n</svg>\n";
    return writer.out;
}

}  // namespace svg
