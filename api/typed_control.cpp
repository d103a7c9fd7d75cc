/*
 * Carries typed calls to the generic widget's get(), put() and callByRef() by member name, and
 * turns the returned status into a result plus an error text. readControl(), writeControl() and
 * invokeControl() share error_, which a failure fills and the next success clears. Reports from
 * the control come back through two connections to the virtual changed() and raised(), which do
 * nothing here and are there for derived classes to override.
 */
#include "ctlhost/typed_control.h"

#include <QPalette>

#include "container/qt/services/font_map.h"
#include "container/qt/services/picture.h"
#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/system_colors.h"
#include "container/qt/widgets/default_loader.h"
#include "runtime/client.h"

namespace ctlhost {

const QLoggingCategory& controlCategory()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static const QLoggingCategory category("ctlhost.control");
    return category;
}

TypedControl::TypedControl(const QString& progId, QWidget* parent) : qthost::ControlWidget(parent)
{
    QString why;
    if (!create(qthost::defaultLoader(), progId, &why)) {
        error_ = QStringLiteral("cannot create %1: %2").arg(progId, why);
        qCWarning(controlCategory).noquote() << error_;
    }
    // Connected once the control is made: its first-time initialisation reports changes
    // before the generated class that emits their signals exists.
    connect(this, &ControlWidget::propertyChanged, this, &TypedControl::onPropertyChanged);
    // The lambda runs when an event arrives, after construction, so the virtual call reaches the
    // derived class's override.
    connect(this, &ControlWidget::eventRaised, this, [this](const QString& name) { raised(name); });
}

// The control closes after this class's part is gone; its last reports reach no one.
TypedControl::~TypedControl() { disconnect(this, nullptr, this, nullptr); }

QString TypedControl::errorString() const { return error_; }

void TypedControl::changed(const QString&) {}
void TypedControl::raised(const QString&) {}

void TypedControl::fail(const QString& what, host::Status status) const
{
    error_ = QStringLiteral("%1: %2").arg(what, QString::fromStdString(rt::statusText(status)));
}

QVariant TypedControl::readControl(const char* name) const
{
    host::Status status = host::Status::Ok;
    // The cast lets property getters stay const although the read goes through a non-const widget;
    // error_ is mutable for the same reason.
    QVariant value = const_cast<TypedControl*>(this)->get(QString::fromLatin1(name), &status);
    if (host::failed(status)) {
        fail(QStringLiteral("reading %1").arg(QLatin1String(name)), status);
        return {};
    }
    error_.clear();
    return value;
}

QVariant TypedControl::lastWritten(const char* name) const
{
    error_.clear();
    // Keys match by exact case here, unlike in onPropertyChanged(), so reads must spell the name
    // as the write did.
    return written_.value(QByteArray(name));
}

bool TypedControl::writeControl(const char* name, const QVariant& value)
{
    // Writes can nest: if a slot run during the put of A writes B, writing_ becomes B and then A
    // again, so later reports of A are still held back.
    const char* outer = writing_;
    writing_ = name;
    const host::Status status = put(QString::fromLatin1(name), value);
    writing_ = outer;
    if (host::failed(status)) {
        fail(QStringLiteral("writing %1").arg(QLatin1String(name)), status);
        qCWarning(controlCategory).noquote()
            << QStringLiteral("%1 (%2): %3").arg(objectName().isEmpty() ? QStringLiteral("a control") : objectName(),
                                                 className(), error_);
        return false;
    }
    error_.clear();
    // Stored before changed(), so a slot on the change signal already finds the new value in
    // lastWritten(). A refused write leaves the earlier value.
    written_.insert(QByteArray(name), value);
    changed(QString::fromLatin1(name));
    return true;
}

bool TypedControl::invokeControl(const char* name, QVariantList& args, QVariant* result)
{
    const host::Status status = callByRef(QString::fromLatin1(name), args, result);
    if (host::failed(status)) {
        fail(QStringLiteral("calling %1").arg(QLatin1String(name)), status);
        return false;
    }
    error_.clear();
    return true;
}

// A change the control reports while this class writes the same property is signalled
// once, after the write.
void TypedControl::onPropertyChanged(const QString& name)
{
    if (writing_ && name.compare(QLatin1String(writing_), Qt::CaseInsensitive) == 0) return;
    changed(name);
}

bool TypedControl::asBool(const QVariant& value) { return value.toBool(); }
int TypedControl::asInt(const QVariant& value) { return value.toInt(); }
double TypedControl::asDouble(const QVariant& value) { return value.toDouble(); }
QString TypedControl::asString(const QVariant& value) { return value.toString(); }
QDateTime TypedControl::asDateTime(const QVariant& value) { return value.toDateTime(); }

// OLE_COLOR arrives as its int bits; a system colour shows as the widget's palette has it.
QColor TypedControl::asColor(const QVariant& value) const
{
    // Without this test an invalid value would convert to 0, which is black, instead of an invalid
    // QColor.
    if (!value.isValid()) return {};
    // The cast keeps the bits: a system colour has the top bit set and arrives negative, so
    // -2147483633 becomes 0x8000000F.
    return qthost::toQColor(host::Color{static_cast<std::uint32_t>(value.toInt())}, palette());
}

QFont TypedControl::asFont(const QVariant& value)
{
    // A variant that holds no font gives an empty reference, hence the test before it is used.
    const auto font = value.value<host::FontRef>();
    return font ? qthost::toQFont(font->attributes()) : QFont();
}

QPixmap TypedControl::asPixmap(const QVariant& value)
{
    const auto picture = value.value<host::PictureRef>();
    return picture ? QPixmap::fromImage(qthost::imageOf(*picture)) : QPixmap();
}

QVariant TypedControl::forControl(const QPixmap& value)
{
    return value.isNull() ? QVariant() : QVariant(value.toImage());
}

}  // namespace ctlhost
