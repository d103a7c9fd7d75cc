#pragma once
// Labels, lines and timers of the Qt host. Each is its model (container/display: the state
// and the rules every host shares) with what Qt adds: labels and lines paint themselves
// above the surface's drawing, timers tick from the shared TimerHub.
//
// A label or a line joins the layer of the control it belongs to, which lists them in the
// order they were made (the order they are painted in) and tells its listener, the widget
// showing the control, when one changes or goes. A control is destroyed after its site,
// so a constituent may outlive its layer: it then stays safe to call and shows nowhere.

#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "container/display/label_model.h"
#include "container/display/line_model.h"
#include "container/display/timer_model.h"
#include "container/qt/services/caption_line.h"
#include "host/design.h"

namespace qthost {

class ConstituentLayer;
class TimerSubscription;

// Something painted above the drawing.
class Constituent {
public:
    virtual ~Constituent();
    Constituent(const Constituent&) = delete;
    Constituent& operator=(const Constituent&) = delete;

    // Paints in logical pixels of a surface with twipsPerPixel twips to the pixel.
    virtual void paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const = 0;
    // Where painting it on device may leave pixels now, in logical pixels; empty when it is
    // hidden.
    virtual QRectF bounds(double twipsPerPixel, const QPaintDevice* device) const = 0;
    // bounds() as of the last time it was painted or its repaint was worked out.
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
    // Lets it report its next change again while the changes so far wait to be taken, all
    // at once, later (a hidden control being built).
    void reportNextChange() const { changesTaken(); }

protected:
    // Joins layer (none when null), which shows it from then on.
    explicit Constituent(ConstituentLayer* layer);
    // Tells the layer that what it shows changed.
    // Tells the layer it has changed: once, until the owner takes the changes, which every
    // takeChanges() marks with changesTaken().
    void changed() const;
    void changesTaken() const { changeReported_ = false; }

private:
    friend class ConstituentLayer;
    mutable ConstituentLayer* layer_;  // the layer forgets itself here when it goes first
    mutable QRectF shownBounds_;
    mutable bool changeReported_ = false;
};

// The labels and lines of one control, in the order they were made.
class ConstituentLayer {
public:
    class Listener {
    public:
        // A constituent joined or changed; its shownBounds() are still those it was last
        // shown with.
        virtual void constituentChanged(const Constituent& constituent) = 0;
        // A constituent is going away.
        virtual void constituentGone(const Constituent& constituent) = 0;

    protected:
        ~Listener() = default;
    };

    ConstituentLayer() = default;
    ~ConstituentLayer();
    ConstituentLayer(const ConstituentLayer&) = delete;
    ConstituentLayer& operator=(const ConstituentLayer&) = delete;

    // One listener; null for none.
    void setListener(Listener* listener) { listener_ = listener; }
    const std::vector<const Constituent*>& items() const { return items_; }

private:
    friend class Constituent;
    void join(const Constituent& constituent);
    void leave(const Constituent& constituent);
    void changed(const Constituent& constituent) const;

    std::vector<const Constituent*> items_;
    Listener* listener_ = nullptr;
};

// A label. Its caption is painted in one line per line of text, centred on the label's box.
// A caption wider than the box widens the painted box about its centre (Width stays what
// was set), so a read-out whose text outgrows its label is never cut off.
class QtLabel final : public display::LabelModel, public Constituent {
public:
    QtLabel(const host::LabelDesign& design, host::FontRef font, ConstituentLayer* layer);

    void paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const override;
    QRectF bounds(double twipsPerPixel, const QPaintDevice* device) const override;
    Changes takeChanges(double twipsPerPixel, const QPaintDevice* device) const override;

private:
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

    mutable std::optional<Face> face_;
    mutable std::optional<Shown> shown_;
    mutable CaptionLine line_;
    mutable std::optional<Look> taken_;
};

// A line, one pixel wide, in its colour.
class QtLine final : public display::LineModel, public Constituent {
public:
    QtLine(const host::LineDesign& design, ConstituentLayer* layer);

    void paint(QPainter& painter, double twipsPerPixel, const QPalette& palette) const override;
    QRectF bounds(double twipsPerPixel, const QPaintDevice* device) const override;
};

// A timer on the application's TimerHub: while it is enabled with an interval above 0, the
// tick handler runs every interval. A handler's failure ends only that tick (the host has
// nobody to report it to).
class HubTimer final : public display::TimerModel {
public:
    HubTimer(const host::TimerDesign& design, std::function<host::Status()> onTick);
    ~HubTimer() override;

private:
    void startCount();

    std::function<host::Status()> onTick_;
    std::shared_ptr<TimerSubscription> subscription_;
};

}  // namespace qthost
