/*
 * Paints display lists with QPainter and keeps the unchanged end of a list in a pixmap.
 * LayeredReplay::paint() draws the background first, then checks the rest against the layer and,
 * if that no longer fits, against an earlier frame to build a new one. Painting goes through
 * paintOps(), which hands the operations to one OpPainter, and sameOp() decides what counts as
 * unchanged. The layer is drawn last because its operations end the list.
 */
#include "container/qt/replay.h"

#include <QFontMetricsF>
#include <optional>

#include "container/qt/font_map.h"
#include "container/qt/picture.h"
#include "container/qt/system_colors.h"

namespace qthost {
namespace {

// Paints one operation after another with the pens and fonts they need, making each only
// when it differs from the one before.
class OpPainter {
public:
    // The target is held by reference and must outlive the painter object. At 15 twips per pixel,
    // scale_ turns 1500 twips into 100 pixels.
    OpPainter(QPainter& painter, const ReplayTarget& target)
        : painter_(painter), target_(target), scale_(1.0 / target.twipsPerPixel)
    {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }

    void operator()(const display::Clear& clear)
    {
        painter_.fillRect(QRectF(QPointF(0, 0), QSizeF(target_.size)), color(clear.backColor));
        if (clear.picture) {
            QImage image = imageOf(*clear.picture);
            if (!image.isNull()) painter_.drawImage(QPointF(0, 0), image);
        }
    }

    void operator()(const display::Segment& segment)
    {
        usePen(segment.color, segment.width);
        painter_.drawLine(point(segment.x1, segment.y1), point(segment.x2, segment.y2));
    }

    void operator()(const display::Circle& circle)
    {
        usePen(circle.color, circle.width);
        // The brush is set for each circle, so an unfilled one does not inherit the fill of the
        // circle before it.
        painter_.setBrush(circle.fill ? QBrush(color(*circle.fill)) : QBrush(Qt::NoBrush));
        double r = circle.r * scale_;
        painter_.drawEllipse(point(circle.x, circle.y), r, r);
    }

    void operator()(const display::Text& text)
    {
        // The empty font_ forces a set-up at the first text, even if its font equals the default
        // attributes.
        if (!font_ || !(fontAttributes_ == text.font)) {
            fontAttributes_ = text.font;
            font_ = toQFont(text.font);
            painter_.setFont(*font_);
            metrics_.emplace(*font_, painter_.device());
        }
        painter_.setPen(color(text.color));
        // The text colour has replaced the painter's pen without usePen() knowing. Without the
        // reset, a following line with the remembered colour and width would be drawn in the
        // text's pen.
        penColor_.reset();
        QString all = QString::fromStdU16String(text.text);
        QPointF at = point(text.x, text.y);
        // The operation gives the top of the text, while drawText() wants the baseline.
        at.ry() += metrics_->ascent();
        for (const QString& line : all.split(u'\n')) {
            // Splitting at the line feed leaves the carriage return of a CR LF pair at the end of
            // the line.
            QString shown = line.endsWith(u'\r') ? line.chopped(1) : line;
            painter_.drawText(at, shown);
            at.ry() += metrics_->lineSpacing();
        }
    }

private:
    QPointF point(host::Single x, host::Single y) const { return {x * scale_, y * scale_}; }
    QColor color(host::Color c) const { return toQColor(c, *target_.palette); }

    void usePen(host::Color c, host::Integer width)
    {
        if (penColor_ && *penColor_ == c && penWidth_ == width) return;
        penColor_ = c;
        penWidth_ = width;
        // The width goes to the pen as it is, in logical pixels, unlike the coordinates, which are
        // scaled from twips.
        painter_.setPen(QPen(color(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }

    QPainter& painter_;
    const ReplayTarget& target_;
    double scale_;
    std::optional<host::Color> penColor_;
    host::Integer penWidth_ = 0;
    host::Font::Attributes fontAttributes_;
    std::optional<QFont> font_;
    std::optional<QFontMetricsF> metrics_;
};

// Visitor over a pair of operations. The template catches pairs of different kinds; for equal
// kinds the exact overloads win.
struct SameOp {
    bool operator()(const display::Clear& a, const display::Clear& b) const
    {
        return a.backColor == b.backColor && a.picture == b.picture;
    }
    bool operator()(const display::Segment& a, const display::Segment& b) const
    {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
               a.width == b.width && a.color == b.color;
    }
    bool operator()(const display::Circle& a, const display::Circle& b) const
    {
        return a.x == b.x && a.y == b.y && a.r == b.r && a.width == b.width &&
               a.color == b.color && a.fill == b.fill;
    }
    bool operator()(const display::Text& a, const display::Text& b) const
    {
        return a.x == b.x && a.y == b.y && a.color == b.color && a.text == b.text &&
               a.font == b.font;
    }
    template <typename A, typename B>
    bool operator()(const A&, const B&) const
    {
        return false;
    }
};

// How many operations at the end of a and b are the same.
std::size_t commonSuffix(std::span<const display::Op> a, std::span<const display::Op> b)
{
    // Counts backwards from both ends and stops at the first difference: A B C against X B C gives
    // 2.
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && sameOp(a[a.size() - 1 - n], b[b.size() - 1 - n])) ++n;
    return n;
}

}  // namespace

void paintOps(QPainter& painter, std::span<const display::Op> ops, const ReplayTarget& target)
{
    OpPainter paint(painter, target);
    // The same painter object visits every operation, so its pen and font carry over from one to
    // the next.
    for (const display::Op& op : ops) std::visit(paint, op);
}

bool sameOp(const display::Op& a, const display::Op& b) { return std::visit(SameOp{}, a, b); }

void LayeredReplay::invalidate()
{
    // With previous_ gone too, the next frame finds nothing in common and is painted directly; the
    // frame after it can build a layer again.
    layerOps_.clear();
    previous_.clear();
    layer_ = QPixmap();
}

bool LayeredReplay::layerFits(std::span<const display::Op> body, const ReplayTarget& target) const
{
    // An empty layer must be refused here, since its common run of 0 would equal its size of 0
    // below.
    if (layerOps_.empty() || layerOps_.size() > body.size()) return false;
    if (layerSize_ != target.size || layerRatio_ != target.devicePixelRatio ||
        layerTwipsPerPixel_ != target.twipsPerPixel || layerPalette_ != target.palette->cacheKey())
        return false;
    // The whole layer must match the end of the list; a partial match would show outdated
    // operations.
    return commonSuffix(body, layerOps_) == layerOps_.size();
}

void LayeredReplay::buildLayer(std::span<const display::Op> suffix, const ReplayTarget& target)
{
    layer_ = QPixmap(target.size * target.devicePixelRatio);
    layer_.setDevicePixelRatio(target.devicePixelRatio);
    // Transparent ground lets the operations painted earlier show through the layer.
    layer_.fill(Qt::transparent);
    QPainter painter(&layer_);
    paintOps(painter, suffix, target);
    painter.end();
    layerOps_.assign(suffix.begin(), suffix.end());
    layerSize_ = target.size;
    layerRatio_ = target.devicePixelRatio;
    layerTwipsPerPixel_ = target.twipsPerPixel;
    layerPalette_ = target.palette->cacheKey();
}

void LayeredReplay::paint(QPainter& painter, const display::DisplayList& ops,
                          const display::Clear& background, const ReplayTarget& target)
{
    std::span<const display::Op> all(ops);
    // Only a Clear in first place counts as background; a later one stays in the body like any
    // other operation.
    bool cleared = !all.empty() && std::holds_alternative<display::Clear>(all.front());
    paintOps(painter, cleared ? all.first(1) : std::span<const display::Op>(), target);
    if (!cleared) {
        display::Op initial = background;
        paintOps(painter, std::span<const display::Op>(&initial, 1), target);
    }
    std::span<const display::Op> body = cleared ? all.subspan(1) : all;

    if (!layerFits(body, target)) {
        std::size_t same = commonSuffix(body, previous_);
        // If 57 of 60 operations match the end of the earlier frame, those 57 go into the layer,
        // and following frames that still end with them paint only what comes before. With fewer
        // than kMinLayerOps in common, or an empty size, the layer is dropped.
        if (same >= kMinLayerOps && !target.size.isEmpty()) {
            buildLayer(body.last(same), target);
        } else {
            layerOps_.clear();
            layer_ = QPixmap();
        }
        // Set only when the layer did not fit, so while one is in use this stays the frame that
        // built it.
        previous_.assign(body.begin(), body.end());
    }
    if (layerOps_.empty()) {
        paintOps(painter, body, target);
        return;
    }
    // The subtraction cannot wrap: the layer either passed layerFits() or was just built from the
    // end of this body.
    paintOps(painter, body.first(body.size() - layerOps_.size()), target);
    painter.drawPixmap(QPointF(0, 0), layer_);
}

}  // namespace qthost
