/*
 * Keeps a recovery copy of a form document in a separate folder, one file per form path. Every
 * method finds the file through fileOf(), so a copy is found again only under the path it was
 * written for. Failures come back as false, with a text if the caller passed an error string.
 */
#include "container/qt/designer/recovery_journal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "container/qt/services/picture.h"

namespace qthost {

QString RecoveryJournal::fileOf(const QString& formPath) const
{
    const QFileInfo form(formPath);
    // The hash of the absolute path keeps forms of the same name in different folders apart.
    // Main.x gives "Main-", twelve hex digits and ".recovery.json".
    const QByteArray hash =
        QCryptographicHash::hash(form.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QDir(folder_).filePath(form.completeBaseName() + QLatin1Char('-') + QString::fromLatin1(hash) +
                                  QStringLiteral(".recovery.json"));
}

bool RecoveryJournal::write(const QString& formPath, const doc::FormDocument& document, QString* error) const
{
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder_)) {
        if (error)
            *error = QCoreApplication::translate("qthost::RecoveryJournal", "The recovery folder %1 cannot be made.")
                         .arg(folder_);
        return false;
    }
    std::string why;
    if (doc::save(fileOf(formPath).toStdString(), document, why)) return true;
    if (error) *error = QString::fromStdString(why);
    return false;
}

bool RecoveryJournal::has(const QString& formPath) const { return QFileInfo(fileOf(formPath)).isFile(); }

bool RecoveryJournal::read(const QString& formPath, doc::FormDocument& document, QString* error) const
{
    std::string why;
    if (doc::load(fileOf(formPath).toStdString(), decodePicture, document, why)) return true;
    if (error) *error = QString::fromStdString(why);
    return false;
}

void RecoveryJournal::remove(const QString& formPath) const { QFile::remove(fileOf(formPath)); }

}  // namespace qthost
