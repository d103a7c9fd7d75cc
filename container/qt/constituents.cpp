/*
 * Holds the state of the labels and lines that belong to a Qt control widget and paints them with
 * a QPainter. A constituent enters itself in its owner's list when built and leaves it when
 * destroyed. The setters check the value, store it through assign and ask the owner to repaint;
 * paint then reads the stored state. Positions and sizes are kept in twips and divided by
 * twipsPerPixel only while painting.
 */
#include "container/qt/constituents.h"

#include <QFontMetricsF>

#include "container/qt/control_widget.h"

#include "container/qt/font_map.h"
#include "container/qt/system_colors.h"

namespace qthost {

using host::Status;

namespace {

// Assigns and repaints when the value is new.
template <typename T>
Status assign(T& field, T value, const std::function<void()>& changed)
{
    // Writing the value already held succeeds without a repaint, so a control may set the same
    // caption at every tick at no cost.
    if (field == value) return Status::Ok;
    field = std::move(value);
    changed();
    return Status::Ok;
}

}  // namespace

Constituent::Constituent(std::string name, ControlWidget* owner)
    : name_(std::move(name)), owner_(owner)
{
    // The owner's list holds plain pointers, so the destructor has to take this one out again. A
    // null owner is allowed: the constituent then works without repaints.
    if (owner_) owner_->constituents_.push_back(this);
}

Constituent::~Constituent()
{
    if (owner_) owner_->removeConstituent(this);
}

void Constituent::changed() const
{
    if (owner_) owner_->update();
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
    // The listener captures this, and the font may live on in other hands, so it must be gone
    // before the label is.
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
    // Checked before assign, so a refused colour leaves the label as it was.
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
    // fontListener_ belongs to the old font object, so it is removed there before font_ is
    // replaced; listen then registers with the new one. A null font was refused above, which keeps
    // font_ usable for listen and paint.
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
    // Zero is a valid size, a negative one is not. setLeft and setTop have no such check, since a
    // label may start outside its owner.
    if (twips < 0) return Status::InvalidPropertyValue;
    return assign(width_, twips, [this] { changed(); });
}

Status QtLabel::setHeight(host::Single twips)
{
    if (twips < 0) return Status::InvalidPropertyValue;
    return assign(height_, twips, [this] { changed(); });
}

void QtLabel::paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const
{
    if (!visible_) return;
    const host::Font::Attributes& font = font_->attributes();
    qreal dpi = painter.device()->logicalDpiY();
    // The laid-out text is kept between paints and rebuilt only when caption, font attributes or
    // device resolution differ. Colours, position and box size are not part of the comparison
    // because they are applied afresh below.
    if (!shown_ || shown_->caption != caption_ || !(shown_->font == font) || shown_->dpi != dpi) {
        Shown shown{caption_, font, dpi, toQFont(font), {}, {}};
        QString text = QString::fromStdU16String(caption_);
        // Text layout breaks lines at the Unicode line separator. The pair CR LF is folded first,
        // so that "a\r\nb" gives one separator and two lines.
        text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\n', QChar::LineSeparator);
        shown.text.setText(text);
        shown.text.setTextFormat(Qt::PlainText);
        shown.text.setTextOption(QTextOption(Qt::AlignHCenter));
        // Prepared with the font bound to the painter's device, so that the size read next is in
        // that device's pixels.
        shown.text.prepare(QTransform(), QFont(shown.qfont, painter.device()));
        shown.size = shown.text.size();
        shown_ = std::move(shown);
    }
    QRectF box(left_ / twipsPerPixel, top_ / twipsPerPixel, width_ / twipsPerPixel,
               height_ / twipsPerPixel);
    if (shown_->size.width() > box.width()) {
        // A text wider than the box widens it equally on both sides and so stays centred. With the
        // box at 10, 60 wide, and a text of 100, grow is 20 and the box runs from -10 to 90. Extra
        // height goes downwards only. The opaque background below is filled after this, so it
        // covers the whole text.
        double grow = (shown_->size.width() - box.width()) / 2;
        box.adjust(-grow, 0, grow, 0);
    }
    if (shown_->size.height() > box.height()) box.setHeight(shown_->size.height());
    if (backStyle_ == static_cast<host::Integer>(host::BackStyle::Opaque))
        painter.fillRect(box, toQColor(backColor_, palette));
    painter.setFont(shown_->qfont);
    painter.setPen(toQColor(foreColor_, palette));
    painter.drawStaticText(QPointF(box.left() + (box.width() - shown_->size.width()) / 2, box.top()),
                           shown_->text);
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
    // field is one of the line's own coordinates, passed by reference so that one function serves
    // them all. Negative values are accepted.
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

void QtLine::paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const
{
    if (!visible_) return;
    // The pen width is in painter units, not twips, so twipsPerPixel scales the end points but not
    // the thickness.
    painter.setPen(QPen(toQColor(color_, palette), 1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x1_ / twipsPerPixel, y1_ / twipsPerPixel),
                     QPointF(x2_ / twipsPerPixel, y2_ / twipsPerPixel));
}

}  // namespace qthost
