// The Qt face on real windows: adoption of the windows there are and of those shown
// later, letting go of destroyed ones, the list of languages and its menu and combo box,
// the start-up language, failures reported, live reload.

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "qt/tests/face_tests.h"
#include <runtimelang/qt/languages.h>

namespace runtimelang::qt::testing {
namespace {

constexpr int kReloadTimeoutMs = 5000;  // generous: the test machine is shared

// The languages' directory of one test: three languages, UTF-8 with a byte-order mark.
const struct {
  const char* file;
  // The content without its mark, which init puts in front. "Broken" lacks its closing brace so
  // that message() meets an invalid pattern, and Template.lng has a section like the others so
  // that only its name can keep it off the list.
  const char* bytes;
} kFiles[] = {
    {"English.lng",
     "[General]\nLanguage=English\nAuthor=Jane\nLocale=en\n[dlgFind]\nCaption=Find\n"
     "btnGo=&Go\n[Strings]\nFound=Found it\n"
     "Files={count, plural, one {# file} other {# files}}\nNamed=Found {name} in {0}\n"
     "Broken={count, plural, one {# file}\n"},
    {"German.lng",
     "[General]\nLanguage=Deutsch\nAuthor=Jörg\nLocale=de\n[dlgFind]\nCaption=Suchen\n"
     "btnGo=&Los\n[Strings]\nFound=Gefunden\n"
     "Files={count, plural, one {# Datei} other {# Dateien}}\n"},
    {"Russian.lng",
     "[General]\nLanguage=Русский\n[dlgFind]\nCaption=Поиск\nbtnGo=&Вперёд\n[Strings]\n"
     "Files={count, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}\n"},
    {"Template.lng", "[General]\nLanguage=English\n[dlgFind]\nCaption=Find\n"},
};

// A window made from code, as a dialog made on demand is: its caption and one button.
std::unique_ptr<QDialog> NewDialog(const QString& name, QWidget* parent = nullptr) {
  // With a parent, the parent would delete the dialog as well. The unique_ptr must therefore go
  // first, which holds when it is declared after the parent.
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setObjectName(name);
  // A text that is in none of the files, so a test can tell an untouched window from a translated
  // one.
  dialog->setWindowTitle("Designed");
  auto* button = new QPushButton("Designed button", dialog.get());
  // The name is the key "btnGo" of the [dlgFind] sections; a dialog named "dlgFind" thus gets its
  // button's text from the files.
  button->setObjectName("btnGo");
  return dialog;
}

QString ButtonText(const QWidget& window) {
  // The window must have a "btnGo" child, as the dialogs from NewDialog do; the result of
  // findChild is not tested.
  return window.findChild<QPushButton*>("btnGo")->text();
}

QStringList Names(const QList<LanguageFile>& languages) {
  QStringList names;
  for (const LanguageFile& language : languages) names.append(language.name);
  return names;
}

// Each slot builds its own Languages over a fresh directory, as QtTest runs init and cleanup
// around every test function and every data row. What would otherwise pass from one test to the
// next is the settings, the default locale and the environment; init resets the first two, and
// tests that set a variable unset it themselves.
class LanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    directory_ = std::make_unique<QTemporaryDir>();
    QVERIFY(directory_->isValid());
    for (const auto& file : kFiles) Write(file.file, QByteArray("\xEF\xBB\xBF") + file.bytes);
    // load() remembers its file in the settings, so without this the next test would start in the
    // language of the one before.
    QSettings().clear();
    // Without a fixed locale the start-up language would depend on the machine, and a German one
    // would translate windows before a test loads anything.
    QLocale::setDefault(QLocale(QLocale::French));  // matches none of the files
  }
  void cleanup() {
    QLocale::setDefault(QLocale::c());
    directory_.reset();
  }

  void windowsThereAreAtStartAreAdoptedParentsFirst() {
    auto main_window = NewDialog("dlgMain");
    auto below = NewDialog("dlgBelow", main_window.get());
    // Made after both dialogs, neither of which is ever shown: they can have been adopted only by
    // the constructor's own search, not by a Show event.
    Languages languages(directory_->path());
    QVERIFY(languages.isAdopted(*main_window));
    QVERIFY(languages.isAdopted(*below));
    QVERIFY(languages.load("German.lng"));
    QCOMPARE(below->windowTitle(), "Designed");  // no entry of its own: stays
    // The save asks two questions. Answered is true only when both texts were taken, so this also
    // checks that both questions came.
    QVERIFY(Answered({"Deutsch", "Jörg"}, [&] { QVERIFY(languages.saveTemplate("New.lng")); }));
    const QByteArray saved = Read("New.lng");
    QVERIFY(saved.indexOf("[dlgMain]") >= 0);
    // The sections follow the order of adoption, which makes the parent's place before its child
    // visible in the file.
    QVERIFY(saved.indexOf("[dlgMain]") < saved.indexOf("[dlgBelow]"));
  }

  void windowsShownLaterAreAdoptedWithTheLanguageInUse() {
    Languages languages(directory_->path());
    QVERIFY(languages.load("German.lng"));
    auto dialog = NewDialog("dlgFind");
    QVERIFY(!languages.isAdopted(*dialog));
    // show() delivers the Show event before it returns, so the next lines need not wait for the
    // event loop.
    dialog->show();  // texts in place before it is drawn
    QVERIFY(languages.isAdopted(*dialog));
    QCOMPARE(dialog->windowTitle(), "Suchen");
    QCOMPARE(ButtonText(*dialog), "&Los");
    dialog->hide();
    // A second Show event must find the window already adopted; the count would be 2 otherwise.
    dialog->show();  // once is enough
    QCOMPARE(languages.windowCount(), 1);
    // Loading again after the second show proves that the adopted window still follows the
    // language in use.
    QVERIFY(languages.load("English.lng"));
    QCOMPARE(ButtonText(*dialog), "&Go");
  }

  void aWindowShownBeforeAnyLoadKeepsItsDesignedTexts() {
    Languages languages(directory_->path());
    // Made after the Languages, so the Show event alone adopts it, with no language to apply yet.
    auto dialog = NewDialog("dlgFind");
    dialog->show();
    QVERIFY(languages.isAdopted(*dialog));
    QCOMPARE(dialog->windowTitle(), "Designed");
    QCOMPARE(languages.language(), QString());
  }

  void windowsLeftOutAreNeverAdopted_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("leaveOut before it is shown") << "call";
    QTest::newRow("the dynamic property") << "property";
    QTest::newRow("no objectName") << "nameless";
    QTest::newRow("Qt's own name") << "qt";
    // The one row in which the window was adopted and translated first, hence the different
    // expectations further down.
    QTest::newRow("leaveOut after adoption") << "after";
  }
  // Covers a call, a property and two kinds of name. In each case show() must not adopt the
  // window, and a later load must pass it by.
  void windowsLeftOutAreNeverAdopted() {
    QFETCH(QString, how);
    Languages languages(directory_->path());
    QVERIFY(languages.load("German.lng"));
    auto dialog = NewDialog("dlgFind");
    if (how == "call") languages.leaveOut(*dialog);
    if (how == "property") dialog->setProperty("runtimelangLeaveOut", true);
    if (how == "nameless") dialog->setObjectName(QString());
    if (how == "qt") dialog->setObjectName("qt_dialog");
    if (how == "after") {
      // Adopted while German is in use, so the texts are already German when the window is left
      // out.
      languages.adopt(*dialog);
      languages.leaveOut(*dialog);
    }
    dialog->show();
    QVERIFY(!languages.isAdopted(*dialog));
    QCOMPARE(languages.windowCount(), 0);
    if (how != "after") QCOMPARE(dialog->windowTitle(), "Designed");
    QVERIFY(languages.load("English.lng"));
    // Leaving out stops further changes but undoes none: the button keeps "&Los" although English
    // was loaded. In the other rows it never lost its designed text.
    QCOMPARE(ButtonText(*dialog), how == "after" ? "&Los" : "Designed button");
  }

  void menusAndPopUpsAreNoWindowsOfTheirOwn() {
    Languages languages(directory_->path());
    auto dialog = NewDialog("dlgFind");
    // A popup menu is a top-level widget with an object name here, so it would count as a second
    // window if being top-level were enough.
    QMenu menu(dialog.get());
    menu.setObjectName("menuPopup");
    dialog->show();
    menu.popup(QPoint(0, 0));
    QCOMPARE(languages.windowCount(), 1);
  }

  void destroyedWindowsAreLetGo() {
    Languages languages(directory_->path());
    QVERIFY(languages.load("German.lng"));
    auto main_window = NewDialog("dlgFind");
    main_window->show();
    for (int i = 0; i < 3; ++i) {  // a dialog made on demand, again and again
      // The dialog dies at the end of each pass. A count of 2 in the second and third pass shows
      // that the one before was removed.
      auto dialog = NewDialog("dlgOnDemand", main_window.get());
      dialog->show();
      QCOMPARE(languages.windowCount(), 2);
    }
    QCOMPARE(languages.windowCount(), 1);
    // The engine goes on with the windows that are left, in the language in use.
    QCOMPARE(languages.string("Found"), "Gefunden");
    QVERIFY(languages.load("English.lng"));
    QCOMPARE(ButtonText(*main_window), "&Go");
    QVERIFY(Answered({"English", "Jane"}, [&] { languages.saveTemplate("New.lng"); }));
    // Read gives empty bytes for a missing file, which would satisfy the negative check below by
    // itself; this line shows first that there is a file.
    QVERIFY(Read("New.lng").contains("[dlgFind]"));
    QVERIFY(!Read("New.lng").contains("[dlgOnDemand]"));
  }

  void theListIsSortedByDisplayNameWithoutTemplatesOrUnreadableFiles() {
    // "Aaa" would sort before the other names, so the file could not go unseen if it were listed.
    Write("Unreadable.lng", "[General]\nLanguage=Aaa\n");
    QFile::setPermissions(Path("Unreadable.lng"), QFileDevice::Permissions());
    Languages languages(directory_->path());
    const QList<LanguageFile> available = languages.available();
    QStringList expected = {"Deutsch", "English", "Русский"};
    if (::geteuid() == 0) expected.prepend("Aaa");  // root reads every file
    QCOMPARE(Names(available), expected);
    // Counted from the end, so that it holds for both lists: index 0 of three entries, index 1 of
    // four when root also sees "Aaa".
    const LanguageFile& german = available[available.size() - 3];
    QCOMPARE(german.file, "German.lng");
    QCOMPARE(german.translator, "Jörg");
    QCOMPARE(german.locale, "de");
  }

  void theListFollowsFilesThatAppearAndGo() {
    Languages languages(directory_->path());
    QSignalSpy changed(&languages, &Languages::availableChanged);
    Write("Polski.lng", "[General]\nLanguage=Polski\n");
    // The new list comes through the watcher and its timer, so the event loop has to run; the
    // macro does that while it repeats the comparison.
    QTRY_COMPARE_WITH_TIMEOUT(Names(languages.available()),
                              (QStringList{"Deutsch", "English", "Polski", "Русский"}),
                              kReloadTimeoutMs);
    QVERIFY(QFile::remove(Path("English.lng")));
    QTRY_COMPARE_WITH_TIMEOUT(Names(languages.available()),
                              (QStringList{"Deutsch", "Polski", "Русский"}), kReloadTimeoutMs);
    // Two changes of the list, two signals. The extra notices a write may cause either fall into
    // one settling time or find the list unchanged.
    QCOMPARE(changed.count(), 2);
  }

  void aMenuListsEachLanguageOnceAndChecksTheOneInUse() {
    Languages languages(directory_->path());
    QMenu menu;
    QAction* other = menu.addAction("Save template…");
    // A separator has no text and shows up as "" in MenuTexts. With the entry before it, it stands
    // for the program's own part of the menu.
    menu.addSeparator();
    languages.addMenu(menu);
    QCOMPARE(MenuTexts(menu), (QStringList{"Save template…", "", "Deutsch", "English", "Русский"}));
    // The French locale matched no file, so no language is in use and no entry may be checked.
    QCOMPARE(Checked(menu), QStringList{});

    Entry(menu, "English")->trigger();
    QCOMPARE(languages.language(), "English.lng");
    QCOMPARE(Checked(menu), QStringList{"English"});
    QVERIFY(languages.load("German.lng"));  // loaded by the program: the menu follows
    QCOMPARE(Checked(menu), QStringList{"Deutsch"});

    Write("Polski.lng", "[General]\nLanguage=Polski & more\n");
    // Six are the two entries of the program and four languages. Waiting for the size first lets
    // the next line compare the texts once, with a readable difference if it fails.
    QTRY_COMPARE_WITH_TIMEOUT(MenuTexts(menu).size(), 6, kReloadTimeoutMs);
    QCOMPARE(MenuTexts(menu), (QStringList{"Save template…", "", "Deutsch", "English",
                                           "Polski && more", "Русский"}));
    // The refill made new actions, so the mark must have been set anew from the language in use.
    QCOMPARE(Checked(menu), QStringList{"Deutsch"});
    // The program's own action must survive the refill; deleting more than the language entries
    // would leave this pointer dangling.
    QVERIFY(other->isEnabled());

    // A file that fails leaves the language in use checked.
    QVERIFY(QFile::remove(Path("Russian.lng")));
    // Triggered before the event loop runs again, so the menu still has the entry of the file just
    // removed. The load fails, and the mark must return from the clicked entry to German.
    Entry(menu, "Русский")->trigger();
    QCOMPARE(Checked(menu), QStringList{"Deutsch"});
  }

  void aComboBoxListsTheLanguagesWithTheOneInUseCurrent() {
    Languages languages(directory_->path());
    auto dialog = NewDialog("dlgFind");
    auto& combo = *new QComboBox(dialog.get());
    combo.setObjectName("comboLanguage");
    // Adopted with the combo box already inside, so the later save and load could take its items
    // for texts to translate.
    languages.adopt(*dialog);
    languages.addComboBox(combo);
    QCOMPARE(ComboTexts(combo), (QStringList{"Deutsch", "English", "Русский"}));
    // No language is in use yet, so findData finds nothing and no entry is current.
    QCOMPARE(combo.currentIndex(), -1);
    // setCurrentIndex alone does not emit activated, which is kept for the user's own choice; the
    // test has to emit it itself.
    combo.setCurrentIndex(1);
    emit combo.activated(1);  // as the user's choice
    QCOMPARE(languages.language(), "English.lng");
    Write("Polski.lng", "[General]\nLanguage=Polski\n");
    QTRY_COMPARE_WITH_TIMEOUT(combo.count(), 4, kReloadTimeoutMs);
    QCOMPARE(ComboTexts(combo), (QStringList{"Deutsch", "English", "Polski", "Русский"}));
    // The refill cleared the box, so the current entry was found again by its file name.
    QCOMPARE(combo.currentText(), "English");

    // Its items are the languages' names, in no template and never translated.
    QVERIFY(Answered({"English", "Jane"}, [&] { languages.saveTemplate("New.lng"); }));
    QVERIFY(Read("New.lng").contains("[dlgFind]"));
    QVERIFY(!Read("New.lng").contains("comboLanguage"));
    // Gives the file an entry for the box's first item, so the load has a wrong text on offer that
    // it must not take.
    Write("German.lng",
          Read("German.lng").replace("btnGo=", "comboLanguage.Item.0=Falsch\nbtnGo="));
    QVERIFY(languages.load("German.lng"));
    QCOMPARE(combo.itemText(0), "Deutsch");
  }

  void startUpLanguage_data() {
    QTest::addColumn<QString>("chosen_last");
    QTest::addColumn<QLocale>("locale");
    // A null array leaves the variable unset; an empty one sets it to nothing. The last row exists
    // for that difference.
    QTest::addColumn<QByteArray>("environment");  // RUNTIMELANG_LANGUAGE
    QTest::addColumn<QString>("expected");
    const QLocale german(QLocale::German);
    const QLocale french(QLocale::French);
    QTest::newRow("the one chosen last")
        << "Russian.lng" << german << QByteArray() << "Russian.lng";
    QTest::newRow("else the user's language") << "" << german << QByteArray() << "German.lng";
    QTest::newRow("a choice no longer there")
        << "Gone.lng" << german << QByteArray() << "German.lng";
    // The remembered file does exist, but it is not in the list of languages, and French matches
    // none of the others.
    QTest::newRow("a template is never chosen") << "Template.lng" << french << QByteArray() << "";
    QTest::newRow("else the designed texts") << "" << french << QByteArray() << "";
    QTest::newRow("the environment's language before the one chosen last")
        << "Russian.lng" << german << QByteArray("German.lng") << "German.lng";
    // German would match the locale and Russian the settings; the value from the environment must
    // switch both off, although it names no file.
    QTest::newRow("the environment's none: the designed texts")
        << "Russian.lng" << german << QByteArray("none") << "";
    QTest::newRow("the environment's template: the designed texts")
        << "" << german << QByteArray("Template.lng") << "";
    QTest::newRow("the environment empty: as if not set")
        << "Russian.lng" << german << QByteArray("") << "Russian.lng";
  }
  void startUpLanguage() {
    QFETCH(QString, chosen_last);
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, environment);
    QFETCH(QString, expected);
    if (!chosen_last.isEmpty()) QSettings().setValue("RuntimeLang/language", chosen_last);
    QLocale::setDefault(locale);
    if (!environment.isNull()) qputenv("RUNTIMELANG_LANGUAGE", environment);
    // Made before the Languages, so the start-up language reaches it during construction, without
    // a Show event.
    auto dialog = NewDialog("dlgFind");
    Languages languages(directory_->path());
    // Unset before the first comparison, since a failed one leaves the function at once and the
    // variable would then steer the following rows.
    qunsetenv("RUNTIMELANG_LANGUAGE");
    QCOMPARE(languages.language(), expected);
    // One run's choice: the user's own stays for the next start.
    QCOMPARE(QSettings().value("RuntimeLang/language").toString(), chosen_last);
    QCOMPARE(dialog->windowTitle(), expected == "German.lng"    ? "Suchen"
                                    : expected == "Russian.lng" ? "Поиск"
                                                                : "Designed");
  }

  void theLanguageChosenIsChosenAtTheNextStart() {
    {
      // The inner scope ends the first object, so the second can know the choice only from the
      // settings.
      Languages languages(directory_->path());
      QVERIFY(languages.load("Russian.lng"));
    }
    Languages languages(directory_->path());
    QCOMPARE(languages.language(), "Russian.lng");
    QCOMPARE(languages.languageName(), "Русский");
  }

  void theLanguageInUseHasItsNamesAndStrings() {
    Languages languages(directory_->path());
    QSignalSpy changed(&languages, &Languages::languageChanged);
    QVERIFY(languages.load("German.lng"));
    QCOMPARE(changed.count(), 1);
    // The first index picks the signal, the second its argument.
    QCOMPARE(changed[0][0].toString(), "German.lng");
    QCOMPARE(languages.languageName(), "Deutsch");
    QCOMPARE(languages.translator(), "Jörg");
    QCOMPARE(languages.string("Found"), "Gefunden");
    // A name that the file lacks gives an empty string, not the name itself.
    QCOMPARE(languages.string("Missing"), QString());
  }

  void messagesTakeArgumentsAndThePluralsOfTheLanguage_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("arguments");
    QTest::addColumn<QString>("expected");
    // Takes a QVariant so that a row decides the type of the number, and with it the branch of
    // ArgumentValue that is used.
    const auto count = [](const QVariant& n) { return QVariantMap{{"count", n}}; };
    QTest::newRow("English one") << "English.lng"
                                 << "Files" << count(1) << "1 file";
    QTest::newRow("English other") << "English.lng"
                                   << "Files" << count(2) << "2 files";
    QTest::newRow("German one") << "German.lng"
                                << "Files" << count(1) << "1 Datei";
    QTest::newRow("German other") << "German.lng"
                                  << "Files" << count(2) << "2 Dateien";
    // Russian.lng has no Locale: its file name says the language.
    QTest::newRow("Russian one") << "Russian.lng"
                                 << "Files" << count(21) << "21 файл";
    QTest::newRow("Russian few") << "Russian.lng"
                                 << "Files" << count(3) << "3 файла";
    QTest::newRow("Russian many") << "Russian.lng"
                                  << "Files" << count(5) << "5 файлов";
    QTest::newRow("Russian other, a fraction") << "Russian.lng"
                                               << "Files" << count(1.5) << "1,5 файла";
    QTest::newRow("a number as long long") << "English.lng"
                                           << "Files" << count(qlonglong(1)) << "1 file";
    // The pattern holds {name} and {0}; both are looked up by their key as text, so a numbered
    // argument is passed under the key "0".
    QTest::newRow("texts, by name and by number")
        << "English.lng"
        << "Named" << QVariantMap{{"name", "it"}, {"0", "Notes"}} << "Found it in Notes";
    // An invalid pattern comes back unchanged, with its argument not filled in.
    QTest::newRow("no valid message: as it stands")
        << "English.lng"
        << "Broken" << count(1) << "{count, plural, one {# file}";
    QTest::newRow("none") << "English.lng"
                          << "Missing" << count(1) << "";
  }
  void messagesTakeArgumentsAndThePluralsOfTheLanguage() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QVariantMap, arguments);
    QFETCH(QString, expected);
    Languages languages(directory_->path());
    // Asked before the load on purpose: with no language in use each row gives an empty text,
    // whatever its arguments.
    QCOMPARE(languages.message(name, arguments), QString());  // no language in use
    QVERIFY(languages.load(file));
    QCOMPARE(languages.message(name, arguments), expected);
  }

  void keysThatTwoControlsWouldShareAreReported() {
    Languages languages(directory_->path());
    auto dialog = NewDialog("dlgFind");
    // Ownership lies with the dialog, so the raw pointer is good for as long as the dialog lives.
    auto* clash = new QPushButton("Clash", dialog.get());
    clash->setObjectName("CAPTION");  // its key would be the window's own
    languages.adopt(*dialog);
    // The spies start after adopt(), so they count nothing but the save and the load below.
    QSignalSpy save_failed(&languages, &Languages::saveFailed);
    QSignalSpy load_failed(&languages, &Languages::loadFailed);
    // Starts as true, so the check below fails if the save never ran.
    bool written = true;
    QVERIFY(Answered({"English", "Jane"}, [&] { written = languages.saveTemplate("New.lng"); }));
    QVERIFY(!written);
    QCOMPARE(save_failed.count(), 1);
    // The reason must name the control, as it is all the user has to find the clash by.
    QVERIFY(save_failed[0][1].toString().contains("CAPTION"));

    // Applied all the same, but for the control that keeps its text.
    QVERIFY(!languages.load("German.lng"));
    QCOMPARE(languages.language(), "German.lng");
    // Shows that a load returning false has still translated the rest of the window.
    QCOMPARE(dialog->windowTitle(), "Suchen");
    QCOMPARE(clash->text(), "Clash");
    QCOMPARE(load_failed.count(), 1);
  }

  void aFileThatCannotBeAppliedIsReportedAndChangesNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << "Missing.lng";
    QTest::newRow("a directory") << "Folder.lng";
  }
  void aFileThatCannotBeAppliedIsReportedAndChangesNothing() {
    QFETCH(QString, file);
    // The folder matches *.lng, but the list takes plain files only; load() gets the name directly
    // and must refuse it itself.
    QVERIFY(QDir(directory_->path()).mkdir("Folder.lng"));
    Languages languages(directory_->path());
    QVERIFY(languages.load("German.lng"));
    auto dialog = NewDialog("dlgFind");
    languages.adopt(*dialog);
    // Neither designed nor in any of the files, so even applying German again would be noticed,
    // not just a change of language.
    dialog->setWindowTitle("Shown");
    QSignalSpy changed(&languages, &Languages::languageChanged);
    QSignalSpy failed(&languages, &Languages::loadFailed);
    QVERIFY(!languages.load(file));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed[0][0].toString(), file);
    QVERIFY(!failed[0][1].toString().isEmpty());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(languages.language(), "German.lng");
    QCOMPARE(dialog->windowTitle(), "Shown");
    // The engine must still hold the German strings after the refused load, not only the windows
    // their texts.
    QCOMPARE(languages.string("Found"), "Gefunden");
  }

  void aTemplateThatCannotBeWrittenIsReported() {
    Languages languages(directory_->path());
    auto dialog = NewDialog("dlgFind");
    languages.adopt(*dialog);
    QSignalSpy failed(&languages, &Languages::saveFailed);
    // A file where a directory should be: no one, root neither, can write there.
    bool written = true;
    QVERIFY(Answered({"English", "Jane"},
                     [&] { written = languages.saveTemplate("English.lng\\New.lng"); }));
    QVERIFY(!written);
    // At least one, because each reason the engine gives is sent as a signal of its own and their
    // number is not what is tested.
    QVERIFY(failed.count() >= 1);
    // Reported just as the caller wrote it, with the backslash, not as the path that was tried.
    QCOMPARE(failed[0][0].toString(), "English.lng\\New.lng");
    QVERIFY(!failed[0][1].toString().isEmpty());
  }

  // Cancel in the first question is the user's choice: nothing written, no failure to
  // show, and no word that the template was written. Cancel in the second still writes.
  void aTemplateCancelledInItsFirstQuestionIsNotWritten_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("written");
    // With no answers left, Answered rejects the first box it meets.
    QTest::newRow("first question") << QStringList() << false;
    // The first box gets its text and the second is rejected; the file must be written
    // nevertheless.
    QTest::newRow("second question") << QStringList{"English"} << true;
  }
  void aTemplateCancelledInItsFirstQuestionIsNotWritten() {
    QFETCH(QStringList, answers);
    QFETCH(bool, written);
    Languages languages(directory_->path());
    auto dialog = NewDialog("dlgFind");
    languages.adopt(*dialog);
    QSignalSpy failed(&languages, &Languages::saveFailed);
    // Starts as the opposite of what is expected, so a save that never ran cannot pass.
    bool saved = !written;
    Answered(answers, [&] { saved = languages.saveTemplate("New.lng"); });
    QCOMPARE(saved, written);
    QCOMPARE(QFile::exists(Path("New.lng")), written);
    // Zero in both rows: neither kind of cancel counts as a failure.
    QCOMPARE(failed.count(), 0);
  }

  void liveReloadIsOnWhenTheEnvironmentAsks_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("not set") << QByteArray() << false;
    QTest::newRow("1") << QByteArray("1") << true;
    // Only the exact text "1" turns it on, so a variable that is set to something else leaves it
    // off.
    QTest::newRow("0") << QByteArray("0") << false;
  }
  void liveReloadIsOnWhenTheEnvironmentAsks() {
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    if (value.isNull()) {
      qunsetenv("RUNTIMELANG_LIVE_RELOAD");
    } else {
      qputenv("RUNTIMELANG_LIVE_RELOAD", value);
    }
    Languages languages(directory_->path());
    // Unset before the comparison, which leaves the function when it fails and would otherwise
    // pass the variable on to later tests.
    qunsetenv("RUNTIMELANG_LIVE_RELOAD");
    QCOMPARE(languages.liveReload(), on);
  }

  void liveReloadAppliesEachSaveOfTheFileInUse() {
    Languages languages(directory_->path());
    // Turned on while no file is in use, so the load below has to tell the watcher which file to
    // follow.
    languages.setLiveReload(true);
    auto dialog = NewDialog("dlgFind");
    dialog->show();
    QVERIFY(languages.load("German.lng"));
    // Attached after the load, so its signal is not counted and the one expected below is the
    // reload's.
    QSignalSpy changed(&languages, &Languages::languageChanged);
    QByteArray edited = Read("German.lng");
    edited.replace("Caption=Suchen", "Caption=Suchen, bearbeitet");
    Write("German.lng", edited);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->windowTitle(), "Suchen, bearbeitet", kReloadTimeoutMs);
    // One save must lead to one reload, even if the file system reports the write more than once.
    QCOMPARE(changed.count(), 1);

    languages.setLiveReload(false);
    edited.replace("Caption=Suchen, bearbeitet", "Caption=Nicht mehr");
    Write("German.lng", edited);
    // When nothing is to happen there is nothing to wait for, so the test gives a reload that is
    // still active a fixed time to show itself.
    QTest::qWait(400);
    QCOMPARE(dialog->windowTitle(), "Suchen, bearbeitet");
  }

 private:
  QString Path(const QString& name) const { return directory_->filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    // When it fails, the macro returns from Write alone: the test is marked as failed but goes on
    // with its next line.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
  }
  QByteArray Read(const QString& name) const {
    QFile file(Path(name));
    // Empty bytes stand for a file that cannot be opened, so a check that something is absent
    // needs one beside it that something is present.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Runs `call`, typing `answers` into the input boxes it opens; true when each was used.
  static bool Answered(const QStringList& answers, const std::function<void()>& call);

  static QStringList MenuTexts(const QMenu& menu) {
    QStringList texts;
    // These are the raw texts with "&&" still doubled, and hidden or disabled entries are
    // included.
    for (const QAction* action : menu.actions()) texts.append(action->text());
    return texts;
  }
  static QStringList Checked(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
      if (action->isChecked()) texts.append(action->text());
    }
    return texts;
  }
  static QAction* Entry(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
      if (action->text() == text) return action;
    }
    // Callers trigger the result without a test, so the text must match exactly, doubled "&"
    // included.
    return nullptr;
  }
  static QStringList ComboTexts(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts.append(combo.itemText(i));
    return texts;
  }

  // The Languages objects are locals of the test functions, so they are gone before cleanup
  // removes the directory they watch.
  std::unique_ptr<QTemporaryDir> directory_;
};

}  // namespace

// An input box runs an event loop of its own and blocks `call`, so the answers are given from a
// timer that fires inside that loop. Each tick looks for a new box, types the next text and
// accepts it; once the texts are used up, further boxes are rejected.
bool LanguagesTest::Answered(const QStringList& answers, const std::function<void()>& call) {
  QStringList left = answers;
  // A QPointer becomes null when its box is deleted, so a later box that happens to get the same
  // address is not taken for the one already answered.
  QPointer<QWidget> last;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    // Skips other modal windows, a box that is still closing after its answer, and one not yet on
    // screen. Without the test against `last` one box could use up two answers.
    if (box == nullptr || box == last || !box->isVisible()) return;
    last = box;
    if (left.isEmpty()) {
      box->reject();
      return;
    }
    box->setTextValue(left.takeFirst());
    box->accept();
  });
  // Must run before `call`, which does not return until its boxes are closed.
  timer.start();
  call();
  // Tells only that no text is left over: with an empty list it is true even if no box opened at
  // all.
  return left.isEmpty();
}

// The class lies in an unnamed namespace, so this function is the way for the list in FaceTests to
// get an instance.
QObject* NewLanguagesTest() { return new LanguagesTest; }

}  // namespace runtimelang::qt::testing

#include "languages_test.moc"
