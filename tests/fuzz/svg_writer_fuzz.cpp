// The SVG writer on a scene decoded from the input: display-list operations, lines and
// labels with any coordinates (NaN, infinities, 3.4e38), colours, fonts and texts (control
// characters, lone surrogates, U+FFFE). The document must be XML: UTF-8 of characters XML
// allows, elements that nest, and numbers that are numbers.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "container/document/png_picture.h"
#include "container/svg/svg_writer.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

host::Color color(fuzz::Input& in)
{
    // A quarter of the picks give 0x80000000 to 0x80000027, a quarter any 32 bits, and the
    // remaining half a value with the top byte clear.
    switch (in.byte() % 4) {
    case 0: return host::Color{0x80000000u + in.byte() % 40};  // system colours, some unknown
    case 1: return host::Color{in.raw<std::uint32_t>()};
    default: return host::Color{in.raw<std::uint32_t>() & 0x00FFFFFFu};
    }
}

host::Font::Attributes font(fuzz::Input& in)
{
    static const char16_t* const kNames[] = {u"Arial", u"Times New Roman", u"Courier New", u"MS Sans Serif"};
    host::Font::Attributes f;
    // The flag chooses between a fixed name and up to 24 decoded code units, which may be none or
    // hold lone surrogates. The size below is just as free and can be NaN, negative or infinite.
    f.name = in.flag() ? host::String(kNames[in.byte() % 4]) : in.text(24);
    f.size = in.single();
    f.bold = in.flag();
    f.italic = in.flag();
    f.underline = in.flag();
    f.strikethrough = in.flag();
    return f;
}

host::PictureRef picture(fuzz::Input& in)
{
    if (!in.flag()) return nullptr;
    // Width and height are four-byte big-endian fields; only the low byte is filled, so each is 1
    // to 255 and never zero. Up to 16 decoded bytes follow the header in place of well-formed
    // chunks.
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, 0, static_cast<unsigned char>(in.between(1, 255)),
                                      0, 0, 0, static_cast<unsigned char>(in.between(1, 255))};
    std::string rest = in.bytes(16);
    png.insert(png.end(), rest.begin(), rest.end());
    std::string error;
    return doc::PngPicture::fromPng(png, error);
}

display::Op op(fuzz::Input& in)
{
    // Braced initialisers are evaluated left to right, so the same bytes always decode to the same
    // operation. Passing these reads as ordinary function arguments would leave their order open,
    // and a kept input could then replay differently under another compiler.
    switch (in.byte() % 4) {
    case 0: return display::Clear{color(in), picture(in)};
    case 1: return display::Segment{in.single(), in.single(), in.single(), in.single(), in.raw<host::Integer>(), color(in)};
    case 2: {
        display::Circle c{in.single(), in.single(), in.single(), in.raw<host::Integer>(), color(in), std::nullopt};
        // Without the flag the fill stays nullopt, so circles with and without a fill both reach
        // the writer.
        if (in.flag()) c.fill = color(in);
        return c;
    }
    default: {
        display::Text t{in.single(), in.single(), in.text(48), font(in), color(in)};
        return t;
    }
    }
}

// The first attribute that takes numbers whose value is not finite numbers, as name="value",
// or empty. (Quotes inside texts are escaped, so every =" starts an attribute value.)
std::string notANumber(std::string_view svg)
{
    static constexpr std::string_view kNumeric[] = {"x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r",
                                                    "width", "height", "stroke-width", "font-size", "viewBox"};
    // The search resumes two characters on, just past the opening quote, so an empty value's
    // closing quote is still there to be found.
    for (std::size_t at = svg.find("=\""); at != std::string_view::npos; at = svg.find("=\"", at + 2)) {
        // If no blank comes before the name, rfind gives npos and adding 1 wraps to 0, the start
        // of the text.
        std::size_t nameStart = svg.rfind(' ', at) + 1;
        std::string_view name = svg.substr(nameStart, at - nameStart);
        std::size_t end = svg.find('"', at + 2);
        std::string_view value = svg.substr(at + 2, end - at - 2);
        if (std::find(std::begin(kNumeric), std::end(kNumeric), name) == std::end(kNumeric)) continue;
        bool numbers = !value.empty();
        // Checks each blank-separated piece. For "0 0 12 8" the blanks are at 1, 3 and 6 and the
        // last piece ends at 8, so from becomes 9 and the loop ends. The <= matters: after a
        // trailing blank from equals the size, and the empty piece found there is rejected.
        for (std::size_t from = 0; numbers && from <= value.size();) {
            std::size_t blank = std::min(value.find(' ', from), value.size());
            double number = 0;
            auto [stop, ec] = std::from_chars(value.data() + from, value.data() + blank, number);
            // from_chars reads "nan" and "inf" as numbers, hence isfinite. It also stops early
            // without an error on "12px", hence the test that the whole piece was used.
            numbers = ec == std::errc() && stop == value.data() + blank && std::isfinite(number);
            from = blank + 1;
        }
        if (!numbers) return std::string(name) + "=\"" + std::string(value) + "\"";
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    svg::Scene scene;
    scene.width = in.single();
    scene.height = in.single();
    scene.backColor = color(in);
    // The count is an upper limit: the loop also ends once the bytes run out, so a short input
    // does not fill the scene with operations made of zeros.
    for (int n = in.between(0, 24); n > 0 && !in.empty(); --n) scene.ops.push_back(op(in));
    for (int n = in.between(0, 5); n > 0 && !in.empty(); --n)
        scene.lines.push_back({in.single(), in.single(), in.single(), in.single(), in.flag(), color(in)});
    for (int n = in.between(0, 3); n > 0 && !in.empty(); --n)
        scene.labels.push_back({in.text(48), in.flag(), in.single(), in.single(), in.single(), in.single(), color(in),
                                color(in), static_cast<host::Integer>(in.between(-1, 2)), font(in)});

    const std::string document = svg::write(scene);
    // The checks go from bytes to tags to attributes. Since finding does not return, each later
    // check sees only a document that passed the earlier ones.
    if (std::size_t at = fuzz::firstNonXml(document); at != std::string::npos) {
        std::string bytes;
        // Up to four bytes are printed as decimal numbers, since they may be unprintable; min
        // keeps the loop inside a document that ends sooner.
        for (std::size_t i = at; i < std::min(at + 4, document.size()); ++i)
            bytes += " " + std::to_string(static_cast<unsigned char>(document[i]));
        fuzz::finding("the SVG holds bytes that are no character XML allows at " + std::to_string(at) + ":" + bytes);
    }
    std::string problem;
    if (!fuzz::elementsNest(document, problem)) fuzz::finding("the SVG's elements do not nest: " + problem);
    if (std::string bad = notANumber(document); !bad.empty())
        fuzz::finding("the SVG gives an attribute that takes numbers something else: " + bad);
    return 0;
}
