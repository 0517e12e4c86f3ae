/*
 * Picks a start-up file by giving each candidate a rank. For one wanted language at a time,
 * Matches ranks a file by its locale tag or, lacking one, by its names, and the greatest rank
 * wins. The order of the Match values is therefore part of the logic.
 */
#include "qt/startup_language.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace runtimelang::qt {
namespace {

// Better matches are greater.
enum Match { kNone, kByName, kByNameTag, kByLanguageOfAnotherRegion, kByLanguage, kByTag };

// "pt_BR" and "pt-br" are one tag.
QString NormalTag(QString tag) { return tag.replace(u'_', u'-').toLower(); }

// Keeps ordinary names away from QLocale: "pt_BR" passes, "Deutsch" does not, as its first part
// may have three letters at most.
bool LooksLikeTag(const QString& text) {
  static const QRegularExpression kTag(QStringLiteral("^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*$"));
  return kTag.match(text).hasMatch();
}

// "de" is German wherever it is spoken; "de-AT" is the German of one region.
Match ByTag(const QString& tag, const QString& wanted) {
  const QString normal = NormalTag(tag);
  if (normal == NormalTag(wanted)) return kByTag;
  const QLocale locale(tag);
  // QLocale turns a tag it does not know into C; without the first test two unknown tags would
  // count as the same language.
  if (locale.language() == QLocale::C || locale.language() != QLocale(wanted).language()) {
    return kNone;
  }
  // For "de-AT", a file tagged "de" ranks above one tagged "de-CH".
  return normal.contains(u'-') ? kByLanguageOfAnotherRegion : kByLanguage;
}

Match ByName(const QString& name, const QString& wanted) {
  const QLocale locale(wanted);
  for (const QString& known :
       {locale.nativeLanguageName(), QLocale::languageToString(locale.language())}) {
    if (!known.isEmpty() && name.compare(known, Qt::CaseInsensitive) == 0) return kByName;
  }
  if (LooksLikeTag(name)) return ByTag(name, wanted) == kNone ? kNone : kByNameTag;
  return kNone;
}

Match Matches(const LanguageFile& language, const QString& wanted) {
  // A locale tag settles it: a file tagged "fr" but named "Deutsch" does not match "de".
  if (!language.locale.isEmpty()) return ByTag(language.locale, wanted);
  return std::max(ByName(language.name, wanted),
                  ByName(QFileInfo(language.file).completeBaseName(), wanted));
}

}  // namespace

QString StartUpLanguage(const QList<LanguageFile>& available, const QString& chosen_last,
                        const QStringList& ui_languages) {
  for (const LanguageFile& language : available) {
    if (!chosen_last.isEmpty() && language.file == chosen_last) return language.file;
  }
  for (const QString& wanted : ui_languages) {
    Match best = kNone;
    QString file;
    for (const LanguageFile& language : available) {
      // Strictly greater, so the earlier file in the list wins a tie.
      if (const Match match = Matches(language, wanted); match > best) {
        best = match;
        file = language.file;
      }
    }
    // Even a weak match for an earlier language ends the search, before an exact one for a later
    // language is looked at.
    if (best != kNone) return file;
  }
  return QString();
}

}  // namespace runtimelang::qt
