#pragma once
// The designer's autosave: after every edit the whole form goes, as a form document, to a
// recovery file in a folder of the user's data. Each write replaces the file atomically, so
// a crash or a kill at any moment leaves the journal of the last edit or of the one before,
// never half of one. A save or a clean close removes it; one still there when the same form
// document opens again is what a crash left, and the designer offers to restore it.
//
//   RecoveryJournal journal(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
//                           + "/recovery");
//   journal.write(path, document, &error);    // after an edit
//   if (journal.has(path)) journal.read(path, document, &error);
//   journal.remove(path);                     // saved, or closed cleanly

#include <QString>

#include "container/document/form_document.h"

namespace qthost {

class RecoveryJournal {
public:
    explicit RecoveryJournal(QString folder) : folder_(std::move(folder)) {}

    const QString& folder() const { return folder_; }
    // The recovery file of the form document at formPath: the document's name and a hash
    // of its absolute path, so two forms of one name in different folders keep apart.
    QString fileOf(const QString& formPath) const;

    // False with error (naming the recovery file) when the folder or the file cannot be
    // written; the previous journal is then as it was.
    bool write(const QString& formPath, const doc::FormDocument& document, QString* error) const;
    bool has(const QString& formPath) const;
    // The journalled form; false with error when the recovery file does not load.
    bool read(const QString& formPath, doc::FormDocument& document, QString* error) const;
    void remove(const QString& formPath) const;

private:
    QString folder_;
};

}  // namespace qthost
