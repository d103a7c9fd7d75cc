/*
 * Carries changes of labels and lines to whoever shows them, and paints them. A setter of the
 * model runs the change listener, which calls Constituent::changed(); the layer passes that on
 * once, and takeChanges() then gives the area to repaint and arms the next report. Both
 * takeChanges() and paint() record the bounds shown, so that the next change also covers the old
 * place. Timers stand apart: each change of their model starts their count again.
 */
#include "container/qt/services/constituents.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <algorithm>
#include <cstring>

#include "container/qt/services/font_map.h"
#include "container/qt/services/segment_painter.h"
#include "container/qt/services/system_colors.h"
#include "container/qt/services/timer_hub.h"

namespace qthost {

using host::Status;

// --- Constituent and its layer ----------------------------------------------------------

Constituent::Constituent(ConstituentLayer* layer) : layer_(layer)
{
    // The derived object is not built yet at this point, so a listener may note the constituent
    // but must not call its virtual methods, such as bounds() or paint(), from the notification.
    if (layer_) layer_->join(*this);
}

Constituent::~Constituent()
{
    if (layer_) layer_->leave(*this);
}

void Constituent::changed() const
{
    // Ten setters in a row give one notification. Only changesTaken() clears the flag; painting
    // does not.
    if (changeReported_ || !layer_) return;
    changeReported_ = true;
    layer_->changed(*this);
}

ConstituentLayer::~ConstituentLayer()
{
    // The constituents may live on; with a null layer their later changes and their destructors no
    // longer reach this object.
    for (const Constituent* constituent : items_) constituent->layer_ = nullptr;
}

void ConstituentLayer::join(const Constituent& constituent)
{
    items_.push_back(&constituent);
    // Goes straight to the listener and leaves changeReported_ unset, so the first change after
    // joining is reported as well.
    changed(constituent);  // painted from the next repaint on, wherever it is
}

void ConstituentLayer::leave(const Constituent& constituent)
{
    // Called from the base destructor, when the derived part is gone: the listener can still read
    // shownBounds() but not call the virtual methods.
    if (listener_) listener_->constituentGone(constituent);
    std::erase(items_, &constituent);
}

void ConstituentLayer::changed(const Constituent& constituent) const
{
    if (listener_) listener_->constituentChanged(constituent);
}

Constituent::Changes Constituent::takeChanges(double twipsPerPixel, const QPaintDevice* device) const
{
    // For a constituent just hidden the new bounds are empty, and the union is the place it has to
    // be erased from.
    changesTaken();
    const QRectF before = shownBounds_;
    shownBounds_ = bounds(twipsPerPixel, device);
    return {before | shownBounds_};
}

// --- QtLabel ----------------------------------------------------------------------------

QtLabel::QtLabel(const host::LabelDesign& design, host::FontRef font, ConstituentLayer* layer)
    : display::LabelModel(design, std::move(font)), Constituent(layer)
{
    setChangeListener([this] { changed(); });
}

// The reference points into face_ and holds until the font or the device's dpi differs at a later
// call. The device must not be null.
const QtLabel::Face& QtLabel::faceFor(const QPaintDevice* device) const
{
    const host::Font::Attributes& attributes = font()->attributes();
    qreal dpi = device->logicalDpiY();
    if (face_ && face_->font == attributes && face_->dpi == dpi) return *face_;
    Face face{attributes, dpi, QFont(toQFont(attributes), device), {}, 0, 0};
    face.raw = QRawFont::fromFont(face.qfont);
    QFontMetricsF metrics(face.qfont);
    face.ascent = metrics.ascent();
    face.height = metrics.height();
    face_ = std::move(face);
    // The caption was measured in the old face; without this boxFor() would see the same text and
    // keep the old size.
    shown_.reset();
    return *face_;
}

void QtLabel::prepare(const Face& face) const
{
    // In place: a caption of glyphs allocates nothing (a QStaticText allocates even empty).
    if (!shown_) shown_.emplace();
    Shown& shown = *shown_;
    // Recorded for both ways of showing the caption, because boxFor() compares it to tell whether
    // this has to run again.
    shown.caption = caption();
    // layout() may still refuse a caption that fits() accepts, when the face lacks a glyph; it
    // then goes through the static text.
    if (face.raw.isValid() && CaptionLine::fits(caption()) && line_.layout(face.raw, face.ascent, caption())) {
        if (!shown.glyphs && !shown.text.text().isEmpty()) shown.text = QStaticText();
        shown.glyphs = true;
        shown.size = QSizeF(line_.width(), face.height);
    } else {
        shown.glyphs = false;
        QString text = QString::fromStdU16String(caption());
        // CR LF is folded first, so that it becomes a single separator with no carriage return
        // left over.
        text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\n', QChar::LineSeparator);
        shown.text.setText(text);
        shown.text.setTextFormat(Qt::PlainText);
        shown.text.setTextOption(QTextOption(Qt::AlignHCenter));
        // Has to come before size() is read, so that the text is measured in this font.
        shown.text.prepare(QTransform(), face.qfont);
        shown.size = shown.text.size();
    }
}

namespace {

// Equal texts, compared as bytes (char_traits<char16_t> compares a character at a time): a
// label's box is worked out several times a repaint, each time against its caption.
bool sameText(const host::String& a, const host::String& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

}  // namespace

// A label 600 twips wide at 15 twips to the pixel is 40 pixels wide; a caption of 50 pixels moves
// each side out by 5. Too tall a caption grows the box downwards only, its top staying put.
QRectF QtLabel::boxFor(const Face& face, double twipsPerPixel) const
{
    if (!shown_ || !sameText(shown_->caption, caption())) prepare(face);
    QRectF box(left() / twipsPerPixel, top() / twipsPerPixel, width() / twipsPerPixel,
               height() / twipsPerPixel);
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
    // A font height of 16 gives 6 pixels on each side.
    double side = overhangOf(fontHeight);
    return box.adjusted(-side, -2, side, 2);
}

}  // namespace

QRectF QtLabel::bounds(double twipsPerPixel, const QPaintDevice* device) const
{
    if (!visible()) return {};
    const Face& face = faceFor(device);
    return withOverhang(boxFor(face, twipsPerPixel), face.height);
}

// Needs shown_ prepared, so boxFor() has to run first. The cells' area is the rectangle bounds()
// gives, so a glyph's cell is as high as the label's whole painted area.
CaptionLine::Cells QtLabel::cellsFor(const Face& face, const QRectF& box) const
{
    return {QPointF(box.left() + (box.width() - shown_->size.width()) / 2, box.top()), overhangOf(face.height),
            withOverhang(box, face.height)};
}

Constituent::Changes QtLabel::takeChanges(double twipsPerPixel, const QPaintDevice* device) const
{
    changesTaken();
    const QRectF before = shownBounds();
    // For a visible label bounds() also brings face_ and shown_ up to date, and the code below
    // dereferences both. A hidden label may have neither, which is why visible() is tested first.
    setShownBounds(bounds(twipsPerPixel, device));
    if (!visible() || !shown_->glyphs) {
        // With no earlier look to compare, the next caption shown in glyphs is repainted whole.
        taken_.reset();
        return {before | shownBounds()};
    }
    const Face& face = *face_;
    const QRectF box = boxFor(face, twipsPerPixel);
    const Look look{box, foreColor(), backColor(), backStyle(), face.font, face.dpi};
    // The box is part of the look: a caption that outgrows its label, or changes width while wider
    // than it, changes the box and is repainted whole.
    const bool glyphsAlone = taken_ && *taken_ == look;
    taken_ = look;
    // Called even when the whole bounds are returned, so that line_ remembers the present glyphs
    // for the next comparison.
    const QRectF cells = line_.takeChanges(cellsFor(face, box));
    if (glyphsAlone) return {cells, true};
    return {before | shownBounds()};
}

void QtLabel::paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const
{
    if (!visible()) {
        setShownBounds({});
        return;
    }
    const Face& face = faceFor(painter.device());
    QRectF box = boxFor(face, twipsPerPixel);
    setShownBounds(withOverhang(box, face.height));
    // The box through the segment painter: its edges get the same pixels through any clip.
    if (backStyle() == static_cast<host::Integer>(host::BackStyle::Opaque))
        SegmentPainter(painter).fill(box, toQColor(backColor(), palette));
    if (shown_->glyphs) {
        line_.paint(painter, cellsFor(face, box), toQColor(foreColor(), palette));
        return;
    }
    // Centres the text as a whole; the lines within it are centred by its text option.
    QPointF at(box.left() + (box.width() - shown_->size.width()) / 2, box.top());
    painter.setPen(toQColor(foreColor(), palette));
    painter.setFont(face.qfont);
    painter.drawStaticText(at, shown_->text);
}

// --- QtLine -----------------------------------------------------------------------------

QtLine::QtLine(const host::LineDesign& design, ConstituentLayer* layer)
    : display::LineModel(design), Constituent(layer)
{
    setChangeListener([this] { changed(); });
}

QRectF QtLine::bounds(double twipsPerPixel, const QPaintDevice*) const
{
    if (!visible()) return {};
    // One pixel with round caps, and antialiasing around it.
    const display::LineState& s = state();
    // The ends may come in any order, and sorting them keeps the rectangle from having a negative
    // size.
    QRectF box(QPointF(std::min(s.x1, s.x2) / twipsPerPixel, std::min(s.y1, s.y2) / twipsPerPixel),
               QPointF(std::max(s.x1, s.x2) / twipsPerPixel, std::max(s.y1, s.y2) / twipsPerPixel));
    // The margin also gives a level or upright line an area: at y = 20 a level one covers 17 to 23
    // instead of having no height.
    return box.adjusted(-3, -3, 3, 3);
}

void QtLine::paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const
{
    // Comes before the visibility test, so that a hidden line records empty bounds.
    setShownBounds(bounds(twipsPerPixel, painter.device()));
    if (!visible()) return;
    const display::LineState& s = state();
    SegmentPainter(painter).draw(QPointF(s.x1 / twipsPerPixel, s.y1 / twipsPerPixel),
                                 QPointF(s.x2 / twipsPerPixel, s.y2 / twipsPerPixel), 1, toQColor(color(), palette),
                                 SegmentCap::Round);
}

// --- HubTimer ---------------------------------------------------------------------------

HubTimer::HubTimer(const host::TimerDesign& design, std::function<Status()> onTick)
    : display::TimerModel(design), onTick_(std::move(onTick))
{
    startCount();
    setChangeListener([this] { startCount(); });
}

HubTimer::~HubTimer() = default;

void HubTimer::startCount()
{
    // Dropped first, so that a timer that was disabled ends up with no subscription and one with a
    // new interval does not keep the old one.
    subscription_.reset();
    // Without an application object nothing is subscribed, and the next try comes only with the
    // next change of the model.
    if (!ticking() || !QCoreApplication::instance()) return;
    // The handler's status goes back to the host, which has nobody to tell: a failed tick
    // only ends that tick, and the next one starts afresh.
    auto onTick = onTick_;
    // The callback holds a copy of the handler and not this, so it touches no member of the timer
    // when it runs.
    subscription_ = TimerHub::instance().subscribe(interval(), [onTick] { (void)onTick(); });
}

}  // namespace qthost
