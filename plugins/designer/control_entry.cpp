#include "plugins/designer/control_entry.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "plugins/designer/designer_control_widget.h"
#include "plugins/designer/property_sheet_factory.h"

namespace designerplugin {
namespace {

// Designer leaves entries of this group out of the widget box.
constexpr const char* kHiddenGroup = "[invisible]";
constexpr const char* kGroup = "Registered controls";

QString widgetClassName() { return QString::fromLatin1(qthost::ControlWidget::staticMetaObject.className()); }

// "clock" for class Clock: Designer numbers further ones clock_2, clock_3 ...
QString objectNameFor(const qthost::CatalogClass& cls)
{
    QString name = cls.name.isEmpty() ? QStringLiteral("control") : cls.name;
    name[0] = name[0].toLower();
    return name;
}

}  // namespace

QSize pixelsOnScreen(QSizeF twips)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return {qRound(twips.width() * dpi / 1440.0), qRound(twips.height() * dpi / 1440.0)};
}

ControlEntry::ControlEntry() = default;

ControlEntry::ControlEntry(qthost::CatalogClass cls) : class_(std::move(cls)) {}

QString ControlEntry::name() const { return class_ ? class_->progId : widgetClassName(); }

QString ControlEntry::group() const { return QString::fromLatin1(class_ ? kGroup : kHiddenGroup); }

QString ControlEntry::toolTip() const
{
    if (!class_) return QStringLiteral("A registered control, of the class its progId property names");
    return QStringLiteral("%1 (class %2)").arg(class_->progId, class_->name);
}

QString ControlEntry::whatsThis() const
{
    if (!class_) return toolTip();
    return QStringLiteral("The %1 control, served by %2 and registered in %3. It is placed as a "
                          "qthost::ControlWidget whose progId is %1.")
        .arg(class_->progId, class_->library, class_->registry);
}

QString ControlEntry::includeFile() const { return QString::fromLatin1(kWidgetHeader); }

QIcon ControlEntry::icon() const
{
    if (icon_.isNull() && class_ && !class_->picture.isNull()) icon_ = QIcon(QPixmap::fromImage(class_->picture));
    return icon_;
}

QWidget* ControlEntry::createWidget(QWidget* parent)
{
    return new DesignerControlWidget(parent, class_ ? class_->progId.toUtf8() : QByteArray());
}

void ControlEntry::initialize(QDesignerFormEditorInterface* core)
{
    // Once per editor: a form builder may have initialised the entry without one before.
    PropertySheetFactory::install(core);
    initialized_ = true;
}

QString ControlEntry::domXml() const
{
    if (!class_) {
        // A ProgID is a name, not a text to translate: Designer and uic treat it so.
        return QStringLiteral(
                   "<ui language=\"c++\">\n"
                   " <widget class=\"%1\" name=\"control\"/>\n"
                   " <customwidgets>\n"
                   "  <customwidget>\n"
                   "   <class>%1</class>\n"
                   "   <propertyspecifications>\n"
                   "    <stringpropertyspecification name=\"progId\" type=\"singleline\" notr=\"true\"/>\n"
                   "   </propertyspecifications>\n"
                   "  </customwidget>\n"
                   " </customwidgets>\n"
                   "</ui>\n")
            .arg(widgetClassName());
    }
    // The entry places a widget of its own name (Designer checks that) at the class's design
    // size, carrying the class in progId; Designer saves it as the widget class.
    const QSize size = pixelsOnScreen(class_->designSize);
    return QStringLiteral(
               "<ui language=\"c++\" displayname=\"%1\">\n"
               " <widget class=\"%1\" name=\"%2\">\n"
               "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect></property>\n"
               "  <property name=\"progId\"><string notr=\"true\">%1</string></property>\n"
               " </widget>\n"
               "</ui>\n")
        .arg(class_->progId.toHtmlEscaped(), objectNameFor(*class_))
        .arg(size.width())
        .arg(size.height());
}

}  // namespace designerplugin
