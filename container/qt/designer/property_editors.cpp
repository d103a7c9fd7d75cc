/*
 * Finds the editor for a type code in a table, and lets that editor turn a QVariant into what its
 * field shows and the user's input back into a QVariant for committed(). The editors for numbers,
 * text and dates remember what was last shown, or watch the field's modified flag, so that leaving
 * an untouched field emits nothing. A commit does not renew that memory: showValue or showBlank
 * has to follow with what the control holds, and the next edit is compared with that. Text that is
 * no decimal number and a picture that does not load go out as rejected().
 */
#include "container/qt/designer/property_editors.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "container/qt/designer/color_editor.h"
#include "container/qt/designer/dialog_provider.h"
#include "container/qt/services/font_map.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/qvariant_convert.h"

namespace qthost {

// Call this once for an editor, since a widget takes a single layout. The focus proxy passes focus
// given to the editor on to the field inside it.
void PropertyEditor::fillWith(QWidget* widget)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    setFocusProxy(widget);
    widget->installEventFilter(this);
    // A compound field such as a spin box has a line edit of its own, so the filter goes on the
    // children too. Children added after this call are not covered: the widget must be complete
    // when it is handed over.
    for (QWidget* inner : widget->findChildren<QWidget*>()) inner->installEventFilter(this);
}

bool PropertyEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Undo and Redo belong to the field only while it holds text not yet committed; after
    // Return they are the designer's, so Ctrl+Z undoes the edit just made rather than the
    // typing in the field.
    if (event->type() == QEvent::ShortcutOverride && !isEditing()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // An ignored ShortcutOverride lets Qt go on to the shortcuts with this key. Returning
            // true keeps the event from the field, which would otherwise accept it for its own
            // undo.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QToolButton* PropertyEditor::fillWithMenuButton(Qt::ToolButtonStyle style)
{
    QToolButton* button = fill(new QToolButton(this));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(style);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // setMenu does not take ownership, so the menu gets the button as its parent and is deleted
    // with it.
    button->setMenu(new QMenu(button));
    return button;
}

namespace {

// --- Boolean ------------------------------------------------------------------------------

// Shows "the selection disagrees" as the partial state; a click from there checks it, and
// the box never goes back to partial by a click.
class TwoStateCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override
    {
        // Unchecked and partial both lead to checked, and checked leads to unchecked.
        bool check = checkState() != Qt::Checked;
        setTristate(false);
        setCheckState(check ? Qt::Checked : Qt::Unchecked);
    }
};

class BooleanEditor final : public PropertyEditor {
public:
    explicit BooleanEditor(QWidget* parent) : PropertyEditor(parent), box_(fill(new TwoStateCheckBox(this)))
    {
        static_cast<QHBoxLayout*>(layout())->addStretch(1);  // the box takes clicks on itself only
        // clicked comes from the user's action and not from setCheckState, so showing a value is
        // not reported back as an edit.
        connect(box_, &QCheckBox::clicked, this, [this](bool checked) { emit committed(checked); });
    }
    void showValue(const QVariant& value) override
    {
        bool checked = value.toBool();
        // QCheckBox turns tristate on by itself when showBlank sets the partial state, so it has
        // to be turned off again here.
        box_->setTristate(false);
        box_->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        box_->setText(checked ? QCoreApplication::translate("qthost::PropertyEditors", "True")
                              : QCoreApplication::translate("qthost::PropertyEditors", "False"));
    }
    void showBlank() override
    {
        box_->setCheckState(Qt::PartiallyChecked);
        box_->setText({});
    }

private:
    QCheckBox* box_;
};

// --- Integer and Long ---------------------------------------------------------------------

// The fields of spin boxes never take the wheel unless they have the focus: the sheet
// scrolls under the mouse, and a wheel turn must not edit a property on the way.
template <typename Base>
class NoWheelUnfocused : public Base {
public:
    using Base::Base;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        // An ignored wheel event goes on to the parent widget. The this-> is required because the
        // base class depends on the template parameter.
        if (this->hasFocus())
            Base::wheelEvent(event);
        else
            event->ignore();
    }
};

// A spin box whose arrows step within the type's range, while the text takes any whole
// number: a number typed beyond the range goes to the control, whose own conversion says
// what is wrong with it, instead of being clamped to a value the user did not type.
class WholeNumberBox final : public NoWheelUnfocused<QAbstractSpinBox> {
public:
    WholeNumberBox(qint64 minimum, qint64 maximum, QWidget* parent)
        : NoWheelUnfocused<QAbstractSpinBox>(parent), minimum_(minimum), maximum_(maximum)
    {
        setKeyboardTracking(false);
        setAccelerated(true);
    }

    // Gives nullopt for an empty field, a lone sign, or digits that do not fit in 64 bits. The
    // type's range is not checked here.
    std::optional<qint64> number() const
    {
        bool ok = false;
        qint64 value = text().trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return value;
    }
    void showNumber(std::optional<qint64> value)
    {
        QString text = value ? QString::number(*value) : QString();
        // setText moves the cursor and clears the field's undo history, so it is skipped when the
        // text is the same already. The modified flag is therefore cleared separately below, which
        // also ends isEditing().
        if (lineEdit()->text() != text) lineEdit()->setText(text);
        lineEdit()->setModified(false);
        update();  // the arrows' enabled state follows the number
    }
    bool isModified() const { return lineEdit()->isModified(); }

    // Called after a step has changed the number. Stepping does not raise editingFinished, so
    // without this callback an arrow click would not be committed until the field is left.
    std::function<void()> onStep;

    QValidator::State validate(QString& input, int&) const override
    {
        QString text = input.trimmed();
        // Intermediate lets the user empty the field or begin with a sign on the way to a number.
        if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+"))
            return QValidator::Intermediate;
        bool ok = false;
        text.toLongLong(&ok);
        // Invalid makes the field refuse the keystroke, as for "4a". With a range of 0 to 100, 250
        // is still Acceptable.
        return ok ? QValidator::Acceptable : QValidator::Invalid;
    }

    void stepBy(int steps) override
    {
        // Without a number, stepping starts from the value in range nearest to zero: 0 for -5 to
        // 5, but 1 for 1 to 9. The clamp below also brings back a number typed beyond the range:
        // with 0 to 100, 250 stepped down once gives 100.
        qint64 from = number().value_or(std::clamp<qint64>(0, minimum_, maximum_));
        showNumber(std::clamp<qint64>(from + steps, minimum_, maximum_));
        if (onStep) onStep();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        if (isReadOnly()) return StepNone;
        std::optional<qint64> value = number();
        // With no number in the field both arrows work, as stepBy then picks its own start. A
        // number beyond the range leaves just the arrow that leads back: for 250 in 0 to 100,
        // down.
        if (!value) return StepUpEnabled | StepDownEnabled;
        StepEnabled enabled = StepNone;
        if (*value < maximum_) enabled |= StepUpEnabled;
        if (*value > minimum_) enabled |= StepDownEnabled;
        return enabled;
    }

private:
    qint64 minimum_;
    qint64 maximum_;
};

// A whole number as the smallest QVariant that carries it.
QVariant wholeNumber(qint64 value)
{
    // 2147483647 still goes out as an int, 2147483648 as a qlonglong; these are the two
    // whole-number forms committed() names.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return QVariant(static_cast<int>(value));
    return QVariant(static_cast<qlonglong>(value));
}

class WholeNumberEditor final : public PropertyEditor {
public:
    WholeNumberEditor(qint64 minimum, qint64 maximum, QWidget* parent)
        : PropertyEditor(parent), box_(fill(new WholeNumberBox(minimum, maximum, this)))
    {
        // A step commits at once, while typed text waits for editingFinished, which comes with
        // Return or when the focus leaves.
        box_->onStep = [this] { commitIfChanged(); };
        connect(box_, &QAbstractSpinBox::editingFinished, this, [this] { commitIfChanged(); });
    }
    void showValue(const QVariant& value) override
    {
        shown_ = value.toLongLong();
        box_->showNumber(shown_);
    }
    void showBlank() override
    {
        shown_.reset();
        box_->showNumber(std::nullopt);
    }
    bool isEditing() const override { return box_->hasFocus() && box_->isModified(); }

private:
    void commitIfChanged()
    {
        std::optional<qint64> value = box_->number();
        if (!value) {
            box_->showNumber(shown_);  // an empty field or a lone sign: nothing to put
            return;
        }
        // Return and the later loss of focus both raise editingFinished; once the sheet has shown
        // the new number, the second one stops here. After a blank, shown_ is empty, so whatever
        // number is typed counts as a change.
        if (value == shown_) return;
        emit committed(wholeNumber(*value));
    }

    WholeNumberBox* box_;
    // The number last shown, or empty for a blank. A commit leaves it alone, because the control
    // may take a different number than the one sent.
    std::optional<qint64> shown_;
};

// --- one line of text, for numbers and strings -------------------------------------------

// A one-line text field; shown() is the text it last showed, what an edit is compared with.
class LineFieldEditor : public PropertyEditor {
public:
    void showBlank() override { show({}); }
    bool isEditing() const override { return field_->hasFocus() && field_->isModified(); }

protected:
    explicit LineFieldEditor(QWidget* parent) : PropertyEditor(parent), field_(fill(new QLineEdit(this))) {}

    void show(const QString& text)
    {
        // Unchanged text is left in place to keep the cursor and undo history. The flag and shown_
        // are reset either way, so derived editors start their next comparison from a clean field.
        if (field_->text() != text) field_->setText(text);
        field_->setModified(false);
        shown_ = text;
    }
    QLineEdit* field() const { return field_; }
    const QString& shown() const { return shown_; }

private:
    QLineEdit* field_;
    QString shown_;
};

// --- Single and Double --------------------------------------------------------------------

class NumberEditor final : public LineFieldEditor {
public:
    // digits: the significant digits the type holds (7 for Single, 15 for Double).
    NumberEditor(int digits, QWidget* parent) : LineFieldEditor(parent), digits_(digits)
    {
        connect(field(), &QLineEdit::editingFinished, this, [this] { commitIfChanged(); });
    }
    // Limiting the digits hides the noise of widening: a Single of 0.1 is about 0.1000000015 as a
    // double, and seven digits show it as 0.1.
    void showValue(const QVariant& value) override { show(QLocale().toString(value.toDouble(), 'g', digits_)); }

private:
    void commitIfChanged()
    {
        // Losing the focus raises editingFinished even when nothing was typed. Going on then could
        // put the rounded text back in place of the control's more exact value.
        if (!field()->isModified()) return;
        QString text = field()->text().trimmed();
        // Cleared before the signals below, so that isEditing() is already false if a receiver
        // refreshes the editor, and a second editingFinished raised meanwhile returns at the top.
        field()->setModified(false);
        if (text == shown()) return;
        bool ok = false;
        double value = QLocale().toDouble(text, &ok);
        // The user's locale goes first, so "1,5" is one and a half where the comma is the decimal
        // sign. Text it refuses gets a second try with a decimal point.
        if (!ok) value = QLocale::c().toDouble(text, &ok);
        // An emptied field ends up here too, unless it was blank before: then it equals shown()
        // and has returned above.
        if (!ok) {
            field()->setText(shown());
            emit rejected(QCoreApplication::translate("qthost::PropertyEditors", "'%1' is not a number").arg(text));
            return;
        }
        emit committed(value);
    }

    int digits_;
};

// --- String -------------------------------------------------------------------------------

class TextEditor final : public LineFieldEditor {
public:
    explicit TextEditor(QWidget* parent) : LineFieldEditor(parent)
    {
        connect(field(), &QLineEdit::editingFinished, this, [this] {
            // The modified flag alone decides, with no trimming and no comparison with shown().
            // Spaces are kept, and text typed and deleted again in a blank field commits an empty
            // string.
            if (!field()->isModified()) return;
            field()->setModified(false);
            emit committed(field()->text());
        });
    }
    void showValue(const QVariant& value) override { show(value.toString()); }
};

// --- Date ---------------------------------------------------------------------------------

// The dates automation takes are the years 100 to 9999; the second before them stands for
// the blank, which the field shows as empty.
const QDateTime kBlankDate(QDate(99, 12, 31), QTime(23, 59, 59));
const QDateTime kLastDate(QDate(9999, 12, 31), QTime(23, 59, 59));

class DateEditor final : public PropertyEditor {
public:
    explicit DateEditor(QWidget* parent)
        : PropertyEditor(parent), field_(fill(new NoWheelUnfocused<QDateTimeEdit>(this)))
    {
        field_->setDateTimeRange(kBlankDate, kLastDate);
        // Qt shows this text when the field stands at its minimum, so kBlankDate must stay the
        // lower end of the range. It is a space because an empty text would switch the feature
        // off.
        field_->setSpecialValueText(QStringLiteral(" "));
        field_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        field_->setCalendarPopup(true);
        field_->setKeyboardTracking(false);
        connect(field_, &QDateTimeEdit::editingFinished, this, [this] {
            QDateTime value = field_->dateTime();
            // Leaving the field untouched gives shown_ again, and the blank is no date to put, so
            // neither is reported.
            if (value == shown_ || value == kBlankDate) return;
            emit committed(value);
        });
    }
    void showValue(const QVariant& value) override { show(value.toDateTime()); }
    void showBlank() override { show(kBlankDate); }
    bool isEditing() const override { return field_->hasFocus() && field_->dateTime() != shown_; }

private:
    void show(const QDateTime& value)
    {
        // An invalid date, such as a value that does not convert, is shown as the blank. Storing
        // kBlankDate rather than the invalid value keeps the comparisons with the field true.
        shown_ = value.isValid() ? value : kBlankDate;
        if (field_->dateTime() != shown_) field_->setDateTime(shown_);
    }

    QDateTimeEdit* field_;
    QDateTime shown_;
};

// --- Font ---------------------------------------------------------------------------------

QString describe(const host::Font::Attributes& font)
{
    // Arial at 8.25 points in bold reads "Arial, 8.25 pt, bold" in an English locale; four
    // significant digits are enough for quarter points.
    QString text = QCoreApplication::translate("qthost::PropertyEditors", "%1, %2 pt")
                       .arg(QString::fromStdU16String(font.name), QLocale().toString(font.size, 'g', 4));
    if (font.bold) text += QCoreApplication::translate("qthost::PropertyEditors", ", bold");
    if (font.italic) text += QCoreApplication::translate("qthost::PropertyEditors", ", italic");
    if (font.underline) text += QCoreApplication::translate("qthost::PropertyEditors", ", underline");
    if (font.strikethrough) text += QCoreApplication::translate("qthost::PropertyEditors", ", strikethrough");
    return text;
}

// The attributes of what the font dialog gave. A face the user left as it was keeps the
// design name it shows ("Arial" stays "Arial", not the installed face that shows it).
host::Font::Attributes attributesOf(const QFont& chosen, const host::Font::Attributes* before)
{
    host::Font::Attributes font;
    font.name = chosen.family().toStdU16String();
    // before is null when no font is shown or when a plain QFont is read; the chosen family then
    // stands as it is.
    if (before && faceFor(before->name) == chosen.family()) font.name = before->name;
    font.size = static_cast<host::Single>(chosen.pointSizeF());
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikethrough = chosen.strikeOut();
    return font;
}

class FontEditor final : public PropertyEditor {
public:
    FontEditor(DialogProvider& dialogs, QWidget* parent)
        : PropertyEditor(parent), dialogs_(dialogs), button_(fill(new QPushButton(this)))
    {
        button_->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px"));
        connect(button_, &QPushButton::clicked, this, [this] { choose(); });
    }
    void showValue(const QVariant& value) override
    {
        // Cleared first, so a null font reference or a value of another type leaves the button
        // without text instead of with the previous font.
        shown_.reset();
        if (value.typeId() == qMetaTypeId<host::FontRef>()) {
            // The attributes are copied, so a later change to the font object does not alter what
            // an edit starts from.
            if (host::FontRef font = value.value<host::FontRef>()) shown_ = font->attributes();
        } else if (value.typeId() == QMetaType::QFont) {
            shown_ = attributesOf(value.value<QFont>(), nullptr);
        }
        button_->setText(shown_ ? describe(*shown_) : QString());
    }
    void showBlank() override
    {
        shown_.reset();
        button_->setText({});
    }

private:
    void choose()
    {
        QFont initial = shown_ ? toQFont(*shown_) : font();
        std::optional<QFont> chosen = dialogs_.chooseFont(initial, this);
        // No font means the dialog was cancelled: nothing is sent and the button keeps its text.
        if (!chosen) return;
        // A new font object is made for each choice, so the one the control holds is not changed
        // behind its back.
        emit committed(QVariant::fromValue(std::make_shared<host::Font>(attributesOf(*chosen, shown_ ? &*shown_ : nullptr))));
    }

    DialogProvider& dialogs_;
    QPushButton* button_;
    std::optional<host::Font::Attributes> shown_;
};

// --- Picture ------------------------------------------------------------------------------

class PictureEditor final : public PropertyEditor {
public:
    PictureEditor(DialogProvider& dialogs, QWidget* parent)
        : PropertyEditor(parent), dialogs_(dialogs), button_(fillWithMenuButton(Qt::ToolButtonTextOnly))
    {
        QMenu* menu = button_->menu();
        QAction* fromFile = menu->addAction(QCoreApplication::translate("qthost::PropertyEditors", "From file..."),
                                            this, [this] { chooseFile(); });
        // The object names stay the same in every language, unlike the menu texts, so the actions
        // can be looked up by them.
        fromFile->setObjectName(QStringLiteral("pictureFromFile"));
        QAction* none = menu->addAction(QCoreApplication::translate("qthost::PropertyEditors", "None"), this,
                                        [this] { emit committed(QVariant::fromValue(host::PictureRef())); });
        none->setObjectName(QStringLiteral("pictureNone"));
    }
    void showValue(const QVariant& value) override
    {
        // A value that holds no picture reference converts to a null one and reads "(none)".
        // showBlank leaves the button empty instead, which keeps "no picture" apart from "the
        // controls disagree".
        host::PictureRef picture = value.value<host::PictureRef>();
        button_->setText(picture ? QCoreApplication::translate("qthost::PropertyEditors", "Picture, %1 x %2")
                                       .arg(picture->widthPixels())
                                       .arg(picture->heightPixels())
                                 : QCoreApplication::translate("qthost::PropertyEditors", "(none)"));
    }
    void showBlank() override { button_->setText({}); }

private:
    void chooseFile()
    {
        std::optional<QString> path = dialogs_.choosePictureFile(this);
        if (!path) return;
        std::string error;
        host::PictureRef picture = readPicture(*path, error);
        // On failure readPicture's error text becomes the message, and the button goes on showing
        // the picture it had.
        if (!picture) {
            emit rejected(QString::fromStdString(error));
            return;
        }
        emit committed(QVariant::fromValue(picture));
    }

    DialogProvider& dialogs_;
    QToolButton* button_;
};

// --- the table of editors -----------------------------------------------------------------

template <typename T>
PropertyEditor* wholeNumbers(DialogProvider&, QWidget* parent)
{
    // T must be a whole-number type: for a floating type min() is the smallest positive value, not
    // the lowest.
    return new WholeNumberEditor(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), parent);
}

// One row of the table below. make is a plain function pointer, so a lambda used for it cannot
// capture anything and gets what it needs as arguments.
struct EditorKind {
    rt::TypeCode type;
    PropertyEditor* (*make)(DialogProvider& dialogs, QWidget* parent);
};

// The first row with the wanted type wins, so a type should stand here once. A new kind of editor
// needs a row here to be reachable through createEditor.
constexpr EditorKind kEditors[] = {
    {rt::TypeCode::Boolean, [](DialogProvider&, QWidget* p) -> PropertyEditor* { return new BooleanEditor(p); }},
    {rt::TypeCode::Integer, &wholeNumbers<host::Integer>},
    {rt::TypeCode::Long, &wholeNumbers<host::Long>},
    {rt::TypeCode::Single, [](DialogProvider&, QWidget* p) -> PropertyEditor* { return new NumberEditor(7, p); }},
    {rt::TypeCode::Double, [](DialogProvider&, QWidget* p) -> PropertyEditor* { return new NumberEditor(15, p); }},
    {rt::TypeCode::Date, [](DialogProvider&, QWidget* p) -> PropertyEditor* { return new DateEditor(p); }},
    {rt::TypeCode::String, [](DialogProvider&, QWidget* p) -> PropertyEditor* { return new TextEditor(p); }},
    {rt::TypeCode::Color, [](DialogProvider& d, QWidget* p) -> PropertyEditor* { return new ColorEditor(d, p); }},
    {rt::TypeCode::Picture, [](DialogProvider& d, QWidget* p) -> PropertyEditor* { return new PictureEditor(d, p); }},
    {rt::TypeCode::Font, [](DialogProvider& d, QWidget* p) -> PropertyEditor* { return new FontEditor(d, p); }},
};

}  // namespace

PropertyEditor* createEditor(rt::TypeCode type, DialogProvider& dialogs, QWidget* parent)
{
    for (const EditorKind& kind : kEditors)
        if (kind.type == type) return kind.make(dialogs, parent);
    // A type without a row gives null, which the caller has to expect.
    return nullptr;
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Equality of two references asks whether they point to one object. Two controls with separate
    // but equal fonts would then seem to disagree, so fonts are compared by content.
    const int font = qMetaTypeId<host::FontRef>();
    if (a.typeId() == font && b.typeId() == font) {
        host::FontRef x = a.value<host::FontRef>();
        host::FontRef y = b.value<host::FontRef>();
        // Two null references are the same and a null differs from a font; this also keeps the
        // line below from dereferencing null.
        if (!x || !y) return x == y;
        return x->attributes() == y->attributes();
    }
    return a == b;
}

}  // namespace qthost
