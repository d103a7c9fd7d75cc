/*
 * Turns a fixed table of typed control classes into Qt Designer widget-box entries. A TypedClass
 * row holds the meta-object, ProgID, header and maker function, and a TypedEntry answers Designer
 * from its own copy of that row. Designer reads domXml() for the form snippet of a new widget and
 * calls createWidget() for the live one, so both must speak of the same class.
 */
#include "plugins/designer/typed_entry.h"

#include <QPixmap>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <ctlhost/clock.h>
#include <ctlhost/compass.h>

#include "plugins/designer/control_entry.h"

namespace designerplugin {
namespace {

constexpr const char* kGroup = "Controls";

template <typename Typed>
TypedClass typedClass(const char* header)
{
    // The lambda captures nothing, so it converts to the plain function pointer in TypedClass. The
    // row stores bare pointers, so header must outlive it, as a string literal does.
    return {&Typed::staticMetaObject, Typed::kProgId, header,
            [](QWidget* parent) -> ctlhost::TypedControl* { return new Typed(parent); }};
}

// "Clock" for ctlhost::Clock.
QString shortName(const QMetaObject& meta)
{
    const QString name = QString::fromLatin1(meta.className());
    // For "ctlhost::Clock" the last colon is at index 8, so the name starts at 9. Without a colon
    // lastIndexOf gives -1 and the whole name is kept.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

}  // namespace

const std::vector<TypedClass>& typedClasses()
{
    static const std::vector<TypedClass> classes{typedClass<ctlhost::Clock>("ctlhost/clock.h"),
                                                 typedClass<ctlhost::Compass>("ctlhost/compass.h")};
    return classes;
}

TypedEntry::TypedEntry(const TypedClass& cls, QImage picture, QSizeF designSize)
    : class_(cls), picture_(std::move(picture)), designSize_(designSize)
{
}

QString TypedEntry::name() const { return QString::fromLatin1(class_.meta->className()); }
QString TypedEntry::group() const { return QString::fromLatin1(kGroup); }
QString TypedEntry::displayName() const
{
    return QStringLiteral("%1 (%2)").arg(shortName(*class_.meta), QString::fromLatin1(class_.progId));
}
QString TypedEntry::toolTip() const { return displayName(); }
QString TypedEntry::whatsThis() const
{
    return QStringLiteral("The %1 control as the typed class %2, with its properties, slots and signals.")
        .arg(QString::fromLatin1(class_.progId), name());
}
QString TypedEntry::includeFile() const { return QString::fromLatin1(class_.header); }

QIcon TypedEntry::icon() const
{
    // Built on first request, because a QPixmap needs the running GUI application while a QImage
    // does not.
    if (icon_.isNull() && !picture_.isNull()) icon_ = QIcon(QPixmap::fromImage(picture_));
    return icon_;
}

// In a form that Designer is editing the control sees design mode, as in ctlhost design.
QWidget* TypedEntry::createWidget(QWidget* parent)
{
    ctlhost::TypedControl* widget = class_.make(parent);
    // A null parent counts as outside any form, so setAmbient() then gets true.
    const bool inFormBeingEdited = parent && QDesignerFormWindowInterface::findFormWindow(parent);
    widget->setAmbient(!inFormBeingEdited, host::Font::Attributes{});
    return widget;
}

QString TypedEntry::domXml() const
{
    QString objectName = shortName(*class_.meta);
    objectName[0] = objectName[0].toLower();
    const QSize size = pixelsOnScreen(designSize_);
    // The first arg() fills %1 to %3 together; each later one fills the lowest marker left, so
    // width, height and header must stay in this order.
    return QStringLiteral(
               "<ui language=\"c++\" displayname=\"%1\">\n"
               " <widget class=\"%2\" name=\"%3\">\n"
               "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>%4</width><height>%5</height></rect></property>\n"
               " </widget>\n"
               " <customwidgets>\n"
               "  <customwidget>\n"
               "   <class>%2</class>\n"
               "   <header location=\"global\">%6</header>\n"
               "  </customwidget>\n"
               " </customwidgets>\n"
               "</ui>\n")
        .arg(displayName().toHtmlEscaped(), name(), objectName)
        .arg(size.width())
        .arg(size.height())
        .arg(QString::fromLatin1(class_.header));
}

}  // namespace designerplugin
