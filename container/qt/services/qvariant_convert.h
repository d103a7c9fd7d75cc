#pragma once
// Values between Qt and the controls: QVariant <-> host::Variant.

#include <QMetaType>
#include <QVariant>

#include "host/variant.h"

Q_DECLARE_METATYPE(host::FontRef)
Q_DECLARE_METATYPE(host::PictureRef)
// A colour with its raw OLE_COLOR value; unlike a QColor it can name a system colour.
Q_DECLARE_METATYPE(host::Color)

namespace qthost {

// bool -> Bool, int (fitting 16 bits or not) -> I4, other integers -> I4 or R8, float ->
// R4, double -> R8, QString -> BSTR, QDateTime / QDate / QTime -> Date, QColor -> its
// 0x00BBGGRR as I4, host::Color -> its value's bits as I4, host::FontRef / QFont -> a font object, host::PictureRef / QImage -> a
// picture object, an invalid QVariant -> Empty. TypeMismatch for anything else.
host::Status fromQVariant(const QVariant& in, host::Variant& out);

// I2, I4 -> int; R4, R8 -> double; BSTR -> QString; Bool -> bool; Date -> QDateTime;
// fonts and pictures -> host::FontRef / host::PictureRef; Empty -> an invalid QVariant.
QVariant toQVariant(const host::Variant& value);

}  // namespace qthost
