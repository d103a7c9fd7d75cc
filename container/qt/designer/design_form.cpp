#include "container/qt/designer/design_form.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>

#include "container/qt/designer/form_items.h"
#include "container/qt/designer/grid_form_widget.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/widgets/control_widget.h"

namespace qthost {
namespace {

host::Font::Attributes attributesOf(const QVariant& value, bool* ok)
{
    *ok = true;
    if (value.canConvert<host::FontRef>())
        if (host::FontRef font = value.value<host::FontRef>()) return font->attributes();
    if (value.typeId() == QMetaType::QFont) {
        QFont font = value.value<QFont>();
        return {font.family().toStdU16String(), static_cast<host::Single>(font.pointSizeF()),
                font.bold(), font.italic(), font.underline(), font.strikeOut()};
    }
    *ok = false;
    return {};
}

bool colorOf(const QVariant& value, host::Color& color)
{
    if (value.metaType() == QMetaType::fromType<host::Color>()) {
        color = value.value<host::Color>();
        return true;
    }
    if (value.typeId() == QMetaType::QColor) {
        QColor c = value.value<QColor>();
        color = host::Color{static_cast<std::uint32_t>(c.red() | c.green() << 8 | c.blue() << 16)};
        return true;
    }
    bool ok = false;
    qlonglong bits = value.toLongLong(&ok);
    if (!ok || bits < INT32_MIN || bits > UINT32_MAX) return false;
    color = host::Color{static_cast<std::uint32_t>(bits)};
    return true;
}

}  // namespace

DesignForm::DesignForm(rt::Loader& loader, QObject* parent)
    : QObject(parent), loader_(loader), widget_(new GridFormWidget)
{
    widget_->setObjectName(QStringLiteral("designForm"));
    widget_->setUserMode(false);
    reset();
}

DesignForm::~DesignForm()
{
    // The controls go before the loader that made them may unload their libraries.
    if (widget_) {
        widget_->clear();
        if (!widget_->parent()) delete widget_.data();
    }
}

GridFormWidget& DesignForm::widget() const { return *widget_; }

// --- the whole form ----------------------------------------------------------------------

void DesignForm::reset()
{
    doc::FormDocument empty;
    empty.width = static_cast<host::Single>(kNewFormWidth);
    empty.height = static_cast<host::Single>(kNewFormHeight);
    empty.caption = "Form1";
    load(empty, QString());
}

QStringList DesignForm::load(const doc::FormDocument& document, const QString& source)
{
    OwnChanges own(*this);
    select({});  // before the items go, so nobody is left showing one
    QStringList problems = loadItems(*widget_, loader_, document, source);
    for (QWidget* item : items()) watch(item);
    emit itemsChanged();
    return problems;
}

bool DesignForm::toDocument(doc::FormDocument& document, QString* error) const
{
    OwnChanges own(*this);
    return itemsDocument(*widget_, document, error);
}

// --- items ---------------------------------------------------------------------------------

QList<QWidget*> DesignForm::items() const { return formItems(*widget_); }

QWidget* DesignForm::item(const QString& name) const
{
    for (QWidget* item : items())
        if (item->objectName().compare(name, Qt::CaseInsensitive) == 0) return item;
    return nullptr;
}

bool DesignForm::nameTaken(const QString& name, const QWidget* except) const
{
    QWidget* found = item(name);
    return found && found != except;
}

void DesignForm::watch(QWidget* item)
{
    auto* control = qobject_cast<ControlWidget*>(item);
    if (!control) return;
    QPointer<ControlWidget> guarded(control);
    connect(control, &ControlWidget::propertyChanged, this, [this, guarded](const QString& name) {
        if (ownChanges_ == 0 && guarded) emit controlChanged(guarded, name);
    });
}

ControlWidget* DesignForm::place(const QString& progId, const QString& name, const QRect& rect,
                                 QString* error)
{
    OwnChanges own(*this);
    double tpp = widget_->twipsPerPixel();
    ControlWidget* control =
        widget_->addControl(loader_, progId, name, QPointF(rect.x() * tpp, rect.y() * tpp), error);
    if (!control) return nullptr;
    if (!rect.size().isEmpty()) {
        control->resize(rect.size());
        control->layOutNow();
    }
    watch(control);
    emit itemsChanged();
    return control;
}

QWidget* DesignForm::insert(const doc::ControlEntry& entry, int index, QString* problem)
{
    OwnChanges own(*this);
    QList<QWidget*> before = items();
    QWidget* item = addItem(*widget_, loader_, entry, problem);
    if (index >= 0 && index < before.size()) item->stackUnder(before[index]);
    watch(item);
    emit itemsChanged();
    return item;
}

void DesignForm::remove(QWidget* item)
{
    if (!item) return;
    OwnChanges own(*this);
    if (isSelected(item)) {
        // Deselected before it goes, so nobody is left showing it.
        QList<QWidget*> rest = selection();
        rest.removeAll(item);
        select(rest);
    }
    delete item;
    pruneSelection();
    emit itemsChanged();
}

QStringList DesignForm::stackOrder() const
{
    QStringList names;
    for (QWidget* item : items()) names << item->objectName();
    return names;
}

void DesignForm::restack(const QStringList& bottomFirst)
{
    for (const QString& name : bottomFirst)
        if (QWidget* found = item(name)) found->raise();
    emit itemsChanged();
}

void DesignForm::setGeometryOf(QWidget* item, const QRect& rect)
{
    if (!item || item->geometry() == rect) return;
    OwnChanges own(*this);
    item->setGeometry(rect);
    // The control lays itself out before the sheet and the handles read it back.
    if (auto* control = qobject_cast<ControlWidget*>(item)) control->layOutNow();
    emit itemsChanged();
}

void DesignForm::rename(QWidget* item, const QString& name)
{
    if (!item) return;
    item->setObjectName(name);
    emit itemsChanged();
}

// --- selection -------------------------------------------------------------------------------

QList<QWidget*> DesignForm::selection() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& item : selection_)
        if (item) out.push_back(item);
    return out;
}

QList<ControlWidget*> DesignForm::selectedControls() const
{
    QList<ControlWidget*> out;
    for (QWidget* item : selection())
        if (auto* control = qobject_cast<ControlWidget*>(item)) out.push_back(control);
    return out;
}

bool DesignForm::isSelected(const QWidget* item) const
{
    for (const QPointer<QWidget>& selected : selection_)
        if (selected == item) return true;
    return false;
}

void DesignForm::select(const QList<QWidget*>& chosen)
{
    QList<QPointer<QWidget>> next;
    for (QWidget* item : chosen)
        if (item && !next.contains(item) && items().contains(item)) next.push_back(item);
    if (next == selection_) return;
    selection_ = next;
    emit selectionChanged();
}

void DesignForm::selectNames(const QStringList& names)
{
    QList<QWidget*> chosen;
    for (const QString& name : names)
        if (QWidget* found = item(name)) chosen.push_back(found);
    select(chosen);
}

void DesignForm::pruneSelection()
{
    selection_.removeIf([](const QPointer<QWidget>& item) { return item.isNull(); });
}

// --- the form's own properties ---------------------------------------------------------------

const QStringList& DesignForm::formPropertyNames()
{
    static const QStringList kNames{QStringLiteral("Caption"), QStringLiteral("Width"),
                                    QStringLiteral("Height"), QStringLiteral("Font"),
                                    QStringLiteral("BackColor")};
    return kNames;
}

bool DesignForm::isFormProperty(const QString& name)
{
    return formPropertyNames().contains(name, Qt::CaseInsensitive);
}

QVariant DesignForm::formProperty(const QString& name) const
{
    const GridFormWidget& form = *widget_;
    if (name.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) return form.caption();
    if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0) return form.sizeInTwips().width();
    if (name.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0) return form.sizeInTwips().height();
    if (name.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        return QVariant::fromValue(std::make_shared<host::Font>(form.formFont()));
    if (name.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0 && form.backColor())
        return static_cast<int>(form.backColor()->value);
    return {};
}

bool DesignForm::setFormProperty(const QString& name, const QVariant& value, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    GridFormWidget& form = *widget_;
    OwnChanges own(*this);
    if (name.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
        form.setCaption(value.toString());
    } else if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        double twips = value.toDouble(&ok);
        if (!ok || !(twips >= form.twipsPerPixel()) || twips > 1e6)
            return fail(tr("%1 must be a number of twips from %2 to 1000000")
                            .arg(name).arg(form.twipsPerPixel()));
        QSizeF size = form.sizeInTwips();
        if (name.compare(QLatin1String("Width"), Qt::CaseInsensitive) == 0) size.setWidth(twips);
        else size.setHeight(twips);
        form.resizeInTwips(size);
    } else if (name.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        host::Font::Attributes font = attributesOf(value, &ok);
        if (!ok || font.name.empty() || !(font.size > 0)) return fail(tr("Font must be a font with a name and a size"));
        form.setFormFont(font);
    } else if (name.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0) {
        host::Color color;
        if (!value.isValid()) form.setBackColor(std::nullopt);
        else if (colorOf(value, color) && host::isValidColor(color)) form.setBackColor(color);
        else return fail(tr("BackColor must be a colour: a plain colour or a system colour 0 to 30"));
    } else {
        return fail(tr("the form has no property '%1'").arg(name));
    }
    emit itemsChanged();
    return true;
}

}  // namespace qthost
