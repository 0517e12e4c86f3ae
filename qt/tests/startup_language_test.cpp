// The start-up language chosen from the list, the user's last choice and the user's
// own languages.

#include "qt/startup_language.h"

#include <QTest>

#include "qt/tests/face_tests.h"

namespace runtimelang::qt::testing {
namespace {

// Files with a tag, files known only by their display name, and files known only by
// their file name.
const QList<LanguageFile> kAvailable = {
    {"deutsch-at.lng", "Deutsch (Österreich)", "", "de-AT"},
    {"german.lng", "Deutsch", "", "de"},
    {"English.lng", "English", "", ""},
    {"Russian.lng", "Русский", "", ""},
    {"pt_BR.lng", "Brasileiro", "", ""},
};

// QTest runs the first test once per row of its data function, always against the same kAvailable,
// so the rows differ only in the last choice and the user's languages.
class StartUpLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void choosesTheLastChoiceElseTheUsersLanguageElseNone_data() {
    QTest::addColumn<QString>("chosen_last");
    QTest::addColumn<QStringList>("ui_languages");
    QTest::addColumn<QString>("expected");
    QTest::newRow("last choice over the locale")
        << "Russian.lng" << QStringList{"de-DE"} << "Russian.lng";
    // Gone.lng is not in kAvailable, so the stored name is passed over; no file is tagged de-DE
    // either, which leaves its language, de, and german.lng.
    QTest::newRow("last choice gone: the locale")
        << "Gone.lng" << QStringList{"de-DE"} << "german.lng";
    QTest::newRow("the whole tag over the language")
        << "" << QStringList{"de-AT"} << "deutsch-at.lng";
    // No file has de-CH. The plain de file must win, although deutsch-at.lng stands earlier in the
    // list and is German too.
    QTest::newRow("the language of a tag") << "" << QStringList{"de-CH"} << "german.lng";
    QTest::newRow("the English name of the language")
        << "" << QStringList{"en-GB"} << "English.lng";
    QTest::newRow("its own name, another letter case")
        << "" << QStringList{"ru-RU"} << "Russian.lng";
    // Brasileiro names no language, so only the file name can match, with its underscore taken as
    // equal to the hyphen of pt-BR.
    QTest::newRow("a tag as the file name") << "" << QStringList{"pt-BR"} << "pt_BR.lng";
    // fr-FR matches nothing, then ru is tried before en: the user's order decides, even though
    // English.lng precedes Russian.lng in the list.
    QTest::newRow("the first of the user's languages that any file matches")
        << "" << QStringList{"fr-FR", "ru", "en"} << "Russian.lng";
    QTest::newRow("nothing matches: the designed texts") << "" << QStringList{"fr-FR", "ja"} << "";
    QTest::newRow("no languages of the user's") << "" << QStringList{} << "";
  }
  void choosesTheLastChoiceElseTheUsersLanguageElseNone() {
    QFETCH(QString, chosen_last);
    QFETCH(QStringList, ui_languages);
    QFETCH(QString, expected);
    QCOMPARE(StartUpLanguage(kAvailable, chosen_last, ui_languages), expected);
  }

  // The last choice counts only if the list holds it, so even a named file gives an empty result
  // here.
  void nothingToChooseFromIsNone() {
    QCOMPARE(StartUpLanguage({}, "English.lng", {"en"}), QString());
  }
};

}  // namespace

// The object has no parent, so the caller must delete it.
QObject* NewStartUpLanguageTest() { return new StartUpLanguageTest; }

}  // namespace runtimelang::qt::testing

#include "startup_language_test.moc"
