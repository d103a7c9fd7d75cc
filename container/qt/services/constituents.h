#pragma once
// Labels and lines of the Qt host: objects a control owns and changes, which the control
// widget paints above the surface's drawing in the order they were made. Each asks its
// widget for a repaint when it changes, through a guarded pointer, so one that outlives its
// widget (a control is destroyed after its site) stays safe to call and shows nothing.

#include <QFont>
#include <QRawFont>
#include <QStaticText>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "container/qt/services/caption_line.h"
#include "host/constituents.h"
#include "host/design.h"

namespace qthost {

class ControlWidget;

// Something painted above the drawing.
class Constituent {
public:
    virtual ~Constituent();
    // Paints in logical pixels of a surface with twipsPerPixel twips to the pixel.
    virtual void paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const = 0;
    // Where painting it on device may leave pixels now, in logical pixels; empty when it is
    // hidden.
    virtual QRectF bounds(double twipsPerPixel, const QPaintDevice* device) const = 0;
    const std::string& name() const { return name_; }
    // bounds() as of the last time it was painted or asked its owner for a repaint.
    const QRectF& shownBounds() const { return shownBounds_; }
    void setShownBounds(const QRectF& bounds) const { shownBounds_ = bounds; }
    // Where its pixels may differ now from what the last call (or paint) left, in logical
    // pixels, and remembers the present as shown: by default its old and new bounds. A label
    // whose glyphs alone changed gives the cells of those glyphs, to be repainted apart
    // from the rest of the frame (a small rectangle of their own).
    struct Changes {
        QRectF area;
        bool apart = false;
    };
    virtual Changes takeChanges(double twipsPerPixel, const QPaintDevice* device) const;

protected:
    // Registers with owner, which paints it from then on.
    Constituent(std::string name, ControlWidget* owner);
    // Tells the owner it has changed: once, until the owner takes the changes, which every
    // takeChanges() marks with changesTaken().
    void changed() const;
    void changesTaken() const { changeReported_ = false; }

private:
    std::string name_;
    QPointer<ControlWidget> owner_;
    mutable QRectF shownBounds_;
    mutable bool changeReported_ = false;
};

// A label. Its caption is painted in one line per line of text, centred on the label's box.
// A caption wider than the box widens the painted box about its centre (Width stays what
// was set), so a read-out whose text outgrows its label is never cut off.
class QtLabel final : public Constituent, public host::Label {
public:
    QtLabel(const host::LabelDesign& design, host::FontRef font, ControlWidget* owner);
    ~QtLabel() override;

    const host::String& caption() const override { return caption_; }
    host::Status setCaption(host::String caption) override;
    bool visible() const override { return visible_; }
    host::Status setVisible(bool visible) override;
    host::Color backColor() const override { return backColor_; }
    host::Status setBackColor(host::Color color) override;
    host::Color foreColor() const override { return foreColor_; }
    host::Status setForeColor(host::Color color) override;
    host::Integer backStyle() const override { return backStyle_; }
    host::Status setBackStyle(host::Integer style) override;
    const host::FontRef& font() const override { return font_; }
    host::Status setFont(host::FontRef font) override;
    host::Single left() const override { return left_; }
    host::Status setLeft(host::Single twips) override;
    host::Single top() const override { return top_; }
    host::Status setTop(host::Single twips) override;
    host::Single width() const override { return width_; }
    host::Status setWidth(host::Single twips) override;
    host::Single height() const override { return height_; }
    host::Status setHeight(host::Single twips) override;

    void paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const override;
    QRectF bounds(double twipsPerPixel, const QPaintDevice* device) const override;
    Changes takeChanges(double twipsPerPixel, const QPaintDevice* device) const override;

private:
    void listen();

    // What painting needs of the font, made again only when it changes.
    struct Face {
        host::Font::Attributes font;
        qreal dpi = 0;
        QFont qfont;      // for the device painted on
        QRawFont raw;     // the same face, for captions laid out glyph by glyph
        qreal ascent = 0, height = 0;
    };
    // What painting needs of the caption, made again only when it or the face changes. A
    // one-line caption that the face shows glyph by glyph (CaptionLine::fits) is laid out
    // and painted by line_ (the read-out changes every second, and a full text layout and
    // drawing each time would cost many times the characters that changed); anything else
    // goes through a prepared QStaticText.
    struct Shown {
        host::String caption;
        bool glyphs = false;  // laid out in line_
        QStaticText text;
        QSizeF size;
    };

    const Face& faceFor(const QPaintDevice* device) const;
    void prepare(const Face& face) const;
    // The box the caption is centred in, widened to the caption (prepared for face).
    QRectF boxFor(const Face& face, double twipsPerPixel) const;
    // Where the glyphs of a caption laid out in line_ go for box.
    CaptionLine::Cells cellsFor(const Face& face, const QRectF& box) const;

    // What the label shows besides its glyphs, as of the last takeChanges().
    struct Look {
        QRectF box;
        host::Color foreColor, backColor;
        host::Integer backStyle;
        host::Font::Attributes font;
        qreal dpi;
        bool operator==(const Look&) const = default;
    };

    host::String caption_;
    bool visible_;
    host::Color backColor_;
    host::Color foreColor_;
    host::Integer backStyle_;
    host::FontRef font_;
    int fontListener_ = 0;
    host::Single left_, top_, width_, height_;
    mutable std::optional<Face> face_;
    mutable std::optional<Shown> shown_;
    mutable CaptionLine line_;
    mutable std::optional<Look> taken_;
};

// A line, one pixel wide, in its colour.
class QtLine final : public Constituent, public host::Line {
public:
    QtLine(const host::LineDesign& design, ControlWidget* owner);

    host::Single x1() const override { return x1_; }
    host::Status setX1(host::Single v) override { return set(x1_, v); }
    host::Single y1() const override { return y1_; }
    host::Status setY1(host::Single v) override { return set(y1_, v); }
    host::Single x2() const override { return x2_; }
    host::Status setX2(host::Single v) override { return set(x2_, v); }
    host::Single y2() const override { return y2_; }
    host::Status setY2(host::Single v) override { return set(y2_, v); }
    bool visible() const override { return visible_; }
    host::Status setVisible(bool visible) override;
    host::Color color() const override { return color_; }
    host::Status setColor(host::Color color) override;

    void paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const override;
    QRectF bounds(double twipsPerPixel, const QPaintDevice* device) const override;

private:
    host::Status set(host::Single& field, host::Single value);

    host::Single x1_, y1_, x2_, y2_;
    bool visible_;
    host::Color color_;
};

}  // namespace qthost
