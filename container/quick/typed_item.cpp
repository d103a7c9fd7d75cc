#include "container/quick/typed_item.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPalette>
#include <QPointer>

#include "container/qt/services/font_map.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/system_colors.h"
#include "runtime/client.h"

namespace quickhost {
namespace {
// The category of the typed widget classes: a refused write warns in the same place.
Q_LOGGING_CATEGORY(itemCategory, "ctlhost.control")
}  // namespace

TypedItem::TypedItem(const QString& progId, QQuickItem* parent) : ControlItem(parent)
{
    setProgId(progId);
    if (!isLoaded()) setError(QStringLiteral("cannot create %1").arg(progId));
    // Connected once the control is made: its first-time initialisation reports changes
    // before the generated class that emits their signals exists.
    connect(this, &ControlItem::controlPropertyChanged, this, &TypedItem::onPropertyChanged);
    connect(this, &ControlItem::eventRaised, this, [this](const QString& name) { raised(name); });
}

TypedItem::~TypedItem() { disconnect(this, nullptr, this, nullptr); }

void TypedItem::changed(const QString&) {}
void TypedItem::raised(const QString&) {}

void TypedItem::setError(const QString& error) const
{
    if (error == error_) return;
    error_ = error;
    emit const_cast<TypedItem*>(this)->errorStringChanged();
}

// Each accessor calls the control, whose code may delete the item (a handler, a yield):
// nothing of the item is touched after that.
QVariant TypedItem::readControl(const char* name) const
{
    QPointer<const TypedItem> self(this);
    QVariant value = const_cast<TypedItem*>(this)->get(QString::fromLatin1(name));
    if (!self) return {};
    if (host::failed(lastStatus())) {
        setError(QStringLiteral("reading %1: %2").arg(QLatin1String(name), QString::fromStdString(rt::statusText(lastStatus()))));
        return {};
    }
    return value;
}

QVariant TypedItem::lastWritten(const char* name) const { return written_.value(QByteArray(name)); }

bool TypedItem::writeControl(const char* name, const QVariant& value)
{
    const char* outer = writing_;
    writing_ = name;
    QPointer<TypedItem> self(this);
    const bool done = put(QString::fromLatin1(name), value);
    if (!self) return done;
    writing_ = outer;
    if (!done) {
        setError(QStringLiteral("writing %1: %2").arg(QLatin1String(name), QString::fromStdString(rt::statusText(lastStatus()))));
        qCWarning(itemCategory).noquote() << QStringLiteral("%1 (%2): %3")
                                                 .arg(objectName().isEmpty() ? QStringLiteral("a control") : objectName(),
                                                      progId(), error_);
        return false;
    }
    setError({});
    written_.insert(QByteArray(name), value);
    changed(QString::fromLatin1(name));
    return true;
}

bool TypedItem::invokeControl(const char* name, QVariantList& args, QVariant* result)
{
    QPointer<TypedItem> self(this);
    QVariant value = call(QString::fromLatin1(name), args);
    if (!self) return false;  // gone inside its own control's code: the call did not finish here
    if (host::failed(lastStatus())) {
        setError(QStringLiteral("calling %1: %2").arg(QLatin1String(name), QString::fromStdString(rt::statusText(lastStatus()))));
        return false;
    }
    if (result) *result = value;
    return true;
}

void TypedItem::onPropertyChanged(const QString& name)
{
    if (writing_ && name.compare(QLatin1String(writing_), Qt::CaseInsensitive) == 0) return;
    changed(name);
}

// OLE_COLOR arrives as its int bits; a system colour shows as the application's palette has it.
QColor TypedItem::asColor(const QVariant& value)
{
    if (!value.isValid()) return {};
    return qthost::toQColor(host::Color{static_cast<std::uint32_t>(value.toInt())}, QGuiApplication::palette());
}

QFont TypedItem::asFont(const QVariant& value)
{
    const auto font = value.value<host::FontRef>();
    return font ? qthost::toQFont(font->attributes()) : QFont();
}

QPixmap TypedItem::asPixmap(const QVariant& value)
{
    const auto picture = value.value<host::PictureRef>();
    return picture ? QPixmap::fromImage(qthost::imageOf(*picture)) : QPixmap();
}

QVariant TypedItem::forControl(const QPixmap& value) { return value.isNull() ? QVariant() : QVariant(value.toImage()); }

}  // namespace quickhost
