#pragma once
// Which language a program starts in: the one its user chose last, else the one that
// matches the user's own languages, else none (the designed texts).

#include <QList>
#include <QString>
#include <QStringList>

#include <runtimelang/qt/languages.h>

namespace runtimelang::qt {

/// The file of `available` to start with: `chosen_last` when it is one of them, else the
/// first that matches a language of `ui_languages` (BCP 47 tags, the user's first
/// language first); "" when none.
///
/// A file with a locale tag matches by it: the same tag best, then the same language
/// ("de" for "de-AT"), then the language of another region ("de-CH" for "de-AT"). A file
/// without one matches by its display name or its file name (without the extension):
/// the language's own name or its English one, in any letter case ("Deutsch",
/// "German"), or a tag ("de.lng", "pt_BR.lng"). Of the files that match the first
/// language any file matches, the best match wins, the first of equals.
QString StartUpLanguage(const QList<LanguageFile>& available, const QString& chosen_last,
                        const QStringList& ui_languages);

}  // namespace runtimelang::qt
