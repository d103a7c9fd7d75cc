// A stand-in for the property sheet while the real one is built beside this one: one text
// field per readable and writable property, named after it, sending what is typed to the
// sink. It goes when the real sheet lands.

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "container/qt/designer/property_sheet.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "runtime/description.h"

namespace qthost {
namespace {

// Keeps what the sheet must remember between calls, since PropertySheet declares no data of its
// own. The sheet owns it as a child object. The controls and the form are held weakly: their
// pointers turn null when a widget is destroyed, so test them before use.
class SheetState final : public QObject {
public:
    SheetState(PropertyEditSink& sink, QObject* parent) : QObject(parent), sink(sink)
    {
        setObjectName(QStringLiteral("sheetState"));
    }
    PropertyEditSink& sink;
    QList<QPointer<ControlWidget>> controls;
    QPointer<FormWidget> form;
    QWidget* rows = nullptr;
    QFormLayout* layout = nullptr;
    QLabel* error = nullptr;
};

// SheetState has no Q_OBJECT macro, so the search asks for a plain QObject and the cast relies on
// no other direct child bearing this name. Call it only once the constructor has made the state.
SheetState& stateOf(const PropertySheet& sheet)
{
    return *static_cast<SheetState*>(sheet.findChild<QObject*>(QStringLiteral("sheetState"),
                                                              Qt::FindDirectChildrenOnly));
}

// A font reads as name and size, such as "Sans, 10"; a null font reference falls through to the
// variant's own text.
QString shown(const QVariant& value)
{
    if (value.canConvert<host::FontRef>())
        if (host::FontRef font = value.value<host::FontRef>())
            return QStringLiteral("%1, %2").arg(QString::fromStdU16String(font->name())).arg(font->size());
    return value.toString();
}

void clearRows(SheetState& state)
{
    while (state.layout->rowCount() > 0) state.layout->removeRow(0);
    state.error->clear();
}

void addRow(PropertySheet& sheet, SheetState& state, const QString& name, bool forForm)
{
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("property_") + name);
    state.layout->addRow(name, field);
    QObject::connect(field, &QLineEdit::returnPressed, &sheet, [&sheet, &state, field, name, forForm] {
        QString error;
        bool ok = false;
        if (forForm) {
            ok = state.sink.editForm(name, field->text(), &error);
        } else {
            QList<ControlWidget*> targets;
            for (const auto& control : state.controls)
                if (control) targets << control;
            ok = state.sink.editControls(targets, name, field->text(), &error);
        }
        state.error->setText(ok ? QString() : error);
        sheet.refresh();
    });
}

}  // namespace

PropertySheet::PropertySheet(PropertyEditSink& sink, QWidget* parent) : QWidget(parent)
{
    auto* state = new SheetState(sink, this);
    auto* layout = new QVBoxLayout(this);
    state->rows = new QWidget;
    state->layout = new QFormLayout(state->rows);
    state->error = new QLabel;
    state->error->setObjectName(QStringLiteral("sheetError"));
    state->error->setWordWrap(true);
    layout->addWidget(state->rows);
    layout->addWidget(state->error);
    layout->addStretch();
}

// Rows come from the type information of the first control alone, while an edit goes to the whole
// selection. An empty selection, or a first control without type information, leaves the sheet
// with no rows.
void PropertySheet::showControls(const QList<ControlWidget*>& selection)
{
    SheetState& state = stateOf(*this);
    clearRows(state);
    state.form = nullptr;
    state.controls.clear();
    for (ControlWidget* control : selection) state.controls << control;
    const rt::ClassDescription* cls = nullptr;
    if (selection.isEmpty() || !selection.front()->dispatch() ||
        host::failed(selection.front()->dispatch()->typeInfo(cls)) || !cls)
        return;
    for (const rt::Member& member : cls->members)
        if (member.kind == rt::MemberKind::Property && member.get && member.put)
            addRow(*this, state, QString::fromUtf8(member.name.data(), static_cast<qsizetype>(member.name.size())), false);
    refresh();
}

void PropertySheet::showForm(FormWidget* form)
{
    SheetState& state = stateOf(*this);
    clearRows(state);
    state.controls.clear();
    state.form = form;
    for (const char* name : {"Caption", "Width", "Height", "Font", "BackColor"})
        addRow(*this, state, QString::fromLatin1(name), true);
    refresh();
}

void PropertySheet::refresh()
{
    SheetState& state = stateOf(*this);
    // The first control supplies the values. If it has been destroyed, form is null as well and
    // the fields keep their last text.
    ControlWidget* control = state.controls.isEmpty() ? nullptr : state.controls.front().data();
    for (QLineEdit* field : state.rows->findChildren<QLineEdit*>()) {
        // The field being typed in keeps its text, or a refresh during typing would overwrite it.
        if (field->hasFocus()) continue;
        // sizeof counts the closing zero, so 10 - 1 = 9 characters are cut and "property_Width"
        // gives "Width".
        const QString name = field->objectName().mid(int(sizeof("property_") - 1));
        if (control) {
            field->setText(shown(control->get(name)));
        } else if (state.form) {
            // A form with no back colour set shows Button face. The cast to int makes system
            // colours negative: 0x80000000 + 15 shows as -2147483633.
            const FormWidget& form = *state.form;
            if (name == QLatin1String("Caption")) field->setText(form.caption());
            else if (name == QLatin1String("Width")) field->setText(QString::number(form.sizeInTwips().width()));
            else if (name == QLatin1String("Height")) field->setText(QString::number(form.sizeInTwips().height()));
            else if (name == QLatin1String("Font"))
                field->setText(QStringLiteral("%1, %2").arg(QString::fromStdU16String(form.formFont().name)).arg(form.formFont().size));
            else if (name == QLatin1String("BackColor"))
                field->setText(QString::number(static_cast<int>(form.backColor().value_or(host::system_color::ButtonFace).value)));
        }
    }
}

}  // namespace qthost
