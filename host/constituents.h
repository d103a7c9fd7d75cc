#pragma once
// The constituent objects a host creates from a control's design: labels, lines, timers,
// and the per-thread menu form. Positions are twips in the control's surface coordinates.

#include <functional>
#include <memory>

#include "host/objects.h"
#include "host/status.h"
#include "host/types.h"

namespace host {

enum class BackStyle : Integer { Transparent = 0, Opaque = 1 };

class Label {
public:
    virtual ~Label() = default;
    virtual const String& caption() const = 0;
    virtual Status setCaption(String caption) = 0;
    virtual bool visible() const = 0;
    virtual Status setVisible(bool visible) = 0;
    virtual Color backColor() const = 0;
    virtual Status setBackColor(Color color) = 0;       // InvalidPropertyValue for a bad colour
    virtual Color foreColor() const = 0;
    virtual Status setForeColor(Color color) = 0;
    virtual Integer backStyle() const = 0;
    virtual Status setBackStyle(Integer style) = 0;     // 0 or 1, else InvalidPropertyValue
    // The label's font object itself, shared by reference.
    virtual const FontRef& font() const = 0;
    virtual Status setFont(FontRef font) = 0;           // Pointer for a null font
    Single fontSize() const { return font()->size(); }
    Status setFontSize(Single points) { font()->setSize(points); return Status::Ok; }
    virtual Single left() const = 0;
    virtual Status setLeft(Single twips) = 0;
    virtual Single top() const = 0;
    virtual Status setTop(Single twips) = 0;
    virtual Single width() const = 0;
    virtual Status setWidth(Single twips) = 0;
    virtual Single height() const = 0;
    virtual Status setHeight(Single twips) = 0;
};

class Line {
public:
    virtual ~Line() = default;
    virtual Single x1() const = 0;
    virtual Status setX1(Single v) = 0;
    virtual Single y1() const = 0;
    virtual Status setY1(Single v) = 0;
    virtual Single x2() const = 0;
    virtual Status setX2(Single v) = 0;
    virtual Single y2() const = 0;
    virtual Status setY2(Single v) = 0;
    virtual bool visible() const = 0;
    virtual Status setVisible(bool visible) = 0;
    virtual Color color() const = 0;
    virtual Status setColor(Color color) = 0;
};

// While enabled, the host calls the tick handler every interval milliseconds.
class Timer {
public:
    virtual ~Timer() = default;
    virtual Long interval() const = 0;
    virtual Status setInterval(Long milliseconds) = 0;
    virtual bool enabled() const = 0;
    virtual Status setEnabled(bool enabled) = 0;
};

// A popup menu owned by a hidden form. popup() shows it at the mouse, modally: when the
// user chooses an item, onChosen runs with its index and ends before popup() returns; a
// dismissed menu returns Ok having called nothing. A menu may outlive the site that made it.
class Menu {
public:
    virtual ~Menu() = default;
    virtual Status addItem(String caption) = 0;
    virtual int itemCount() const = 0;
    // InvalidArgument for an index outside 0 .. itemCount() - 1.
    virtual Status itemCaption(int index, String& caption) const = 0;
    virtual Status popup(const std::function<Status(Integer index)>& onChosen) = 0;
};

}  // namespace host
