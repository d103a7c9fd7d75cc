#include "apps/ctlhost/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace ctlhost {
namespace {

// The translations installed for this executable, found from where it is.
QString installedFolder()
{
    const QString binDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(binDir).filePath(QStringLiteral(CTL_TRANSLATIONS_FROM_BINDIR));
}

struct Translators {
    QTranslator own;
    QTranslator qt;  // Qt's own dialogs: buttons, file dialogs, context menus
    bool haveOwn = false;
    bool haveQt = false;
};

Translators& translators()
{
    // Made before any application object and kept to the end: ctlhost's commands make and
    // end their own application objects.
    static Translators* made = [] {
        auto* t = new Translators;
        const QLocale locale = QLocale::system();
        const QString prefix = QStringLiteral("_");
        // The English one holds only the plural forms of the source's %n texts.
        const QString name = QStringLiteral("ctlhost");
        t->haveOwn = t->own.load(locale, name, prefix, installedFolder()) ||
                     t->own.load(locale, name, prefix, QStringLiteral(":/i18n")) ||
                     t->own.load(name + QStringLiteral("_en"), QStringLiteral(":/i18n"));
        // Qt's own texts in the same language, where ctlhost has one other than English.
        if (t->haveOwn && !t->own.language().startsWith(QLatin1String("en")))
            t->haveQt = t->qt.load(locale, QStringLiteral("qtbase"), prefix,
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return t;
    }();
    return *made;
}

void installTranslators()
{
    Translators& t = translators();
    if (t.haveQt) QCoreApplication::installTranslator(&t.qt);
    if (t.haveOwn) QCoreApplication::installTranslator(&t.own);
}

}  // namespace

QString translate(const char* context, const char* text, const char* disambiguation, int n)
{
    if (QCoreApplication::instance()) return QCoreApplication::translate(context, text, disambiguation, n);
    Translators& t = translators();
    QString out = t.haveOwn ? t.own.translate(context, text, disambiguation, n) : QString();
    if (out.isEmpty()) out = QString::fromUtf8(text);
    if (n >= 0) out.replace(QLatin1String("%n"), QString::number(n));
    return out;
}

QString translated(const QString& text)
{
    const QByteArray source = text.toUtf8();
    return translate("ctlhost", source.constData());
}

}  // namespace ctlhost

// Every application object ctlhost makes speaks the user's language from its start.
static void ctlhost_installTranslators() { ctlhost::installTranslators(); }
Q_COREAPP_STARTUP_FUNCTION(ctlhost_installTranslators)
