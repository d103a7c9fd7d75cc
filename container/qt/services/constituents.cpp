#include "container/qt/services/constituents.h"

#include <QFontMetricsF>
#include <algorithm>

#include "container/qt/widgets/control_widget.h"

#include "container/qt/services/font_map.h"
#include "container/qt/services/segment_painter.h"
#include "container/qt/services/system_colors.h"

namespace qthost {

using host::Status;

namespace {

// Assigns and repaints when the value is new.
template <typename T>
Status assign(T& field, T value, const std::function<void()>& changed)
{
    if (field == value) return Status::Ok;
    field = std::move(value);
    changed();
    return Status::Ok;
}

}  // namespace

Constituent::Constituent(std::string name, ControlWidget* owner)
    : name_(std::move(name)), owner_(owner)
{
    if (!owner_) return;
    owner_->constituents_.push_back(this);
    owner_->constituentChanged(this);  // painted from the next repaint on, wherever it is
}

Constituent::~Constituent()
{
    if (owner_) owner_->removeConstituent(this);
}

void Constituent::changed() const
{
    if (changeReported_ || !owner_) return;
    changeReported_ = true;
    owner_->constituentChanged(this);
}

Constituent::Changes Constituent::takeChanges(double twipsPerPixel, const QPaintDevice* device) const
{
    changesTaken();
    const QRectF before = shownBounds_;
    shownBounds_ = bounds(twipsPerPixel, device);
    return {before | shownBounds_};
}

// --- QtLabel ----------------------------------------------------------------------------

QtLabel::QtLabel(const host::LabelDesign& design, host::FontRef font, ControlWidget* owner)
    : Constituent(std::string(design.name), owner),
      caption_(design.caption),
      visible_(design.visible),
      backColor_(design.backColor),
      foreColor_(design.foreColor),
      backStyle_(design.backStyle),
      font_(std::move(font)),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height)
{
    listen();
}

QtLabel::~QtLabel()
{
    if (font_) font_->removeListener(fontListener_);
}

void QtLabel::listen()
{
    // Someone else holding the same font object may change it; the label shows that.
    fontListener_ = font_->addListener([this] { changed(); });
}

Status QtLabel::setCaption(host::String caption)
{
    return assign(caption_, std::move(caption), [this] { changed(); });
}

Status QtLabel::setVisible(bool visible)
{
    return assign(visible_, visible, [this] { changed(); });
}

Status QtLabel::setBackColor(host::Color color)
{
    if (!host::isValidColor(color)) return Status::InvalidPropertyValue;
    return assign(backColor_, color, [this] { changed(); });
}

Status QtLabel::setForeColor(host::Color color)
{
    if (!host::isValidColor(color)) return Status::InvalidPropertyValue;
    return assign(foreColor_, color, [this] { changed(); });
}

Status QtLabel::setBackStyle(host::Integer style)
{
    if (style != static_cast<host::Integer>(host::BackStyle::Transparent) &&
        style != static_cast<host::Integer>(host::BackStyle::Opaque))
        return Status::InvalidPropertyValue;
    return assign(backStyle_, style, [this] { changed(); });
}

Status QtLabel::setFont(host::FontRef font)
{
    if (!font) return Status::Pointer;
    if (font == font_) return Status::Ok;
    font_->removeListener(fontListener_);
    font_ = std::move(font);
    listen();
    changed();
    return Status::Ok;
}

Status QtLabel::setLeft(host::Single twips) { return assign(left_, twips, [this] { changed(); }); }
Status QtLabel::setTop(host::Single twips) { return assign(top_, twips, [this] { changed(); }); }

Status QtLabel::setWidth(host::Single twips)
{
    if (twips < 0) return Status::InvalidPropertyValue;
    return assign(width_, twips, [this] { changed(); });
}

Status QtLabel::setHeight(host::Single twips)
{
    if (twips < 0) return Status::InvalidPropertyValue;
    return assign(height_, twips, [this] { changed(); });
}

const QtLabel::Face& QtLabel::faceFor(const QPaintDevice* device) const
{
    const host::Font::Attributes& font = font_->attributes();
    qreal dpi = device->logicalDpiY();
    if (face_ && face_->font == font && face_->dpi == dpi) return *face_;
    Face face{font, dpi, QFont(toQFont(font), device), {}, 0, 0};
    face.raw = QRawFont::fromFont(face.qfont);
    QFontMetricsF metrics(face.qfont);
    face.ascent = metrics.ascent();
    face.height = metrics.height();
    face_ = std::move(face);
    shown_.reset();
    return *face_;
}

void QtLabel::prepare(const Face& face) const
{
    // In place: a caption of glyphs allocates nothing (a QStaticText allocates even empty).
    if (!shown_) shown_.emplace();
    Shown& shown = *shown_;
    shown.caption = caption_;
    if (face.raw.isValid() && CaptionLine::fits(caption_) && line_.layout(face.raw, face.ascent, caption_)) {
        if (!shown.glyphs && !shown.text.text().isEmpty()) shown.text = QStaticText();
        shown.glyphs = true;
        shown.size = QSizeF(line_.width(), face.height);
    } else {
        shown.glyphs = false;
        QString text = QString::fromStdU16String(caption_);
        text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\n', QChar::LineSeparator);
        shown.text.setText(text);
        shown.text.setTextFormat(Qt::PlainText);
        shown.text.setTextOption(QTextOption(Qt::AlignHCenter));
        shown.text.prepare(QTransform(), face.qfont);
        shown.size = shown.text.size();
    }
}

QRectF QtLabel::boxFor(const Face& face, double twipsPerPixel) const
{
    if (!shown_ || shown_->caption != caption_) prepare(face);
    QRectF box(left_ / twipsPerPixel, top_ / twipsPerPixel, width_ / twipsPerPixel,
               height_ / twipsPerPixel);
    if (shown_->size.width() > box.width()) {
        double grow = (shown_->size.width() - box.width()) / 2;
        box.adjust(-grow, 0, grow, 0);
    }
    if (shown_->size.height() > box.height()) box.setHeight(shown_->size.height());
    return box;
}

namespace {

// How far glyphs may reach beyond their advances, with their antialiasing.
qreal overhangOf(qreal fontHeight) { return 2 + fontHeight / 4; }

// A label's box widened by what its glyphs may overhang and their antialiasing.
QRectF withOverhang(const QRectF& box, qreal fontHeight)
{
    double side = overhangOf(fontHeight);
    return box.adjusted(-side, -2, side, 2);
}

}  // namespace

QRectF QtLabel::bounds(double twipsPerPixel, const QPaintDevice* device) const
{
    if (!visible_) return {};
    const Face& face = faceFor(device);
    return withOverhang(boxFor(face, twipsPerPixel), face.height);
}

CaptionLine::Cells QtLabel::cellsFor(const Face& face, const QRectF& box) const
{
    return {QPointF(box.left() + (box.width() - shown_->size.width()) / 2, box.top()), overhangOf(face.height),
            withOverhang(box, face.height)};
}

Constituent::Changes QtLabel::takeChanges(double twipsPerPixel, const QPaintDevice* device) const
{
    changesTaken();
    const QRectF before = shownBounds();
    setShownBounds(bounds(twipsPerPixel, device));
    if (!visible_ || !shown_->glyphs) {
        taken_.reset();
        return {before | shownBounds()};
    }
    const Face& face = *face_;
    const QRectF box = boxFor(face, twipsPerPixel);
    const Look look{box, foreColor_, backColor_, backStyle_, face.font, face.dpi};
    const bool glyphsAlone = taken_ && *taken_ == look;
    taken_ = look;
    const QRectF cells = line_.takeChanges(cellsFor(face, box));
    if (glyphsAlone) return {cells, true};
    return {before | shownBounds()};
}

void QtLabel::paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const
{
    if (!visible_) {
        setShownBounds({});
        return;
    }
    const Face& face = faceFor(painter.device());
    QRectF box = boxFor(face, twipsPerPixel);
    setShownBounds(withOverhang(box, face.height));
    // The box through the segment painter: its edges get the same pixels through any clip.
    if (backStyle_ == static_cast<host::Integer>(host::BackStyle::Opaque))
        SegmentPainter(painter).fill(box, toQColor(backColor_, palette));
    if (shown_->glyphs) {
        line_.paint(painter, cellsFor(face, box), toQColor(foreColor_, palette));
        return;
    }
    QPointF at(box.left() + (box.width() - shown_->size.width()) / 2, box.top());
    painter.setPen(toQColor(foreColor_, palette));
    painter.setFont(face.qfont);
    painter.drawStaticText(at, shown_->text);
}

// --- QtLine -----------------------------------------------------------------------------

QtLine::QtLine(const host::LineDesign& design, ControlWidget* owner)
    : Constituent(std::string(design.name), owner),
      x1_(design.x1),
      y1_(design.y1),
      x2_(design.x2),
      y2_(design.y2),
      visible_(design.visible),
      color_(design.color)
{
}

Status QtLine::set(host::Single& field, host::Single value)
{
    return assign(field, value, [this] { changed(); });
}

Status QtLine::setVisible(bool visible)
{
    return assign(visible_, visible, [this] { changed(); });
}

Status QtLine::setColor(host::Color color)
{
    if (!host::isValidColor(color)) return Status::InvalidPropertyValue;
    return assign(color_, color, [this] { changed(); });
}

QRectF QtLine::bounds(double twipsPerPixel, const QPaintDevice*) const
{
    if (!visible_) return {};
    // One pixel with round caps, and antialiasing around it.
    QRectF box(QPointF(std::min(x1_, x2_) / twipsPerPixel, std::min(y1_, y2_) / twipsPerPixel),
               QPointF(std::max(x1_, x2_) / twipsPerPixel, std::max(y1_, y2_) / twipsPerPixel));
    return box.adjusted(-3, -3, 3, 3);
}

void QtLine::paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const
{
    setShownBounds(bounds(twipsPerPixel, painter.device()));
    if (!visible_) return;
    SegmentPainter(painter).draw(QPointF(x1_ / twipsPerPixel, y1_ / twipsPerPixel),
                                 QPointF(x2_ / twipsPerPixel, y2_ / twipsPerPixel), 1, toQColor(color_, palette),
                                 SegmentCap::Round);
}

}  // namespace qthost
