#pragma once
// How assistive technology sees a ControlWidget. Everything comes from what the control shows,
// never from which class it is:
//
//   role         a control with lines (a needle) is a Dial; one with labels shows text
//                (StaticText); any other is a Graphic
//   name         the widget's accessibleName, or the control's name and class,
//                "Clock1 (Delvaro.Clock)"
//   value        the caption of the label in the largest font among those shown (the clock's
//                read-out, the compass's heading); a value that reads as a number with a unit
//                sign ("135°") is that number to the value interface
//   description  the captions of the other labels shown (the clock's zone)
//   children     the control's labels, as static texts
//   actions      press, for a control that takes clicks while it runs (its menu opens at the
//                control), and set focus for one that takes focus
//
// The value is also the text of the text interface, which is how AT-SPI clients read it.
// The library installs the factory when the first ControlWidget is made.

#include <QAccessible>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <vector>

namespace qthost {

class ControlWidget;
class QtLabel;

// What a control shows, read for assistive technology.
struct AccessibleFacts {
    QAccessible::Role role = QAccessible::Client;
    QString name;
    QString value;
    QString description;

    // The value as the value interface gives it: a number when the text reads as one.
    QVariant currentValue() const;
};

AccessibleFacts accessibleFacts(const ControlWidget& widget);

// The same facts for any host of a control: its labels in paint order, whether it shows lines,
// whether a control is loaded, under name. The Qt Quick items read themselves so.
AccessibleFacts accessibleFacts(const std::vector<const QtLabel*>& labels, bool hasLines, bool loaded, QString name);

// The name a control reads as when its host was given none: "Clock1 (Delvaro.Clock)".
QString accessibleControlName(const QString& objectName, const QString& className);

// Makes every ControlWidget's accessible interface from now on (and the grouping role of the
// groups a large form holds them in); once is enough.
void installAccessibleControlFactory();

// Tells assistive technology what changed in what a control shows: a new value at most once
// a second (the last value always follows), a new description or name at once. Nothing is
// worked out while no assistive technology listens.
class AccessibleAnnouncer {
public:
    explicit AccessibleAnnouncer(ControlWidget& widget);

    // The control's labels changed.
    void shownChanged();
    // The widget's name or the control's class changed.
    void nameChanged();

    static constexpr int kValueIntervalMs = 1000;

private:
    // Announces a new value now, or when a second has passed since the last one.
    void offerValue(const AccessibleFacts& facts);
    void announceValue(const AccessibleFacts& facts);

    ControlWidget& widget_;
    QString name_;
    QString value_;
    QString description_;
    QElapsedTimer sinceValue_;
    QTimer lastValue_;  // the value that changed too soon after the one before
};

}  // namespace qthost
