/*
 * Converts values between Qt's QVariant and the controls' host::Variant by switching on the type
 * of the source. Fonts and pictures travel as shared object references, and a QFont or QImage is
 * first wrapped in a new host object. The two directions are not exact inverses: narrower numbers
 * widen on the way to Qt, and a colour given as a QColor loses its alpha. Only the direction into
 * the controls reports a type it cannot convert.
 */
#include "container/qt/services/qvariant_convert.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <chrono>
#include <limits>

#include "container/qt/services/picture.h"
#include "container/qt/services/time_services.h"
#include "host/dates.h"

namespace qthost {

host::Status fromQVariant(const QVariant& in, host::Variant& out)
{
    if (!in.isValid() || in.isNull()) {
        out = host::Variant();
        return host::Status::Ok;
    }
    switch (in.typeId()) {
    case QMetaType::Bool: out = host::toBoolean(in.toBool()); return host::Status::Ok;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: out = static_cast<host::Long>(in.toInt()); return host::Status::Ok;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: {
        // The range is tested on the double, before any narrowing, so a large unsigned value
        // cannot wrap into range. 3000000000 exceeds the largest Long, 2147483647, and stays a
        // double.
        double value = in.toDouble();
        if (value >= std::numeric_limits<host::Long>::min() &&
            value <= std::numeric_limits<host::Long>::max())
            out = static_cast<host::Long>(in.toLongLong());
        else
            out = value;
        return host::Status::Ok;
    }
    case QMetaType::Float: out = in.toFloat(); return host::Status::Ok;
    case QMetaType::Double: out = in.toDouble(); return host::Status::Ok;
    case QMetaType::QString: out = in.toString().toStdU16String(); return host::Status::Ok;
    case QMetaType::QDateTime: out = toDate(in.toDateTime()); return host::Status::Ok;
    // A date without a time becomes midnight at its start.
    case QMetaType::QDate: out = toDate(QDateTime(in.toDate(), QTime(0, 0))); return host::Status::Ok;
    case QMetaType::QTime: {
        // A time without a date goes on day 0, as milliseconds since midnight.
        out = host::makeDate(0, std::chrono::milliseconds{in.toTime().msecsSinceStartOfDay()});
        return host::Status::Ok;
    }
    case QMetaType::QColor: {
        QColor c = in.value<QColor>();
        // Red goes in the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 gives
        // 0x000080FF.
        out = host::Color{static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16))};
        return host::Status::Ok;
    }
    case QMetaType::QFont: {
        QFont f = in.value<QFont>();
        host::Font::Attributes a{f.family().toStdU16String(), static_cast<host::Single>(f.pointSizeF()),
                                 f.bold(), f.italic(), f.underline(), f.strikeOut()};
        out = host::ObjectRef(std::make_shared<host::Font>(std::move(a)));
        return host::Status::Ok;
    }
    case QMetaType::QImage:
        out = host::ObjectRef(std::make_shared<QtPicture>(in.value<QImage>()));
        return host::Status::Ok;
    default: break;
    }
    // These types get their ids when they are registered at run time, so they cannot be case
    // labels above.
    if (in.typeId() == qMetaTypeId<host::FontRef>()) {
        out = host::ObjectRef(in.value<host::FontRef>());
        return host::Status::Ok;
    }
    if (in.typeId() == qMetaTypeId<host::PictureRef>()) {
        out = host::ObjectRef(in.value<host::PictureRef>());
        return host::Status::Ok;
    }
    if (in.typeId() == qMetaTypeId<host::Color>()) {
        out = in.value<host::Color>();
        return host::Status::Ok;
    }
    // out keeps its earlier value here.
    return host::Status::TypeMismatch;
}

QVariant toQVariant(const host::Variant& value)
{
    switch (value.type()) {
    case host::VarType::Empty: return {};
    // Both integer widths become int, so an I2 sent back through fromQVariant() returns as I4.
    case host::VarType::I2: return QVariant(static_cast<int>(value.i2()));
    case host::VarType::I4: return QVariant(static_cast<int>(value.i4()));
    case host::VarType::R4: return QVariant(static_cast<double>(value.r4()));
    case host::VarType::R8: return QVariant(value.r8());
    case host::VarType::Date: return QVariant(toDateTime(value.date()));
    case host::VarType::BStr: return QVariant(QString::fromStdU16String(value.bstr()));
    case host::VarType::Bool: return QVariant(host::isTrue(value.boolean()));
    case host::VarType::Dispatch: {
        const host::ObjectRef& object = value.object();
        if (!object) return {};
        // The static casts rely on kind() alone: an object that reports Font must be a host::Font,
        // and likewise for Picture. The QVariant shares ownership of the object.
        if (object->kind() == host::ObjectKind::Font)
            return QVariant::fromValue(std::static_pointer_cast<host::Font>(object));
        if (object->kind() == host::ObjectKind::Picture)
            return QVariant::fromValue(std::static_pointer_cast<host::Picture>(object));
        // An object of another kind gives an invalid QVariant, the same result as a null reference
        // or Empty.
        return {};
    }
    }
    return {};
}

}  // namespace qthost
