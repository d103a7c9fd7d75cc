/*
 * Keeps one glyph index, advance and position per character of a caption and works on these arrays
 * throughout. layout() fills them and must have succeeded before the other methods have anything
 * to show. takeChanges() compares them with the copy it kept at its previous call, and paint()
 * draws them without altering them. Positions are relative to the caption's top-left; the caller
 * passes that point in Cells, so a caption can move without a new layout.
 */
#include "container/qt/services/caption_line.h"

#include <QGlyphRun>
#include <algorithm>

#include "container/qt/services/direct_paint.h"
#include "container/qt/services/glyph_masks.h"

namespace qthost {

bool CaptionLine::fits(host::StringView text)
{
    // One char16_t here is one character and one glyph, so an index into the text is also an index
    // into glyphs_. Line breaks fall outside both ranges, and empty text is refused.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
    });
}

// Going from "12:34:56" to "12:34:57" gives same = 7: one glyph is looked up, advances are asked
// for from index 6 on, and x resumes at the kept position of glyph 6.
bool CaptionLine::layout(const QRawFont& raw, qreal ascent, host::StringView text)
{
    // Kept indexes and advances belong to the old face, and kept positions to the old ascent; with
    // text_ empty no beginning matches and everything is laid out again.
    if (!(raw == raw_) || ascent != ascent_) {
        raw_ = raw;
        ascent_ = ascent;
        text_.clear();
        glyphs_.indexes.clear();
    }
    const std::size_t count = text.size();
    std::size_t same = 0;
    while (same < count && same < text_.size() && text[same] == text_[same]) ++same;
    // An empty caption goes on past this test, so that width_ becomes 0.
    if (same == count && count == text_.size() && !glyphs_.indexes.empty()) return true;

    std::vector<quint32>& indexes = glyphs_.indexes;
    std::vector<QPointF>& advances = glyphs_.advances;
    std::vector<QPointF>& positions = glyphs_.positions;
    indexes.resize(count);
    advances.resize(count);
    positions.resize(count);
    // The arrays may be half written by now. Clearing text_ keeps the next call from taking any of
    // them for an unchanged beginning.
    auto fail = [&] {
        text_.clear();
        indexes.clear();
        width_ = 0;
        return false;
    };
    // Passed in as the room available and written back as the number of glyphs found, hence the
    // comparison afterwards.
    int found = static_cast<int>(count - same);
    if (found > 0 && (!raw_.glyphIndexesForChars(reinterpret_cast<const QChar*>(text.data() + same), found,
                                                 indexes.data() + same, &found) ||
                      found != static_cast<int>(count - same)))
        return fail();
    // Glyph 0 is a font's missing-glyph box.
    if (std::any_of(indexes.begin() + static_cast<std::ptrdiff_t>(same), indexes.end(), [](quint32 g) { return g == 0; }))
        return fail();
    // The glyph before the first changed one kerns against its new neighbour.
    const std::size_t from = same > 0 ? same - 1 : 0;
    if (count > from && !raw_.advancesForGlyphIndexes(indexes.data() + from, advances.data() + from,
                                                      static_cast<int>(count - from), QRawFont::KernedAdvances))
        return fail();
    // Index from lies in the unchanged beginning whenever it is above 0, so its position still
    // holds; only its advance may have changed.
    qreal x = from > 0 ? positions[from].x() : 0;
    for (std::size_t i = from; i < count; ++i) {
        positions[i] = QPointF(x, ascent_);
        x += advances[i].x();
    }
    width_ = x;
    text_.assign(text);
    return true;
}

// With its origin at 10, an advance of 7 and an overhang of 5, a glyph's cell runs from 5 to 22.
QRectF CaptionLine::Glyphs::cell(const Cells& cells, std::size_t i) const
{
    const qreal left = cells.at.x() + positions[i].x();
    return QRectF(QPointF(left - cells.overhang, cells.area.top()),
                  QPointF(left + advances[i].x() + cells.overhang, cells.area.bottom()));
}

namespace {

// Exactly the same, not Qt's fuzzy ==: a glyph kept from the last layout keeps its position
// bit for bit, and one that moved by any amount has its cell repainted.
bool same(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }
bool same(const QRectF& a, const QRectF& b) { return same(a.topLeft(), b.topLeft()) && same(a.bottomRight(), b.bottomRight()); }

}  // namespace

// The result is one rectangle around all changed cells, so changes at both ends cover what lies
// between. Face and colour are not compared: a caller must repaint the whole caption when those
// change, as QtLabel::takeChanges() does through its Look.
QRectF CaptionLine::takeChanges(const Cells& cells)
{
    QRectF changed;
    const std::size_t count = std::max(glyphs_.indexes.size(), taken_.indexes.size());
    const bool sameCells = same(cells.at, takenCells_.at) && cells.overhang == takenCells_.overhang &&
                           same(cells.area, takenCells_.area);
    for (std::size_t i = 0; i < count; ++i) {
        const bool before = i < taken_.indexes.size(), now = i < glyphs_.indexes.size();
        if (before && now && sameCells && taken_.indexes[i] == glyphs_.indexes[i] &&
            same(taken_.positions[i], glyphs_.positions[i]))
            continue;
        // The old cell is worked out from the old Cells, since that is where the pixels to be
        // erased are. A caption that got shorter has only this part for its lost glyphs.
        if (before) changed |= taken_.cell(takenCells_, i);
        if (now) changed |= glyphs_.cell(cells, i);
    }
    taken_ = glyphs_;
    takenCells_ = cells;
    return changed;
}

void CaptionLine::paint(QPainter& painter, const Cells& cells, const QColor& color) const
{
    const std::size_t count = glyphs_.indexes.size();
    if (count == 0) return;
    // Given a direct target, glyph masks are written into it and the painter draws nothing;
    // otherwise the caption goes through a QGlyphRun.
    if (const std::optional<DirectPaint> target = DirectPaint::of(painter)) {
        GlyphMasks& masks = GlyphMasks::instance();
        if (placedScale_ != target->scale || placedShift_.x() != target->shift.x() || placedShift_.y() != target->shift.y() ||
            placedGeneration_ != masks.generation()) {
            placements_.clear();
            placedScale_ = target->scale;
            placedShift_ = target->shift;
            placedGeneration_ = masks.generation();
        }
        placements_.resize(count);
        const QRgb premultiplied = qPremultiply(color.rgba());
        for (std::size_t i = 0; i < count; ++i) {
            Placement& placement = placements_[i];
            // The origin includes the caption's own place, so a centred caption that changes width
            // has its glyphs placed anew, even the unchanged ones.
            const QPointF origin = cells.at + glyphs_.positions[i];
            if (!placement.placed.mask || placement.glyph != glyphs_.indexes[i] || placement.origin.x() != origin.x() ||
                placement.origin.y() != origin.y())
                placement = {glyphs_.indexes[i], origin, masks.place(*target, raw_, glyphs_.indexes[i], origin)};
            for (const QRect& clip : target->clip) GlyphMasks::paint(*target, placement.placed, premultiplied, clip);
        }
        return;
    }
    // QGlyphRun::setRawData() does not copy, so these must outlive the run and are declared
    // outside the clipping branch.
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
    const quint32* indexData = glyphs_.indexes.data();
    const QPointF* positionData = glyphs_.positions.data();
    int shown = static_cast<int>(count);
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        // toAlignedRect() rounds outwards, so a glyph whose cell only grazes the clip is still
        // drawn.
        for (std::size_t i = 0; i < count; ++i)
            if (clip.intersects(glyphs_.cell(cells, i).toAlignedRect())) {
                indexes.push_back(glyphs_.indexes[i]);
                positions.push_back(glyphs_.positions[i]);
            }
        indexData = indexes.data();
        positionData = positions.data();
        shown = static_cast<int>(indexes.size());
    }
    if (shown == 0) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(indexData, positionData, shown);
    painter.setPen(color);
    painter.drawGlyphRun(cells.at, run);
}

}  // namespace qthost
