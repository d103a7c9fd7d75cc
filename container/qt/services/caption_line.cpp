#include "container/qt/services/caption_line.h"

#include <QGlyphRun>
#include <algorithm>
#include <cmath>

namespace qthost {

bool CaptionLine::fits(host::StringView text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != 0xAD);
    });
}

bool CaptionLine::layout(const QRawFont& raw, qreal ascent, host::StringView text)
{
    if (!(raw == raw_) || ascent != ascent_) {
        raw_ = raw;
        ascent_ = ascent;
        text_.clear();
    }
    const std::size_t count = text.size();
    std::size_t same = 0;
    while (same < count && same < text_.size() && text[same] == text_[same]) ++same;
    if (same == count && count == text_.size() && !glyphs_.empty()) return true;

    glyphs_.resize(count);
    advances_.resize(count);
    positions_.resize(count);
    auto fail = [&] {
        text_.clear();
        glyphs_.clear();
        width_ = 0;
        return false;
    };
    int found = static_cast<int>(count - same);
    if (found > 0 && (!raw_.glyphIndexesForChars(reinterpret_cast<const QChar*>(text.data() + same), found,
                                                 glyphs_.data() + same, &found) ||
                      found != static_cast<int>(count - same)))
        return fail();
    if (std::any_of(glyphs_.begin() + static_cast<std::ptrdiff_t>(same), glyphs_.end(), [](quint32 g) { return g == 0; }))
        return fail();
    // The glyph before the first changed one kerns against its new neighbour.
    const std::size_t from = same > 0 ? same - 1 : 0;
    if (count > from && !raw_.advancesForGlyphIndexes(glyphs_.data() + from, advances_.data() + from,
                                                      static_cast<int>(count - from), QRawFont::KernedAdvances))
        return fail();
    qreal x = from > 0 ? positions_[from].x() : 0;
    for (std::size_t i = from; i < count; ++i) {
        positions_[i] = QPointF(x, ascent_);
        x += advances_[i].x();
    }
    width_ = x;
    text_.assign(text);
    return true;
}

QRectF CaptionLine::cellOf(const Frame& frame, std::size_t i, const std::vector<QPointF>& positions,
                           const std::vector<QPointF>& advances) const
{
    const qreal left = frame.at.x() + positions[i].x();
    return QRectF(QPointF(left - frame.overhang, frame.area.top()),
                  QPointF(left + advances[i].x() + frame.overhang, frame.area.top() + frame.area.height()));
}

void CaptionLine::paintGlyphs(QPainter& painter, const Frame& frame, const QRectF* only) const
{
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    const quint32* glyphData = glyphs_.data();
    const QPointF* positionData = positions_.data();
    int count = static_cast<int>(glyphs_.size());
    if (only) {
        for (std::size_t i = 0; i < glyphs_.size(); ++i)
            if (cellOf(frame, i, positions_, advances_).intersects(*only)) {
                glyphs.push_back(glyphs_[i]);
                positions.push_back(positions_[i]);
            }
        glyphData = glyphs.data();
        positionData = positions.data();
        count = static_cast<int>(glyphs.size());
    }
    if (count == 0) return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(glyphData, positionData, count);
    painter.setPen(frame.color);
    painter.drawGlyphRun(frame.at, run);
}

void CaptionLine::paint(QPainter& painter, const QRectF& area, qreal overhang, const QRectF& box,
                        std::optional<QColor> back, QPointF at, const QColor& color)
{
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.m11();
    Frame frame{area.toAlignedRect(), ratio, box, back, at, color, overhang, raw_, painter.renderHints()};
    // The picture goes onto whole device pixels: a whole pixel ratio and offset.
    const bool pictured = toDevice.type() <= QTransform::TxScale && toDevice.m22() == ratio && ratio >= 1 &&
                          ratio == std::floor(ratio) && toDevice.dx() == std::floor(toDevice.dx()) &&
                          toDevice.dy() == std::floor(toDevice.dy()) &&
                          painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                          painter.opacity() == 1.0 && !frame.area.isEmpty();
    if (!pictured) {
        if (back) painter.fillRect(box, *back);
        paintGlyphs(painter, frame, nullptr);
        return;
    }

    auto pictureFor = [&](const QRectF* only) {
        QPainter on(&picture_);
        on.setRenderHints(frame.hints);
        on.translate(-frame.area.topLeft());
        if (only) {
            on.setClipRect(*only);
            on.setCompositionMode(QPainter::CompositionMode_Source);
            on.fillRect(*only, Qt::transparent);
            on.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        if (back) on.fillRect(box, *back);
        paintGlyphs(on, frame, only);
    };
    if (!shown_ || !(*shown_ == frame)) {
        const QSize pixels = frame.area.size() * ratio;
        if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
            picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            picture_.setDevicePixelRatio(ratio);
        }
        picture_.fill(Qt::transparent);
        pictureFor(nullptr);
    } else {
        // The cells of the glyphs that changed, as they were and as they are now.
        QRectF changed;
        const std::size_t count = std::max(glyphs_.size(), shownGlyphs_.size());
        for (std::size_t i = 0; i < count; ++i) {
            const bool before = i < shownGlyphs_.size(), now = i < glyphs_.size();
            if (before && now && shownGlyphs_[i] == glyphs_[i] && shownPositions_[i] == positions_[i]) continue;
            if (before) changed |= cellOf(frame, i, shownPositions_, shownAdvances_);
            if (now) changed |= cellOf(frame, i, positions_, advances_);
        }
        changed &= QRectF(frame.area);
        if (!changed.isEmpty()) {
            // On whole device pixels, so that what is cleared is exactly what is painted again.
            const QRectF only(QPointF(std::floor(changed.left() * ratio) / ratio, std::floor(changed.top() * ratio) / ratio),
                              QPointF(std::ceil(changed.right() * ratio) / ratio, std::ceil(changed.bottom() * ratio) / ratio));
            pictureFor(&only);
        }
    }
    shown_ = frame;
    shownGlyphs_ = glyphs_;
    shownAdvances_ = advances_;
    shownPositions_ = positions_;
    painter.drawImage(QPointF(frame.area.topLeft()), picture_);
}

}  // namespace qthost
