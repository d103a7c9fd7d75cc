// The recording surface, its validation, and the fixed text metrics.

#include <gtest/gtest.h>

#include "container/display/colors.h"
#include "container/display/recording_surface.h"

namespace {

using display::RecordingSurface;
using host::Color;
using host::Status;

// Drawing operations capture colour, width, fill and font when they are recorded. Later setter
// calls must not alter entries already in the list.
TEST(RecordingSurface, RecordsEachOperationWithTheStateThatApplied)
{
    RecordingSurface surface;
    surface.setFont(host::Font::make(u"Arial", 12, true));
    ASSERT_EQ(surface.setDrawWidth(3), Status::Ok);
    ASSERT_EQ(surface.setForeColor(Color{0xFF}), Status::Ok);
    // With no colour argument the line takes the current ForeColor, here 0xFF.
    surface.line(1, 2, 3, 4);
    // An explicit colour overrides ForeColor for this call, and the system colour is recorded as
    // given instead of being resolved to a palette value.
    surface.line(5, 6, 7, 8, Color{0x8000000F});
    surface.setFillStyle(host::FillStyle::Solid);
    surface.setFillColor(Color{0x00FF00});
    surface.circle(100, 200, 50);
    surface.setCurrentX(10);
    surface.setCurrentY(20);
    surface.print(u" 3 ");
    surface.setFontSize(6);  // acts on the font object; the recorded text keeps its own

    // This is a reference to the surface's live list, so the checks further down see the later
    // circle and the effect of cls without fetching it again.
    const auto& ops = surface.ops();
    ASSERT_EQ(ops.size(), 4u);
    auto a = std::get<display::Segment>(ops[0]);
    EXPECT_EQ((std::array{a.x1, a.y1, a.x2, a.y2}), (std::array{1.f, 2.f, 3.f, 4.f}));
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.color, Color{0xFF});
    EXPECT_EQ(std::get<display::Segment>(ops[1]).color, Color{0x8000000F});
    auto c = std::get<display::Circle>(ops[2]);
    EXPECT_EQ(c.r, 50);
    EXPECT_EQ(c.fill, Color{0x00FF00});
    auto t = std::get<display::Text>(ops[3]);
    EXPECT_EQ(t.text, u" 3 ");
    EXPECT_EQ((std::array{t.x, t.y}), (std::array{10.f, 20.f}));
    EXPECT_EQ(t.font.size, 12);
    EXPECT_TRUE(t.font.bold);
    // Printing moves to the start of the next line.
    EXPECT_EQ(surface.currentX(), 0);
    // A line of text is the font size times 20 twips per point times 1.2. For 12 points that is
    // 288, which takes the position from 20 to 308.
    EXPECT_EQ(surface.currentY(), 20 + 12 * 20 * 1.2f);

    surface.setFillStyle(host::FillStyle::Transparent);
    surface.circle(0, 0, 1);
    // A transparent circle has no fill at all, although the FillColor set earlier is still in
    // place.
    EXPECT_FALSE(std::get<display::Circle>(ops.back()).fill);

    surface.setBackColor(Color{0x123456});
    // Clearing discards the four operations and the last circle, leaves one Clear with the current
    // back colour, and puts the print position back at the top.
    surface.cls();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(std::get<display::Clear>(ops[0]).backColor, Color{0x123456});
    EXPECT_EQ(surface.currentY(), 0);
}

TEST(RecordingSurface, RejectsValuesAHostDoesNotAccept)
{
    RecordingSurface surface;
    // This value has a bit set above the 24 colour bits but lacks the high bit that marks a system
    // colour, so it is neither kind.
    const Color bad{0x01000000};
    struct Case {
        const char* what;
        std::function<Status(RecordingSurface&)> write;
    } cases[] = {
        {"ForeColor", [&](auto& s) { return s.setForeColor(bad); }},
        {"BackColor", [&](auto& s) { return s.setBackColor(Color{0x80000020}); }},
        {"FillColor", [&](auto& s) { return s.setFillColor(bad); }},
        {"FillStyle", [&](auto& s) { return s.setFillStyle(static_cast<host::FillStyle>(2)); }},
        {"DrawWidth", [&](auto& s) { return s.setDrawWidth(0); }},
        {"Height", [&](auto& s) { return s.setHeight(-1); }},
        {"Line colour", [&](auto& s) { return s.line(0, 0, 1, 1, bad); }},
        {"Circle colour", [&](auto& s) { return s.circle(0, 0, 1, bad); }},
    };
    // The rows share one surface on purpose: a rejected write must leave no trace, which the
    // checks after the loop confirm through the empty operation list and the initial width and
    // back colour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.write(surface), Status::InvalidPropertyValue);
    }
    // A null font is answered with Pointer rather than InvalidPropertyValue, so it stays out of
    // the table.
    EXPECT_EQ(surface.setFont(nullptr), Status::Pointer);
    EXPECT_TRUE(surface.ops().empty());
    EXPECT_EQ(surface.drawWidth(), 1);
    EXPECT_EQ(surface.backColor(), host::system_color::ButtonFace);
}

// Setting the height reaches the handler synchronously, before setHeight returns, and a repeated
// equal value does not reach it.
TEST(RecordingSurface, HeightRunsTheResizeHandlerOnlyOnAChange)
{
    RecordingSurface surface;
    surface.setOuterSize(300, 200);
    // The border counts on both sides: an outer size of 300 by 500 leaves an interior of 280 by
    // 480.
    surface.setBorder(10);
    int resizes = 0;
    surface.setResizeHandler([&] {
        ++resizes;
        EXPECT_EQ(surface.scaleHeight(), 480);  // already in place inside the handler
    });
    EXPECT_EQ(surface.setHeight(500), Status::Ok);
    EXPECT_EQ(surface.setHeight(500), Status::Ok);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(surface.scaleWidth(), 280);
}

// Every control of a form keeps its frames' lists: once a frame repeats, its list holds
// about as many operations as it has, whether the frames grew or shrank before, and texts
// stay as recorded.
TEST(RecordingSurface, AFramesListKeepsRoomForAboutItsOwnOperations)
{
    RecordingSurface surface;
    auto frame = [&](int lines) {
        surface.cls();
        for (int i = 0; i < lines; ++i) surface.line(0, 0, static_cast<host::Single>(i), 1);
        surface.print(u"12");
    };
    for (int lines : {77, 200, 40, 300}) {
        SCOPED_TRACE(lines);
        frame(lines);
        frame(lines);
        const auto& ops = surface.ops();
        ASSERT_EQ(ops.size(), static_cast<std::size_t>(lines) + 2);
        EXPECT_LE(ops.capacity(), ops.size() + ops.size() / 4 + 8);
        EXPECT_EQ(std::get<display::Text>(ops.back()).text, u"12");
    }
}

// Each frame is written over the frame before, whatever stood where: the list holds what a
// surface that never drew before records for that frame, while texts come and go, move
// among the lines, and change their words and fonts (long ones on the heap, short ones
// within the string), and when the list is read before a frame is complete.
TEST(RecordingSurface, TextsReusedFromTheFrameBeforeRecordWhatWasPrinted)
{
    struct Item {
        char16_t kind;  // 'L' a line, 'T' a text
        const char16_t* text = u"";
        const char16_t* font = u"Arial";
    };
    using Frame = std::vector<Item>;
    const Frame dial{{'L'}, {'T', u"12"}, {'L'}, {'T', u"a caption longer than a string holds", u"MS Sans Serif"}, {'L'}};
    const Frame moved{{'T', u"12", u"MS Sans Serif"}, {'L'}, {'L'}, {'L'}, {'T', u"3"}};
    const Frame many{{'T', u"1"}, {'T', u"two words"}, {'T', u"3", u"Courier New"}, {'L'}, {'T', u"4"}, {'T', u"", u"X"}};
    const Frame none{{'L'}, {'L'}};
    const struct Row {
        const char* what;
        std::vector<Frame> frames;
        bool readWhileDrawing = false;  // the list read after each operation, as a paint in a DoEvents does
    } rows[] = {
        {"the same frame again", {dial, dial, dial}},
        {"texts elsewhere in the list", {dial, moved, dial, moved}},
        {"more texts, then fewer, then none", {dial, many, moved, none, many, dial}},
        {"read while drawing", {dial, many, none, dial, dial}, true},
    };
    auto draw = [](RecordingSurface& surface, const Frame& frame, bool readWhileDrawing = false) {
        surface.cls();
        float at = 0;
        for (const Item& item : frame) {
            if (readWhileDrawing) {
                EXPECT_EQ(surface.ops().size(), static_cast<std::size_t>(&item - frame.data()) + 1);
            }
            if (item.kind == 'L') {
                surface.line(at, 0, at + 10, 5);
            } else {
                surface.setFont(host::Font::make(item.font, 9, item.text[0] == u'1'));
                surface.setCurrentX(at);
                surface.print(item.text);
            }
            at += 100;
        }
    };
    auto describe = [](const display::DisplayList& ops) {
        std::u16string out;
        for (const display::Op& op : ops) {
            if (auto* t = std::get_if<display::Text>(&op))
                out += u"T(" + t->text + u"," + t->font.name + (t->font.bold ? u",bold" : u"") + u"," +
                       std::u16string(1, static_cast<char16_t>(u'0' + static_cast<int>(t->x / 100))) + u")";
            else if (auto* l = std::get_if<display::Segment>(&op))
                out += u"L" + std::u16string(1, static_cast<char16_t>(u'0' + static_cast<int>(l->x1 / 100)));
            else
                out += u"C";
        }
        return std::string(out.begin(), out.end());  // the texts are ASCII
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingSurface surface;
        for (std::size_t i = 0; i < row.frames.size(); ++i) {
            SCOPED_TRACE(i);
            RecordingSurface fresh;
            draw(fresh, row.frames[i]);
            draw(surface, row.frames[i], row.readWhileDrawing);
            EXPECT_EQ(describe(surface.ops()), describe(fresh.ops()));
        }
    }
}

// Width is the number of code points in the longest line times half the font size in twips, plus a
// tenth for bold. At 8.25 points one character is 82.5, so "cdef" gives 330. Two bold characters
// at 10 points give 2 * 100 * 1.1 = 220. Height is 1.2 times the size in twips for each line.
// Empty text still counts as one line, and a carriage return with line feed is a single break.
TEST(FixedTextMetrics, FollowsItsFormula)
{
    const auto& metrics = display::fixedTextMetrics();
    host::Font::Attributes regular{u"MS Sans Serif", 8.25f};
    host::Font::Attributes bold{u"Arial", 10, true};
    struct Case {
        const char16_t* text;
        const host::Font::Attributes& font;
        float width, height;
    } cases[] = {
        {u" 12 ", regular, 330, 198},
        {u"", regular, 0, 198},
        {u"°", regular, 82.5f, 198},
        {u"ab\ncdef", regular, 330, 396},
        {u"ab\r\nc", regular, 165, 396},
        {u"\U0001F600", regular, 82.5f, 198},  // one code point, two UTF-16 units
        {u"12", bold, 220, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(host::toUtf8(c.text));
        EXPECT_FLOAT_EQ(metrics.width(c.text, c.font), c.width);
        EXPECT_FLOAT_EQ(metrics.height(c.text, c.font), c.height);
    }
}

// Red sits in the low byte of a Color, so 0x0000FF becomes "#ff0000". With the high bit set, the
// low byte is an index into the system palette instead.
TEST(Colors, SystemColoursResolveToTheClassicPalette)
{
    EXPECT_EQ(display::cssColor(Color{0x0000FF}), "#ff0000");
    EXPECT_EQ(display::cssColor(Color{0x80000005}), "#ffffff");
    EXPECT_EQ(display::cssColor(Color{0x8000000F}), "#c0c0c0");
    EXPECT_EQ(display::cssColor(Color{0x80000012}), "#000000");
}

}  // namespace
