#include "container/qt/services/replay.h"

#include <QFontMetricsF>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "container/qt/services/font_map.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/segment_painter.h"
#include "container/qt/services/system_colors.h"

namespace qthost {
namespace {

// The hints every operation is painted with. Qt works its state out again at every
// setRenderHint, even one already set.
void useRenderHints(QPainter& painter)
{
    const QPainter::RenderHints hints = QPainter::Antialiasing | QPainter::TextAntialiasing;
    if ((painter.renderHints() & hints) != hints) painter.setRenderHints(hints);
}

// Paints one operation after another with the pens and fonts they need, making each only
// when it differs from the one before.
class OpPainter {
public:
    // clip: the rectangle the painter is clipped to by setClipRect, when it is.
    OpPainter(QPainter& painter, const ReplayTarget& target, const QRect* clip = nullptr)
        : painter_(painter), target_(target), scale_(1.0 / target.twipsPerPixel), clip_(clip)
    {
        useRenderHints(painter_);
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
        // Square caps reach as far as round ones and cost less to cover.
        if (!segments_) segments_.emplace(painter_, clip_);
        segments_->draw(point(segment.x1, segment.y1), point(segment.x2, segment.y2), segment.width,
                        color(segment.color), SegmentCap::Square);
        penColor_.reset();  // the fallback sets pens of its own
    }

    void operator()(const display::Circle& circle)
    {
        usePen(circle.color, circle.width);
        painter_.setBrush(circle.fill ? QBrush(color(*circle.fill)) : QBrush(Qt::NoBrush));
        double r = circle.r * scale_;
        painter_.drawEllipse(point(circle.x, circle.y), r, r);
    }

    void operator()(const display::Text& text)
    {
        if (!font_ || !(fontAttributes_ == text.font)) {
            fontAttributes_ = text.font;
            font_ = toQFont(text.font);
            painter_.setFont(*font_);
            metrics_.emplace(*font_, painter_.device());
        }
        painter_.setPen(color(text.color));
        penColor_.reset();
        QString all = QString::fromStdU16String(text.text);
        QPointF at = point(text.x, text.y);
        at.ry() += metrics_->ascent();
        for (const QString& line : all.split(u'\n')) {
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
        painter_.setPen(QPen(color(c), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }

    QPainter& painter_;
    const ReplayTarget& target_;
    double scale_;
    const QRect* clip_;
    std::optional<host::Color> penColor_;
    host::Integer penWidth_ = 0;
    host::Font::Attributes fontAttributes_;
    std::optional<QFont> font_;
    std::optional<QFontMetricsF> metrics_;
    std::optional<SegmentPainter> segments_;
};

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
        return a.x == b.x && a.y == b.y && a.color == b.color && sameText(a.text, b.text) &&
               sameText(a.font.name, b.font.name) && a.font.size == b.font.size && a.font.bold == b.font.bold &&
               a.font.italic == b.font.italic && a.font.underline == b.font.underline &&
               a.font.strikethrough == b.font.strikethrough;
    }
    // The font's fields one by one above: a field added to it must be added there too.
    static_assert(sizeof(host::Font::Attributes) == sizeof(host::String) + sizeof(host::Single) + 4 * sizeof(bool));
    // Equal texts, compared as bytes (char_traits<char16_t> compares a character at a time).
    static bool sameText(const host::String& a, const host::String& b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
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
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && sameOp(a[a.size() - 1 - n], b[b.size() - 1 - n])) ++n;
    return n;
}

}  // namespace

void paintOps(QPainter& painter, std::span<const display::Op> ops, const ReplayTarget& target)
{
    OpPainter paint(painter, target);
    for (const display::Op& op : ops) std::visit(paint, op);
}

bool sameOp(const display::Op& a, const display::Op& b)
{
    // Checked by kind first: most pairs compared are two segments.
    if (a.index() != b.index()) return false;
    if (auto s = std::get_if<display::Segment>(&a)) return SameOp{}(*s, *std::get_if<display::Segment>(&b));
    if (auto t = std::get_if<display::Text>(&a)) return SameOp{}(*t, *std::get_if<display::Text>(&b));
    if (auto c = std::get_if<display::Circle>(&a)) return SameOp{}(*c, *std::get_if<display::Circle>(&b));
    return SameOp{}(std::get<display::Clear>(a), std::get<display::Clear>(b));
}

// Margin for antialiasing around what an operation covers, in pixels.
constexpr double kBleed = 1.5;

namespace {

LayeredReplay::Box segmentBox(const display::Segment& segment, double scale)
{
    double grow = segment.width / 2.0 + kBleed;
    double x1 = segment.x1 * scale, y1 = segment.y1 * scale, x2 = segment.x2 * scale, y2 = segment.y2 * scale;
    return {std::min(x1, x2) - grow, std::min(y1, y2) - grow, std::max(x1, x2) + grow, std::max(y1, y2) + grow};
}

LayeredReplay::Box boxOf(const QRectF& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }

// Where each operation of ops may paint, measured as OpPainter paints them.
std::vector<LayeredReplay::Footprint> footprintsOf(std::span<const display::Op> ops,
                                                   const ReplayTarget& target, QPaintDevice* device)
{
    using Footprint = LayeredReplay::Footprint;
    const double scale = 1.0 / target.twipsPerPixel;
    std::vector<Footprint> out;
    out.reserve(ops.size());
    for (const display::Op& op : ops) {
        Footprint f;
        if (auto segment = std::get_if<display::Segment>(&op)) {
            f.box = segmentBox(*segment, scale);
        } else if (auto circle = std::get_if<display::Circle>(&op)) {
            double r = circle->r * scale, half = circle->width / 2.0 + kBleed;
            f.centre = QPointF(circle->x * scale, circle->y * scale);
            f.box = boxOf(QRectF(f.centre - QPointF(r + half, r + half), QSizeF(2 * (r + half), 2 * (r + half))));
            f.shape = circle->fill ? Footprint::Shape::Disc : Footprint::Shape::Ring;
            f.inner = r - half;
        } else if (auto text = std::get_if<display::Text>(&op)) {
            QFontMetricsF metrics(toQFont(text->font), device);
            QString all = QString::fromStdU16String(text->text);
            double width = 0;
            const QStringList lines = all.split(u'\n');
            for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
            QRectF box(text->x * scale, text->y * scale, width,
                       metrics.height() + (lines.size() - 1) * metrics.lineSpacing());
            f.box = boxOf(box.adjusted(-kBleed - 2, -kBleed - 2, kBleed + 2, kBleed + 2));  // overhanging glyphs
        } else {
            f.box = boxOf(QRectF(QPointF(0, 0), QSizeF(target.size)));  // a Clear covers everything
        }
        out.push_back(f);
    }
    return out;
}

// Whether a segment, whose box is box, certainly leaves no paint where footprint may have some.
bool apart(const display::Segment& segment, const LayeredReplay::Box& box, const LayeredReplay::Footprint& footprint,
           double scale)
{
    if (!box.intersects(footprint.box)) return true;
    if (footprint.shape != LayeredReplay::Footprint::Shape::Ring) return false;
    // A segment whose ends are inside a disc stays inside it: here the ring's empty middle.
    double reach = footprint.inner - segment.width / 2.0 - kBleed;
    auto inside = [&](host::Single x, host::Single y) {
        QPointF d = QPointF(x * scale, y * scale) - footprint.centre;
        return d.x() * d.x() + d.y() * d.y() < reach * reach;
    };
    return reach > 0 && inside(segment.x1, segment.y1) && inside(segment.x2, segment.y2);
}

}  // namespace

// --- layers, shared ---------------------------------------------------------------------

struct LayeredReplay::Layer {
    enum class Kind { Transparent, Opaque };

    display::DisplayList ops;  // what it shows
    QSize size;                // the target it was made for
    qreal ratio = 0;
    double twipsPerPixel = 0;
    qint64 palette = 0;
    std::vector<Footprint> footprints;
    Kind kind = Kind::Transparent;
    display::Clear clear;  // the background an opaque layer holds
    QImage image;
    std::uint64_t hash = 0;  // of ops and the target

    bool fits(const ReplayTarget& target) const
    {
        return size == target.size && ratio == target.devicePixelRatio && twipsPerPixel == target.twipsPerPixel &&
               palette == target.palette->cacheKey();
    }
};

namespace {

using Layer = LayeredReplay::Layer;

void mix(std::uint64_t& hash, std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; }
void mix(std::uint64_t& hash, float value) { mix(hash, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
void mix(std::uint64_t& hash, host::StringView text)
{
    for (char16_t unit : text) mix(hash, static_cast<std::uint64_t>(unit));
}

// Of everything an operation draws.
void mix(std::uint64_t& hash, const display::Op& op)
{
    mix(hash, static_cast<std::uint64_t>(op.index()));
    if (auto s = std::get_if<display::Segment>(&op)) {
        for (float v : {s->x1, s->y1, s->x2, s->y2}) mix(hash, v);
        mix(hash, static_cast<std::uint64_t>(s->color.value) << 16 | static_cast<std::uint16_t>(s->width));
    } else if (auto t = std::get_if<display::Text>(&op)) {
        mix(hash, t->x);
        mix(hash, t->y);
        mix(hash, host::StringView(t->text));
        mix(hash, static_cast<std::uint64_t>(t->color.value));
        mix(hash, host::StringView(t->font.name));
        mix(hash, t->font.size);
        mix(hash, static_cast<std::uint64_t>(t->font.bold) | static_cast<std::uint64_t>(t->font.italic) << 1 |
                      static_cast<std::uint64_t>(t->font.underline) << 2 |
                      static_cast<std::uint64_t>(t->font.strikethrough) << 3);
    } else if (auto c = std::get_if<display::Circle>(&op)) {
        for (float v : {c->x, c->y, c->r}) mix(hash, v);
        mix(hash, static_cast<std::uint64_t>(c->color.value) << 16 | static_cast<std::uint16_t>(c->width));
        mix(hash, c->fill ? static_cast<std::uint64_t>(c->fill->value) << 1 | 1 : 0);
    } else if (auto clear = std::get_if<display::Clear>(&op)) {
        mix(hash, static_cast<std::uint64_t>(clear->backColor.value));
        mix(hash, reinterpret_cast<std::uintptr_t>(clear->picture.get()));
    }
}

constexpr std::uint64_t kHashSeed = 14695981039346656037ull;

// Of what makes a layer: its operations and the target's size, ratio and scale.
std::uint64_t hashOf(std::span<const display::Op> ops, const ReplayTarget& target)
{
    std::uint64_t hash = kHashSeed;
    mix(hash, static_cast<std::uint64_t>(target.size.width()) << 32 | static_cast<std::uint32_t>(target.size.height()));
    mix(hash, std::bit_cast<std::uint64_t>(static_cast<double>(target.devicePixelRatio)));
    mix(hash, std::bit_cast<std::uint64_t>(target.twipsPerPixel));
    for (const display::Op& op : ops) mix(hash, op);
    return hash;
}

// A hash of each of ops.
std::vector<std::uint64_t> hashesOf(std::span<const display::Op> ops)
{
    std::vector<std::uint64_t> hashes;
    hashes.reserve(ops.size());
    for (const display::Op& op : ops) {
        std::uint64_t hash = kHashSeed;
        mix(hash, op);
        hashes.push_back(hash);
    }
    return hashes;
}

// How many values at the end of a and b are the same.
std::size_t commonSuffix(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
}

bool sameOps(std::span<const display::Op> a, std::span<const display::Op> b)
{
    return a.size() == b.size() && commonSuffix(a, b) == a.size();
}

// The layers made so far, shared: those in use by a replay, and the most recently used of
// the others while their images fit LayeredReplay::kUnusedLayerBytes.
class LayerCache {
public:
    static LayerCache& instance()
    {
        static LayerCache cache;
        return cache;
    }

    // A layer of ops for target (of that kind and background when kind is given).
    std::shared_ptr<const Layer> find(std::uint64_t hash, std::span<const display::Op> ops, const ReplayTarget& target,
                                      const Layer::Kind* kind, const display::Clear* clear)
    {
        for (auto entry = layers_.end(); entry != layers_.begin();) {
            --entry;
            const Layer& layer = **entry;
            if (layer.hash != hash || !layer.fits(target) || !sameOps(layer.ops, ops)) continue;
            if (kind && (layer.kind != *kind || (*kind == Layer::Kind::Opaque && !SameOp{}(layer.clear, *clear))))
                continue;
            std::shared_ptr<const Layer> found = *entry;
            if (kind) {
                // The most recently used last.
                layers_.erase(entry);
                layers_.push_back(found);
            }
            return found;
        }
        return nullptr;
    }

    std::shared_ptr<const Layer> add(std::shared_ptr<const Layer> layer)
    {
        layers_.push_back(layer);
        // The least recently used of those no replay holds go first.
        std::size_t unused = 0;
        for (auto entry = layers_.end(); entry != layers_.begin();) {
            --entry;
            if (entry->use_count() > 1) continue;
            unused += static_cast<std::size_t>((*entry)->image.sizeInBytes());
            if (unused > LayeredReplay::kUnusedLayerBytes) entry = layers_.erase(entry);
        }
        return layer;
    }

private:
    std::vector<std::shared_ptr<const Layer>> layers_;  // the most recently used last
};

// Whether any of prefix may paint where the layer's footprints may have paint: then the
// layer goes over the prefix, transparent; otherwise it can hold the background too.
bool paintsOver(std::span<const display::Op> prefix, const std::vector<LayeredReplay::Footprint>& footprints,
                double twipsPerPixel)
{
    const double scale = 1.0 / twipsPerPixel;
    for (const display::Op& op : prefix) {
        auto segment = std::get_if<display::Segment>(&op);
        if (!segment) return true;
        LayeredReplay::Box box = segmentBox(*segment, scale);
        for (const LayeredReplay::Footprint& footprint : footprints)
            if (!apart(*segment, box, footprint, scale)) return true;
    }
    return false;
}

}  // namespace

std::size_t LayeredReplay::layerOps() const { return layer_ ? layer_->ops.size() : 0; }

bool LayeredReplay::layerIsOpaque() const { return layer_ && layer_->kind == Layer::Kind::Opaque; }

void LayeredReplay::invalidate()
{
    painted_ = false;
    layer_.reset();
    previous_.clear();
}

bool LayeredReplay::layerFits(std::span<const display::Op> body, const ReplayTarget& target) const
{
    if (!layer_ || layer_->ops.size() > body.size() || !layer_->fits(target)) return false;
    return commonSuffix(body, layer_->ops) == layer_->ops.size();
}

std::shared_ptr<const Layer> LayeredReplay::layerFor(std::span<const display::Op> ops, std::span<const display::Op> prefix,
                                                     const display::Clear& clear, const ReplayTarget& target,
                                                     QPaintDevice* device) const
{
    LayerCache& cache = LayerCache::instance();
    const std::uint64_t hash = hashOf(ops, target);
    // The footprints of a layer of these ops, of any kind, serve again.
    std::vector<Footprint> footprints;
    if (layer_ && layer_->hash == hash && layer_->fits(target) && sameOps(layer_->ops, ops)) footprints = layer_->footprints;
    else if (auto same = cache.find(hash, ops, target, nullptr, nullptr)) footprints = same->footprints;
    else footprints = footprintsOf(ops, target, device);
    const Layer::Kind kind =
        paintsOver(prefix, footprints, target.twipsPerPixel) ? Layer::Kind::Transparent : Layer::Kind::Opaque;
    if (auto found = cache.find(hash, ops, target, &kind, &clear)) return found;

    auto layer = std::make_shared<Layer>();
    layer->ops.assign(ops.begin(), ops.end());
    layer->size = target.size;
    layer->ratio = target.devicePixelRatio;
    layer->twipsPerPixel = target.twipsPerPixel;
    layer->palette = target.palette->cacheKey();
    layer->footprints = std::move(footprints);
    layer->kind = kind;
    layer->clear = clear;
    layer->hash = hash;
    // An opaque layer holds no alpha: its pixels are copied as they are onto the target.
    const bool opaque = kind == Layer::Kind::Opaque;
    layer->image = QImage(target.size * target.devicePixelRatio,
                          opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    layer->image.setDevicePixelRatio(target.devicePixelRatio);
    // Fonts in points take the target's DPI, which is not the screen's for a control shown
    // at a zoom.
    const int dotsPerMeter = qRound(1440.0 / target.twipsPerPixel / 0.0254);
    layer->image.setDotsPerMeterX(dotsPerMeter);
    layer->image.setDotsPerMeterY(dotsPerMeter);
    layer->image.fill(opaque ? toQColor(clear.backColor, *target.palette) : QColor(Qt::transparent));
    QPainter painter(&layer->image);
    if (opaque) {
        display::Op background = clear;
        paintOps(painter, std::span<const display::Op>(&background, 1), target);
    }
    paintOps(painter, layer->ops, target);
    painter.end();
    return cache.add(std::move(layer));
}

namespace {

// What an operation before the layer may change, in logical pixels, for a repaint of part
// of the target: its extent widened by its pen (a square cap's corner reaches half the
// width's diagonal beyond the end) and 2 device pixels of antialiasing.
QRectF dirtyBox(const display::Op& op, const ReplayTarget& target, QPaintDevice* device)
{
    const double scale = 1.0 / target.twipsPerPixel;
    const double margin = 2.0 / target.devicePixelRatio;
    if (auto segment = std::get_if<display::Segment>(&op)) {
        double grow = segment->width * 0.7072 + margin;
        double x1 = segment->x1 * scale, y1 = segment->y1 * scale, x2 = segment->x2 * scale, y2 = segment->y2 * scale;
        return QRectF(QPointF(std::min(x1, x2) - grow, std::min(y1, y2) - grow),
                      QPointF(std::max(x1, x2) + grow, std::max(y1, y2) + grow));
    }
    if (auto circle = std::get_if<display::Circle>(&op)) {
        double reach = circle->r * scale + circle->width / 2.0 + margin;
        QPointF centre(circle->x * scale, circle->y * scale);
        return QRectF(centre - QPointF(reach, reach), centre + QPointF(reach, reach));
    }
    const LayeredReplay::Box box = footprintsOf(std::span<const display::Op>(&op, 1), target, device).front().box;
    return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

// Paints ops, skipping the segments and circles whose boxes miss part (when given).
void paintSome(QPainter& painter, std::span<const display::Op> ops, const ReplayTarget& target, const QRect* part)
{
    if (ops.empty()) return;
    OpPainter paint(painter, target, part);
    for (const display::Op& op : ops) {
        if (part && (std::holds_alternative<display::Segment>(op) || std::holds_alternative<display::Circle>(op)) &&
            !part->intersects(dirtyBox(op, target, nullptr).toAlignedRect()))
            continue;
        std::visit(paint, op);
    }
}

}  // namespace

std::optional<QRect> LayeredReplay::changedRect(const display::DisplayList& ops, const display::Clear& background,
                                                const ReplayTarget& target, QPaintDevice* device)
{
    checked_ = false;
    std::span<const display::Op> all(ops);
    bool cleared = !all.empty() && std::holds_alternative<display::Clear>(all.front());
    const display::Clear& clear = cleared ? std::get<display::Clear>(all.front()) : background;
    std::span<const display::Op> body = cleared ? all.subspan(1) : all;
    if (!painted_ || !layer_ || !SameOp{}(paintedClear_, clear) || !layerFits(body, target)) return std::nullopt;
    std::span<const display::Op> prefix = body.first(body.size() - layer_->ops.size());
    const bool transparent = paintsOver(prefix, layer_->footprints, target.twipsPerPixel);
    if (transparent != (layer_->kind == Layer::Kind::Transparent)) return std::nullopt;
    if (!transparent && !SameOp{}(layer_->clear, clear)) return std::nullopt;

    QRectF changed;
    auto add = [&](const display::Op& op) { changed |= dirtyBox(op, target, device); };
    const std::span<const display::Op> before(paintedPrefix_);
    if (before.size() == prefix.size()) {
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (!sameOp(before[i], prefix[i])) {
                add(before[i]);
                add(prefix[i]);
            }
    } else {
        for (const display::Op& op : before) add(op);
        for (const display::Op& op : prefix) add(op);
    }
    checked_ = true;
    return changed.toAlignedRect();
}

void LayeredReplay::remember(std::span<const display::Op> prefix, const display::Clear& clear)
{
    paintedPrefix_.assign(prefix.begin(), prefix.end());
    paintedClear_ = clear;
    painted_ = true;
}

void LayeredReplay::paint(QPainter& painter, const display::DisplayList& ops,
                          const display::Clear& background, const ReplayTarget& target,
                          const std::vector<QRect>* parts, const Above& above)
{
    std::span<const display::Op> all(ops);
    bool cleared = !all.empty() && std::holds_alternative<display::Clear>(all.front());
    const display::Clear& clear = cleared ? std::get<display::Clear>(all.front()) : background;
    std::span<const display::Op> body = cleared ? all.subspan(1) : all;

    // Ops that fitted the layer at the last paint (or at changedRect()) and have not changed
    // since fit it still.
    const bool checked = checked_ && layer_ && layer_->fits(target);
    checked_ = false;
    if (!checked && !layerFits(body, target)) {
        std::vector<std::uint64_t> hashes = hashesOf(body);
        const std::size_t same = commonSuffix(hashes, previous_);
        previous_ = std::move(hashes);
        if (same < kMinLayerOps || target.size.isEmpty()) {
            layer_.reset();
            painted_ = false;
            if (parts) {
                QRegion region;
                for (const QRect& part : *parts) region += part;
                painter.setClipRegion(region);
            }
            display::Op first = clear;
            paintOps(painter, std::span<const display::Op>(&first, 1), target);
            paintOps(painter, body, target);
            if (above) above(nullptr);
            return;
        }
        layer_ = layerFor(body.last(same), body.first(body.size() - same), clear, target, painter.device());
        // The frame it compared with is not wanted while the layer fits.
        previous_.clear();
        previous_.shrink_to_fit();
    }

    std::span<const display::Op> prefix = body.first(body.size() - layer_->ops.size());
    if (!checked) {
        // The prefix may now paint over the layer (or no longer), or the background changed.
        const bool transparent = paintsOver(prefix, layer_->footprints, target.twipsPerPixel);
        if (transparent != (layer_->kind == Layer::Kind::Transparent) || (!transparent && !SameOp{}(layer_->clear, clear)))
            layer_ = layerFor(layer_->ops, prefix, clear, target, painter.device());
    }

    remember(prefix, clear);
    checked_ = true;
    const QImage& image = layer_->image;
    auto draw = [&](const QRect* part) {
        if (layer_->kind == Layer::Kind::Opaque) {
            painter.drawImage(QPointF(0, 0), image);
            paintSome(painter, prefix, target, part);
        } else {
            display::Op first = clear;
            paintOps(painter, std::span<const display::Op>(&first, 1), target);
            paintSome(painter, prefix, target, part);
            painter.drawImage(QPointF(0, 0), image);
        }
        if (above) above(part);
    };
    if (!parts) return draw(nullptr);
    // Hints changed under a clip make Qt replay the clip. The first rectangle sets them before
    // it draws anything (a transparent layer's background), or right after copying the opaque
    // layer, which no hint changes when it is not transformed: they are set before its clip.
    const bool opaque = layer_->kind == Layer::Kind::Opaque;
    if (!opaque || (!prefix.empty() && painter.deviceTransform().type() <= QTransform::TxTranslate))
        useRenderHints(painter);
    // One rectangle at a time: Qt paints through a clip rectangle many times faster than
    // through a region, and what is painted here gives a pixel the same value through any
    // clip.
    for (const QRect& part : *parts) {
        painter.setClipRect(part);
        draw(&part);
    }
}


}  // namespace qthost
