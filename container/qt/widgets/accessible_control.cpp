/*
 * Reads a control's labels and lines into an AccessibleFacts snapshot, answers Qt's accessibility
 * queries from it and sends events when it changes. AccessibleControl keeps no copy: each query
 * goes back to the widget and works the facts out again, so an answer matches what is shown at
 * that moment. Its label children are made on demand, found by index and deleted with it.
 * AccessibleAnnouncer does keep the strings it last told, since it must compare against them to
 * decide whether an event is due.
 */
#include "container/qt/widgets/accessible_control.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <vector>

#include "container/qt/services/constituents.h"
#include "container/qt/widgets/control_group.h"
#include "container/qt/widgets/control_widget.h"

namespace qthost {

namespace {

// Trimmed, so a caption of blanks alone counts as empty and its label as not shown.
QString captionOf(const QtLabel& label) { return QString::fromStdU16String(label.caption()).trimmed(); }

// A label without a font counts as size 0 and loses to any label with a positive size.
double fontSizeOf(const QtLabel& label) { return label.font() ? label.font()->attributes().size : 0; }

// The labels that show a caption, in paint order.
std::vector<const QtLabel*> shownLabels(const std::vector<const QtLabel*>& labels)
{
    std::vector<const QtLabel*> shown;
    for (const QtLabel* label : labels)
        if (label->visible() && !captionOf(*label).isEmpty()) shown.push_back(label);
    return shown;
}

// The order of the tests decides: a control with both lines and labels is a Dial. The labels here
// are all of them, not just the shown ones, so the role does not flip when a caption is hidden or
// emptied.
QAccessible::Role roleOf(const std::vector<const QtLabel*>& labels, bool hasLines, bool loaded)
{
    if (hasLines) return QAccessible::Dial;
    if (!labels.empty()) return QAccessible::StaticText;
    return loaded ? QAccessible::Graphic : QAccessible::Client;
}

}  // namespace

QString accessibleControlName(const QString& objectName, const QString& className)
{
    if (className.isEmpty()) return objectName;
    if (objectName.isEmpty()) return className;
    // The two-argument arg() replaces both places in one pass, so an object name that itself
    // contains "%2" comes through unchanged.
    return QStringLiteral("%1 (%2)").arg(objectName, className);
}

AccessibleFacts accessibleFacts(const std::vector<const QtLabel*>& labels, bool hasLines, bool loaded, QString name)
{
    AccessibleFacts facts;
    facts.role = roleOf(labels, hasLines, loaded);
    facts.name = std::move(name);
    const std::vector<const QtLabel*> shown = shownLabels(labels);
    const QtLabel* valueLabel = nullptr;
    // Strictly greater, so the first in paint order wins a tie: with sizes 8, 18 and 18 the second
    // label gives the value, and the first and third go to the description.
    for (const QtLabel* label : shown)
        if (!valueLabel || fontSizeOf(*label) > fontSizeOf(*valueLabel)) valueLabel = label;
    QStringList others;
    // Compared by label, not by text: another label with the same caption as the value still
    // appears in the description.
    for (const QtLabel* label : shown)
        if (label != valueLabel) others << captionOf(*label);
    if (valueLabel) facts.value = captionOf(*valueLabel);
    facts.description = others.join(QStringLiteral(", "));
    return facts;
}

AccessibleFacts accessibleFacts(const ControlWidget& widget)
{
    const QString name = widget.accessibleName().isEmpty()
                             ? accessibleControlName(widget.objectName(), widget.className())
                             : widget.accessibleName();
    AccessibleFacts facts = accessibleFacts(widget.labels(), !widget.lines().empty(), widget.isLoaded(), name);
    // A description set on the widget replaces the one made from the captions; the value still
    // comes from the labels.
    if (!widget.accessibleDescription().isEmpty()) facts.description = widget.accessibleDescription();
    return facts;
}

// "135°" gives the int 135 and "-3.5" a double. "12:30" and "5 m/s" do not match and stay text. A
// whole number too large for an int, such as 3000000000, fails toInt and is given as a double.
QVariant AccessibleFacts::currentValue() const
{
    // A number with at most a short unit sign after it: "135°", "45 %", "-3.5".
    static const QRegularExpression number(uR"(^([-+]?\d+(?:\.\d+)?)\s*[^\d\s]{0,2}$)"_qs);
    QRegularExpressionMatch match = number.match(value);
    if (!match.hasMatch()) return value;
    const QString digits = match.captured(1);
    bool whole = false;
    const int asInt = digits.toInt(&whole);
    return whole ? QVariant(asInt) : QVariant(digits.toDouble());
}

namespace {

// One label of a control, as a static text whose name is its caption.
class AccessibleLabel final : public QAccessibleInterface {
public:
    // Keeps the label's index rather than a pointer, because a client may hold this interface
    // longer than the control keeps the label. Each call looks the label up again through label().
    AccessibleLabel(ControlWidget* widget, std::size_t index) : widget_(widget), index_(index) {}

    bool isValid() const override { return label() != nullptr; }
    // With no QObject behind it, Qt cannot drop this interface when an object dies;
    // AccessibleControl deletes it by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const QtLabel* shown = label();
        return shown && t == QAccessible::Name ? captionOf(*shown) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QtLabel* shown = label();
        if (!shown) return {};
        // Rounded outwards so that no part of the label is cut off: one from x 10.4 to 20.6 covers
        // 10 to 21. Then moved from widget to screen coordinates.
        QRect inWidget = shown->bounds(widget_->twipsPerPixel(), widget_).toAlignedRect();
        return inWidget.translated(widget_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QtLabel* shown = label();
        // The test of shown comes first: a label is found only while the widget lives, so widget_
        // is not dereferenced after it has gone.
        state.invisible = !shown || !shown->visible() || !widget_->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    const QtLabel* label() const
    {
        if (!widget_) return nullptr;
        const std::vector<const QtLabel*> labels = widget_->labels();
        return index_ < labels.size() ? labels[index_] : nullptr;
    }

    QPointer<ControlWidget> widget_;
    std::size_t index_;
};

class AccessibleControl final : public QAccessibleWidget,
                                public QAccessibleValueInterface,
                                public QAccessibleTextInterface {
public:
    explicit AccessibleControl(ControlWidget* widget) : QAccessibleWidget(widget) {}

    ~AccessibleControl() override
    {
        // Deletes the label interfaces as well as their ids; Qt's accessibility cache would
        // otherwise keep them after the control has gone.
        for (QAccessible::Id id : labelIds_) QAccessible::deleteAccessibleInterface(id);
    }

    // --- QAccessibleInterface
    QAccessible::Role role() const override { return facts().role; }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return facts().name;
        case QAccessible::Value: return facts().value;
        case QAccessible::Description: return facts().description;
        default: return QAccessibleWidget::text(t);
        }
    }
    // Hidden and blank labels count too, so that a child's index is the label's index in labels();
    // a hidden one reports itself invisible.
    int childCount() const override { return static_cast<int>(control()->labels().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        auto at = static_cast<std::size_t>(index);
        // Registers every label up to the one asked for, so child(2) on an empty list makes 0, 1
        // and 2. Each index is registered once, and a client asking again gets the same interface.
        while (labelIds_.size() <= at)
            labelIds_.push_back(QAccessible::registerAccessibleInterface(
                new AccessibleLabel(control(), labelIds_.size())));
        return QAccessible::accessibleInterface(labelIds_[at]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searches only the children made so far; an interface that child() has not handed out
        // cannot be one of them.
        for (std::size_t i = 0; i < labelIds_.size(); ++i)
            if (QAccessible::accessibleInterface(labelIds_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* label = child(i); label->rect().contains(x, y)) return label;
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base lies at its own address within the object, and a plain this
        // returned as void* would point at the wrong one.
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- QAccessibleActionInterface: press clicks a control that takes clicks, while it runs.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override
    {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        // Asked again here, since the control may have stopped taking clicks after the client read
        // the action names.
        if (!pressable()) return;
        // After the request that asked for it is answered: the click runs a modal menu.
        QPointer<ControlWidget> widget = control();
        QMetaObject::invokeMethod(
            widget, [widget] { if (widget) (void)widget->clickAtControl(); }, Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() && pressable()) return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // --- QAccessibleValueInterface: what the control shows cannot be set from outside.
    QVariant currentValue() const override { return facts().currentValue(); }
    void setCurrentValue(const QVariant&) override {}
    // Captions tell nothing of a range, so the limits and the step are invalid QVariants rather
    // than invented numbers.
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

    // --- QAccessibleTextInterface: the value as read-only text without a caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString value = facts().value;
        // start is held first because it is the lower bound for end. With "12:30", text(-2, 99)
        // gives all five characters, text(3, 1) gives an empty string, and a negative end means up
        // to the last character.
        start = std::clamp(start, 0, static_cast<int>(value.size()));
        end = end < 0 ? static_cast<int>(value.size()) : std::clamp(end, start, static_cast<int>(value.size()));
        return value.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(facts().value.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports one run without attributes over the entire value, so a client stepping from run to
    // run is done after one.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    // The constructor accepts nothing but a ControlWidget, so the downcast needs no check. The
    // callers dereference the result and need the widget alive.
    ControlWidget* control() const { return static_cast<ControlWidget*>(widget()); }
    AccessibleFacts facts() const { return accessibleFacts(*control()); }
    bool pressable() const { return control()->takesClicks() && control()->userMode(); }

    // Entry i is the id for label i. Mutable because child() is const and fills it; it does not
    // shrink when the control has fewer labels.
    mutable std::vector<QAccessible::Id> labelIds_;
};

// Qt calls this with the object's class name and then with those of its base classes until an
// interface comes back, so subclasses are served too. Null leaves the object to other factories.
QAccessibleInterface* makeAccessibleControl(const QString& key, QObject* object)
{
    // The groups that hold a large form's controls read as what they are, groups of them.
    if (key == QLatin1String(ControlGroup::staticMetaObject.className()))
        if (auto* group = qobject_cast<ControlGroup*>(object)) return new QAccessibleWidget(group, QAccessible::Grouping);
    if (key != QLatin1String(ControlWidget::staticMetaObject.className())) return nullptr;
    auto* widget = qobject_cast<ControlWidget*>(object);
    return widget ? new AccessibleControl(widget) : nullptr;
}

}  // namespace

void installAccessibleControlFactory()
{
    // The initializer of a local static runs once, so repeated calls install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(&makeAccessibleControl);
        return true;
    }();
    (void)installed;
}

// --- announcements ------------------------------------------------------------------------

AccessibleAnnouncer::AccessibleAnnouncer(ControlWidget& widget) : widget_(widget)
{
    lastValue_.setSingleShot(true);
    // A coarse timer may fire some 5% early; offerValue would then find less than the interval
    // gone and start the timer again for the rest.
    lastValue_.setTimerType(Qt::PreciseTimer);
    // The facts are read when the timer fires, so the newest value is told, not the one that
    // started the wait.
    QObject::connect(&lastValue_, &QTimer::timeout, &widget, [this] {
        if (QAccessible::isActive()) offerValue(accessibleFacts(widget_));
    });
}

void AccessibleAnnouncer::shownChanged()
{
    // The remembered strings stay as they are while nothing listens; the first change after that
    // is compared with what was last told.
    if (!QAccessible::isActive()) return;
    AccessibleFacts facts = accessibleFacts(widget_);
    if (facts.description != description_) {
        description_ = facts.description;
        QAccessibleEvent event(&widget_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    offerValue(facts);
}

void AccessibleAnnouncer::offerValue(const AccessibleFacts& facts)
{
    if (facts.value == value_) return;
    // Before the first announcement the interval counts as over, so that one goes out at once.
    // After one at 0 ms, a change at 300 ms starts the timer for 700 ms, a change at 600 ms finds
    // it running, and at 1000 ms the latest value is sent. A value that has returned to the one
    // last told sends nothing.
    const qint64 since = sinceValue_.isValid() ? sinceValue_.elapsed() : kValueIntervalMs;
    if (since >= kValueIntervalMs) announceValue(facts);
    else if (!lastValue_.isActive()) lastValue_.start(static_cast<int>(kValueIntervalMs - since));
}

void AccessibleAnnouncer::nameChanged()
{
    if (!QAccessible::isActive()) return;
    AccessibleFacts facts = accessibleFacts(widget_);
    if (facts.name == name_) return;
    name_ = facts.name;
    QAccessibleEvent event(&widget_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AccessibleAnnouncer::announceValue(const AccessibleFacts& facts)
{
    // The old text is kept because the text event below must say what was replaced.
    const QString before = std::exchange(value_, facts.value);
    sinceValue_.start();
    // Two events, one for each interface that carries the value: from "134°" to "135°", this one
    // holds the number 135 and the text event replaces the whole old string at position 0.
    QAccessibleValueChangeEvent value(&widget_, facts.currentValue());
    QAccessible::updateAccessibility(&value);
    QAccessibleTextUpdateEvent text(&widget_, 0, before, facts.value);
    QAccessible::updateAccessibility(&text);
}

}  // namespace qthost
