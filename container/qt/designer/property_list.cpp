/*
 * Builds the lists of properties the sheet shows: those of one class, those several classes share,
 * and the fixed ones of the form itself. commonProperties starts from the first class's list and
 * strikes out what another class lacks. The lists come in the order of declaration; sortByName
 * reorders one in place.
 */
#include "container/qt/designer/property_list.h"

#include <QCoreApplication>

#include <algorithm>

namespace qthost {
namespace {

QString fromView(std::string_view text)
{
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool sameProperty(const ListedProperty& a, const ListedProperty& b)
{
    // "Caption" and "caption" match, but a property that is writable in one class and read-only in
    // another does not.
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 && a.type == b.type &&
           a.readable == b.readable && a.writable == b.writable;
}

}  // namespace

QList<ListedProperty> listedProperties(const rt::ClassDescription& cls)
{
    QList<ListedProperty> properties;
    for (const rt::Member& member : cls.members) {
        if (member.kind != rt::MemberKind::Property) continue;
        // A property is readable or writable when its accessor is present. The last value concerns
        // the class as a whole, so it is the same for all its properties.
        properties.append({fromView(member.name), member.type, member.get != nullptr,
                           member.put != nullptr, fromView(member.help),
                           cls.handlers.writeProperties != nullptr});
    }
    return properties;
}

QList<ListedProperty> commonProperties(const QList<const rt::ClassDescription*>& classes)
{
    // Must come first, as front() needs at least one class.
    if (classes.isEmpty()) return {};
    QList<ListedProperty> common = listedProperties(*classes.front());
    for (qsizetype i = 1; i < classes.size(); ++i) {
        const QList<ListedProperty> others = listedProperties(*classes[i]);
        // What is left keeps the first class's order, spelling and help text.
        common.removeIf([&](const ListedProperty& property) {
            return std::none_of(others.begin(), others.end(),
                                [&](const ListedProperty& other) { return sameProperty(property, other); });
        });
    }
    return common;
}

QList<ListedProperty> formProperties()
{
    using rt::TypeCode;
    return {
        {QStringLiteral("Caption"), TypeCode::String, true, true,
         QCoreApplication::translate("qthost::PropertyList", "The text in the form's title bar.")},
        {QStringLiteral("Width"), TypeCode::Long, true, true,
         QCoreApplication::translate("qthost::PropertyList", "The form's width in twips (1440 to an inch).")},
        {QStringLiteral("Height"), TypeCode::Long, true, true,
         QCoreApplication::translate("qthost::PropertyList", "The form's height in twips (1440 to an inch).")},
        {QStringLiteral("Font"), TypeCode::Font, true, true,
         QCoreApplication::translate("qthost::PropertyList",
                                     "The font the form's controls see as their ambient font.")},
        {QStringLiteral("BackColor"), TypeCode::Color, true, true,
         QCoreApplication::translate("qthost::PropertyList", "The colour behind the form's controls.")},
    };
}

void sortByName(QList<ListedProperty>& properties)
{
    // The stable sort keeps names that differ only in case in the order they had.
    std::stable_sort(properties.begin(), properties.end(), [](const ListedProperty& a, const ListedProperty& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

}  // namespace qthost
