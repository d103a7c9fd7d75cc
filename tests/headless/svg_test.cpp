// The SVG writer on its own: whatever a text holds, the document stays XML.

#include <gtest/gtest.h>

#include <string>

#include "container/svg/svg_writer.h"

namespace {

// A scene showing text as a drawn text, a label caption and a font name.
svg::Scene sceneShowing(const host::String& text)
{
    svg::Scene scene;
    scene.width = 300;
    scene.height = 200;
    host::Font::Attributes font{.name = text, .size = 8};
    scene.ops.push_back(display::Text{.x = 10, .y = 10, .text = text, .font = font, .color = {0}});
    scene.labels.push_back({.caption = text, .width = 200, .height = 100, .font = font});
    return scene;
}

TEST(SvgWriter, TextsKeepToTheCharactersXmlAllows)
{
    struct Row {
        const char* what;
        host::String text;
        std::string shown;  // how the character appears in the document
    };
    const Row rows[] = {
        {"U+FFFF", u"a\uFFFFb", "a\uFFFDb"},
        {"U+FFFE", u"a\uFFFEb", "a\uFFFDb"},
        {"a lone surrogate", host::String(u"a") + char16_t{0xD800} + u"b", "a\uFFFDb"},
        {"a control character", u"a\x01" u"b", "a b"},
        {"markup", u"a<&>\"'b", "a&lt;&amp;&gt;&quot;&apos;b"},
        {"U+FFFD itself and tab", u"a\uFFFD\tb", "a\uFFFD\tb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string document = svg::write(sceneShowing(row.text));
        EXPECT_EQ(document.find("\xEF\xBF\xBF"), std::string::npos);
        EXPECT_EQ(document.find("\xEF\xBF\xBE"), std::string::npos);
        EXPECT_EQ(document.find('\x01'), std::string::npos);
        // In the drawn text, in the label's caption and in both font-family lists.
        std::size_t count = 0;
        for (std::size_t at = document.find(row.shown); at != std::string::npos; at = document.find(row.shown, at + 1))
            ++count;
        EXPECT_EQ(count, 4u) << document;
    }
}

}  // namespace
