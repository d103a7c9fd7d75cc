// The layered replay against a plain replay of the same display list: the same pixels
// whether the layer lies under the changing part (it touches none of it) or over it.

#include <QImage>
#include <QPainter>

#include "container/qt/services/replay.h"
#include "tests/qt/qt_fixture.h"

namespace {

using display::Circle;
using display::Clear;
using display::Op;
using display::Segment;
using display::Text;

// A dial-like frame: the background, then the moving part (segments of a hand at angle
// degrees and length), then what does not move: a ring of ticks, a number and a border.
display::DisplayList frame(double angle, double length)
{
    display::DisplayList ops;
    ops.reserve(16);
    ops.emplace_back(std::in_place_type<Clear>, host::Color{0x00E0E0E0}, nullptr);
    const double rad = angle * M_PI / 180;
    auto x = static_cast<host::Single>(1500 + length * std::sin(rad));
    auto y = static_cast<host::Single>(1500 - length * std::cos(rad));
    ops.emplace_back(std::in_place_type<Segment>, 1500.0f, 1500.0f, x, y, host::Integer{3}, host::Color{0x000000FF});
    ops.emplace_back(std::in_place_type<Segment>, 1500.0f, 1500.0f, x, y, host::Integer{1}, host::Color{0x00008000});
    for (int i = 0; i < 12; ++i) {
        double a = i * 30 * M_PI / 180;
        ops.emplace_back(std::in_place_type<Segment>, static_cast<host::Single>(1500 + 1100 * std::sin(a)),
                         static_cast<host::Single>(1500 - 1100 * std::cos(a)),
                         static_cast<host::Single>(1500 + 1250 * std::sin(a)),
                         static_cast<host::Single>(1500 - 1250 * std::cos(a)), host::Integer{2},
                         host::Color{0x00FF0000});
    }
    Text number;
    number.x = 1400;
    number.y = 300;
    number.text = u" 12 ";
    number.font = {u"Arial", 8, true};
    number.color = host::Color{0x00007D00};
    ops.emplace_back(std::move(number));
    ops.emplace_back(std::in_place_type<Circle>, 1500.0f, 1500.0f, 1400.0f, host::Integer{2},
                     host::Color{0x00878787}, std::nullopt);
    return ops;
}

QImage paintDirect(const display::DisplayList& ops, const qthost::ReplayTarget& target)
{
    QImage image(target.size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    qthost::paintOps(painter, ops, target);
    return image;
}

int worstDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            worst = std::max({worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                              std::abs(p.blue() - q.blue())});
        }
    return worst;
}

TEST(LayeredReplay, SamePixelsAsAPlainReplay)
{
    QPalette palette;
    const qthost::ReplayTarget target{15, QSize(200, 200), 1, &palette};
    struct Row {
        const char* what;
        double length;  // of the hand
        bool opaque;    // the layer can lie under the hand
    };
    const Row rows[] = {
        {"hand inside the ticks", 900, true},
        {"hand across the ticks and the border", 1450, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        qthost::LayeredReplay replay;
        const Clear none{};
        for (int second = 0; second < 3; ++second) {
            SCOPED_TRACE(second);
            display::DisplayList ops = frame(second * 6 + 40, row.length);
            QImage layered(target.size, QImage::Format_ARGB32_Premultiplied);
            {
                QPainter painter(&layered);
                replay.paint(painter, ops, none, target);
            }
            EXPECT_LE(worstDifference(layered, paintDirect(ops, target)), 2);
            if (second > 0) {
                EXPECT_EQ(replay.layerOps(), 14u);  // 12 ticks, the number, the border
                EXPECT_EQ(replay.layerIsOpaque(), row.opaque);
            }
        }
    }
}

// Replays whose frames end with the same operations on the same kind of target paint from
// one layer; a frame whose ticks differ in colour gets a layer of its own, and each paints
// what a plain replay of its own frame paints.
TEST(LayeredReplay, FramesThatEndAlikeShareOneLayer)
{
    QPalette palette;
    const qthost::ReplayTarget target{15, QSize(200, 200), 1, &palette};
    const Clear none{};
    auto recoloured = [](display::DisplayList ops) {
        for (Op& op : ops)
            if (auto tick = std::get_if<Segment>(&op); tick && tick->width == 2) tick->color = host::Color{0x00FF00FF};
        return ops;
    };
    qthost::LayeredReplay first, second, other;
    for (int second_ = 0; second_ < 3; ++second_) {
        SCOPED_TRACE(second_);
        const display::DisplayList ops = frame(second_ * 6 + 40, 900);
        const display::DisplayList otherOps = recoloured(ops);
        for (auto [replay, frameOps] : {std::pair{&first, &ops}, std::pair{&second, &ops}, std::pair{&other, &otherOps}}) {
            QImage layered(target.size, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&layered);
            replay->paint(painter, *frameOps, none, target);
            painter.end();
            EXPECT_EQ(layered, paintDirect(*frameOps, target));
        }
    }
    EXPECT_TRUE(first.sharesLayerWith(second));
    EXPECT_FALSE(first.sharesLayerWith(other));
    EXPECT_EQ(other.layerOps(), 14u);
}

// The number and the border of frame()'s dial.
Text& numberOf(display::DisplayList& ops) { return std::get<Text>(ops[ops.size() - 2]); }
Circle& borderOf(display::DisplayList& ops) { return std::get<Circle>(ops.back()); }

// A layer holds only the last operations that repeat from one frame to the next in every
// field they draw with: a frame whose number or border changes in any one of them between
// frames leaves too little for a layer, and each frame still paints as a plain replay does.
TEST(LayeredReplay, ALayerHoldsOnlyWhatRepeatsInEveryField)
{
    QPalette palette;
    const qthost::ReplayTarget target{15, QSize(200, 200), 1, &palette};
    const Clear none{};
    using Change = void (*)(display::DisplayList& ops, int second);
    const struct Row {
        const char* what;
        Change change;
        std::size_t layerOps;
    } rows[] = {
        {"only the hands move", [](display::DisplayList&, int) {}, 14},
        {"the number's words", [](display::DisplayList& ops, int s) { numberOf(ops).text = s % 2 ? u" 12 " : u" 21 "; }, 0},
        {"the number's font name",
         [](display::DisplayList& ops, int s) { numberOf(ops).font.name = s % 2 ? u"Arial" : u"Courier New"; }, 0},
        {"the number's italic", [](display::DisplayList& ops, int s) { numberOf(ops).font.italic = s % 2; }, 0},
        {"the number's underline", [](display::DisplayList& ops, int s) { numberOf(ops).font.underline = s % 2; }, 0},
        {"the number's strikethrough",
         [](display::DisplayList& ops, int s) { numberOf(ops).font.strikethrough = s % 2; }, 0},
        {"the border's fill",
         [](display::DisplayList& ops, int s) {
             borderOf(ops).fill = s % 2 ? std::optional(host::Color{0x00FFFFFF}) : std::nullopt;
         },
         0},
        {"the border's fill colour",
         [](display::DisplayList& ops, int s) { borderOf(ops).fill = host::Color{s % 2 ? 0x00FFFFFFu : 0x00FFFFFEu}; }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        qthost::LayeredReplay replay;
        for (int second = 0; second < 4; ++second) {
            SCOPED_TRACE(second);
            display::DisplayList ops = frame(second * 6 + 40, 900);
            row.change(ops, second);
            QImage layered(target.size, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&layered);
            replay.paint(painter, ops, none, target);
            painter.end();
            EXPECT_EQ(layered, paintDirect(ops, target));
            if (second > 0) {
                EXPECT_EQ(replay.layerOps(), row.layerOps);
            }
        }
    }
}

}  // namespace
