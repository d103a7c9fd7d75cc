// The floor under `ctlhost render`: a bare Qt program that starts a QApplication on the
// offscreen platform, paints the clock's primitives with plain QPainter into an image (text
// included, so fonts get configured) and writes it as one PNG.
//
//   bare_png FILE.png

#include <QApplication>
#include <QImage>
#include <cstdio>

#include "bench/reference/plain_widgets.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_png FILE.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    reference::PlainClock clock(reference::Face::Full);
    QImage image(clock.size(), QImage::Format_ARGB32_Premultiplied);
    clock.render(&image);
    if (!image.save(QString::fromLocal8Bit(argv[1]), "png")) {
        std::fprintf(stderr, "bare_png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
