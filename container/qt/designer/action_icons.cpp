/*
 * Maps an action's object name to a theme icon name and a small drawing function, and wraps that
 * function in an icon engine that Qt calls whenever it needs the icon at some size. Both public
 * functions look the name up in one constant table, and the theme lookup gets the drawn icon as
 * its fallback. The drawing functions share one coordinate grid and set their own pens and
 * brushes. The engine saves and restores the painter around them, so they may leave its pen and
 * brush changed.
 */
#include "container/qt/designer/action_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace qthost {
namespace {

// Each drawing is on a 16 by 16 grid; the engine scales it to the size asked for.
using Draw = void (*)(QPainter&);

const QColor kInk(60, 60, 60);
const QColor kPaper(250, 250, 250);
const QColor kAccent(53, 132, 228);

// A sheet whose top right corner is cut off 3 units from each side. For the r of drawNew(), (3.5,
// 1.5, 9, 13), the cut runs from (9.5, 1.5) to (12.5, 4.5). The pen and brush set here stay on p,
// so a caller that draws on must set its own.
void page(QPainter& p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(path);
}

void drawNew(QPainter& p)
{
    page(p, QRectF(3.5, 1.5, 9, 13));
    p.setPen(QPen(kAccent, 1.5));
    p.drawLine(QPointF(8, 6), QPointF(8, 11));
    p.drawLine(QPointF(5.5, 8.5), QPointF(10.5, 8.5));
}

void drawOpen(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(232, 190, 90));
    p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(QColor(246, 211, 120));
    p.drawPolygon(QPolygonF({{1.5, 13.5}, {3.5, 7.5}, {15.5, 7.5}, {14.5, 13.5}}));
}

void drawSave(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

// Draws the arrow for undo; for redo the painter is mirrored first. The translation and the scale
// by -1 together turn x into 16 - x, so the head's corner at (1, 9) lands on (15, 9). The save and
// restore keep the mirroring from reaching later drawing.
void arrow(QPainter& p, bool back)
{
    p.save();
    if (!back) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(4, 7);
    path.cubicTo(7, 3, 14, 4, 13.5, 10);
    path.cubicTo(13, 13, 11, 14, 9, 14);
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Filled without an outline, so that no pen width makes the head larger than its three points.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({{1, 9}, {2, 3}, {7.5, 6.5}}));
    p.restore();
}

void drawUndo(QPainter& p) { arrow(p, true); }
void drawRedo(QPainter& p) { arrow(p, false); }

void drawCut(QPainter& p)
{
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAccent, 1.5));
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
}

void drawCopy(QPainter& p)
{
    page(p, QRectF(1.5, 1.5, 8, 10));
    // Drawn second, so that its paper covers the part of the first sheet it overlaps, from (6.5,
    // 4.5) to (9.5, 11.5).
    page(p, QRectF(6.5, 4.5, 8, 10));
}

void drawPaste(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1, 1);
    p.setBrush(kInk);
    p.drawRect(QRectF(5.5, 1, 5, 3));
    page(p, QRectF(5.5, 6.5, 8, 8));
}

void drawDelete(QPainter& p)
{
    p.setPen(QPen(QColor(204, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// Two boxes against a line: the boxes' edge on the side the line is on.
void aligned(QPainter& p, bool vertical, bool far)
{
    p.save();
    if (vertical) {  // the horizontal drawing turned a quarter
        // Together these turn (x, y) into (16 - y, x): the upright line at x = 1.75 becomes a
        // level one at y = 1.75, along the top.
        p.translate(16, 0);
        p.rotate(90);
    }
    if (far) {
        // This mirroring acts on the drawing before the quarter turn does, because the painter
        // applies the last transformation set first. For the bottom edge the line at x = 1.75 goes
        // to x = 14.25 and then, turned, to y = 14.25.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(1.75, 1), QPointF(1.75, 15));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawRect(QRectF(3.5, 3.5, 10, 3));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 9.5, 6, 3));
    p.restore();
}

void drawAlignLeft(QPainter& p) { aligned(p, false, false); }
void drawAlignRight(QPainter& p) { aligned(p, false, true); }
void drawAlignTop(QPainter& p) { aligned(p, true, false); }
void drawAlignBottom(QPainter& p) { aligned(p, true, true); }

void drawSameSize(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawRect(QRectF(1.5, 2.5, 5.5, 11));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 2.5, 5.5, 11));
}

void drawRun(QPainter& p)
{
    p.setPen(QPen(QColor(38, 162, 105).darker(130), 1));
    p.setBrush(QColor(38, 162, 105));
    p.drawPolygon(QPolygonF({{4, 2}, {14, 8}, {4, 14}}));
}

void drawStop(QPainter& p)
{
    p.setPen(QPen(QColor(204, 0, 0).darker(130), 1));
    p.setBrush(QColor(204, 0, 0));
    p.drawRect(QRectF(3.5, 3.5, 9, 9));
}

struct ActionPicture {
    const char* action;
    const char* themeName;  // freedesktop icon naming
    Draw draw;
};

// An action needs a row here to have a picture; the array takes its length from the rows. The
// names alignLeft to sameSize are the ones kArrangements in arrange.h uses, so a name changed in
// one place must change in the other.
constexpr std::array kPictures{
    ActionPicture{"actionNew", "document-new", drawNew},
    ActionPicture{"actionOpen", "document-open", drawOpen},
    ActionPicture{"actionSave", "document-save", drawSave},
    ActionPicture{"actionUndo", "edit-undo", drawUndo},
    ActionPicture{"actionRedo", "edit-redo", drawRedo},
    ActionPicture{"actionCut", "edit-cut", drawCut},
    ActionPicture{"actionCopy", "edit-copy", drawCopy},
    ActionPicture{"actionPaste", "edit-paste", drawPaste},
    ActionPicture{"actionDelete", "edit-delete", drawDelete},
    ActionPicture{"alignLeft", "align-horizontal-left", drawAlignLeft},
    ActionPicture{"alignRight", "align-horizontal-right", drawAlignRight},
    ActionPicture{"alignTop", "align-vertical-top", drawAlignTop},
    ActionPicture{"alignBottom", "align-vertical-bottom", drawAlignBottom},
    ActionPicture{"sameSize", "zoom-fit-best", drawSameSize},
    ActionPicture{"actionRun", "media-playback-start", drawRun},
    ActionPicture{"actionStop", "media-playback-stop", drawStop},
};

const ActionPicture* pictureOf(const QString& action)
{
    // By reference, because the address returned must be that of the table's own element, which
    // lives as long as the program, and not that of a copy in the loop.
    for (const ActionPicture& picture : kPictures)
        if (action == QLatin1String(picture.action)) return &picture;
    return nullptr;
}

// Draws the picture afresh at every size and pixel ratio; greyed out when disabled.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(Draw draw) : draw_(draw) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Stretches the 16 units over the whole rectangle. At 24 by 24 the factor is 1.5, so a pen
        // 1 wide paints 1.5 pixels; a rectangle that is not square distorts the picture.
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        if (mode == QIcon::Disabled) painter->setOpacity(0.35);
        draw_(*painter);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new QPixmap has undefined contents, and the drawings do not cover their whole square.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    // The function pointer is the engine's whole state. The caller owns the clone.
    QIconEngine* clone() const override { return new DrawnIconEngine(draw_); }

private:
    Draw draw_;
};

}  // namespace

QIcon bundledActionIcon(const QString& actionName)
{
    const ActionPicture* picture = pictureOf(actionName);
    // The QIcon takes ownership of the engine.
    return picture ? QIcon(new DrawnIconEngine(picture->draw)) : QIcon();
}

QIcon actionIcon(const QString& actionName)
{
    const ActionPicture* picture = pictureOf(actionName);
    // An unknown name ends here, before the theme is asked, so the result is a null icon in that
    // case whatever the theme holds.
    if (!picture) return {};
    return QIcon::fromTheme(QString::fromLatin1(picture->themeName), bundledActionIcon(actionName));
}

}  // namespace qthost
