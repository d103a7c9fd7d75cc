/*
 * Makes free control names by counting up and checks typed ones, asking the caller's predicate
 * which names are taken.
 */
#include "container/qt/designer/naming.h"

#include <QCoreApplication>

#include "container/document/rules.h"

namespace qthost {

QString numberedName(const QString& base, const NameTaken& taken)
{
    // Gaps are filled: with Clock1 and Clock3 taken the result is Clock2. The loop ends only when
    // taken() says no.
    for (int n = 1;; ++n) {
        QString name = base + QString::number(n);
        if (!taken(name)) return name;
    }
}

QString nameBase(const QString& name, const QString& fallback)
{
    // For "Clock12" end goes from 7 to 5; for "12" it reaches 0 and the fallback is used.
    qsizetype end = name.size();
    while (end > 0 && name[end - 1].isDigit()) --end;
    return end > 0 ? name.left(end) : fallback;
}

QString nameFault(const QString& name, const NameTaken& taken)
{
    std::string fault = doc::controlNameFault(name.toStdString());
    if (!fault.empty()) return QString::fromStdString(fault);
    if (taken(name)) return QCoreApplication::translate("qthost::Naming",
                                                        "the form already has a control named '%1'").arg(name);
    return {};
}

}  // namespace qthost
