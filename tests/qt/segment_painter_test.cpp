// The segment painter's boxes written straight into an image: whole pixels inside take the
// colour as it is, whatever the box's width (runs of four pixels and the few left over), and
// a box painted through a clip leaves inside the clip exactly what it leaves unclipped.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "container/qt/services/segment_painter.h"

namespace {

constexpr QRgb kUnder = 0xff204060;

QImage boxPainted(const QRectF& box, const QColor& color, const QRect* clip)
{
    QImage image(24, 12, QImage::Format_RGB32);
    image.fill(kUnder);
    QPainter painter(&image);
    if (clip) painter.setClipRect(*clip);
    qthost::SegmentPainter segments(painter, clip);
    EXPECT_TRUE(segments.direct());
    segments.fill(box, color);
    return image;
}

TEST(SegmentPainter, BoxesGetTheirWholePixelsAndTheSamePixelsThroughAnyClip)
{
    struct Case {
        QRectF box;
        QColor color;
    };
    const Case cases[] = {
        {{2, 2, 1, 3}, Qt::red},             // one whole column
        {{2, 2, 4, 3}, Qt::white},           // one run of four
        {{1, 1, 7, 5}, QColor(10, 200, 30)},  // a run and three left over
        {{1.5, 1.25, 9, 6.5}, Qt::yellow},   // fractional edges all round
        {{0.3, 0.6, 22.9, 10.2}, Qt::blue},  // nearly the whole image
        {{3.75, 2.5, 5.5, 0.5}, Qt::cyan},   // less than a row high
        {{2, 2, 6, 4}, QColor(255, 0, 0, 128)},  // a colour with alpha
    };
    const QRect clips[] = {{0, 0, 24, 12}, {3, 0, 5, 12}, {0, 3, 24, 2}, {4, 2, 1, 1}, {6, 1, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("box %1,%2 %3x%4").arg(c.box.x()).arg(c.box.y()).arg(c.box.width()).arg(c.box.height()).toStdString());
        const QImage whole = boxPainted(c.box, c.color, nullptr);
        // Whole pixels inside an opaque box are its colour, those outside its pixels untouched.
        const QRect pixels = c.box.toAlignedRect();
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb at = whole.pixel(x, y);
                if (!pixels.contains(x, y)) {
                    EXPECT_EQ(at, kUnder) << x << "," << y;
                } else if (c.color.alpha() == 255 && c.box.contains(QRectF(x, y, 1, 1))) {
                    EXPECT_EQ(at, c.color.rgba()) << x << "," << y;
                }
            }
        for (const QRect& clip : clips) {
            SCOPED_TRACE(QString("clip %1,%2 %3x%4").arg(clip.x()).arg(clip.y()).arg(clip.width()).arg(clip.height()).toStdString());
            const QImage clipped = boxPainted(c.box, c.color, &clip);
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    EXPECT_EQ(clipped.pixel(x, y), clip.contains(x, y) ? whole.pixel(x, y) : kUnder) << x << "," << y;
        }
    }
}

}  // namespace
