#pragma once
// ctlhost in the user's language. The translation is chosen once from the locale (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG) among those installed (PREFIX/share/ctlhost/translations)
// or built into the program; English, the source, needs none. It goes into every
// QCoreApplication ctlhost makes, with Qt's own translation of its dialogs, and serves the
// messages printed before there is one (--help, usage errors).

#include <QString>

namespace ctlhost {

// text of context in the user's language; n fills %n and picks the plural form. Marked
// for lupdate like QCoreApplication::translate.
QString translate(const char* context, const char* text, const char* disambiguation = nullptr, int n = -1);

// A text stored untranslated (a help text of the command table, marked with
// QT_TRANSLATE_NOOP("ctlhost", ...)), in the user's language.
QString translated(const QString& text);

}  // namespace ctlhost
