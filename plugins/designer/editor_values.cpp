#include "plugins/designer/editor_values.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
// Only for the string type Designer hands over when it reads a form file; see fromEditorValue.
#include <QtDesigner/private/qdesigner_utils_p.h>

#include "container/qt/services/qvariant_convert.h"
#include "container/qt/services/system_colors.h"

namespace designerplugin {
namespace {

using rt::TypeCode;

struct EditorRow {
    TypeCode type;
    QMetaType::Type editor;
};

// Picture has no row: a picture would need Designer's resource editor and a form file that
// carries the image, so forms made in Designer leave a control's picture as it is.
constexpr EditorRow kEditors[] = {
    {TypeCode::Boolean, QMetaType::Bool},       {TypeCode::Integer, QMetaType::Int},
    {TypeCode::Long, QMetaType::Int},           {TypeCode::Single, QMetaType::Double},
    {TypeCode::Double, QMetaType::Double},      {TypeCode::Date, QMetaType::QDateTime},
    {TypeCode::String, QMetaType::QString},     {TypeCode::Color, QMetaType::QColor},
    {TypeCode::Font, QMetaType::QFont},
};

QFont toQFontByDesignName(const host::Font::Attributes& attributes)
{
    QFont font;
    font.setFamily(QString::fromStdU16String(attributes.name));
    font.setPointSizeF(attributes.size);
    font.setBold(attributes.bold);
    font.setItalic(attributes.italic);
    font.setUnderline(attributes.underline);
    font.setStrikeOut(attributes.strikethrough);
    return font;
}

}  // namespace

QMetaType editorType(TypeCode type)
{
    for (const EditorRow& row : kEditors)
        if (row.type == type) return QMetaType(row.editor);
    return {};
}

QVariant toEditorValue(TypeCode type, const QVariant& value, const QPalette& palette)
{
    const QMetaType editor = editorType(type);
    if (!editor.isValid()) return {};
    if (!value.isValid()) return QVariant(editor);
    switch (type) {
    case TypeCode::Color: {
        // A colour property reads as its OLE_COLOR bits in an int.
        if (value.typeId() == qMetaTypeId<host::Color>()) return qthost::toQColor(value.value<host::Color>(), palette);
        return qthost::toQColor(host::Color{static_cast<std::uint32_t>(value.toInt())}, palette);
    }
    case TypeCode::Font: {
        const auto font = value.value<host::FontRef>();
        return font ? QVariant(toQFontByDesignName(font->attributes())) : QVariant(editor);
    }
    default: {
        QVariant converted = value;
        return converted.convert(editor) ? converted : QVariant(editor);
    }
    }
}

QVariant fromEditorValue(const QVariant& value)
{
    using qdesigner_internal::PropertySheetStringValue;
    if (value.metaType() == QMetaType::fromType<PropertySheetStringValue>())
        return value.value<PropertySheetStringValue>().value();
    return value;
}

}  // namespace designerplugin
