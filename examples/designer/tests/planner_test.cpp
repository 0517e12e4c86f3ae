// The example as its user and its translator see it: the template of its Designer
// windows, each shipped language on them, a widget made after adoption, a template that
// cannot be written, and a translator's saves followed live.

#include "planner.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "modal_answer.h"
#include "ui_about_dialog.h"
#include "ui_main_window.h"

namespace {

constexpr int kReloadTimeoutMs = 5000;  // generous: the shared test machine may be busy

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// "[section]" and "key" of every line, in file order: "section/key".
QStringList KeysIn(const QByteArray& bytes) {
  QStringList keys;
  QString section;
  for (QByteArray line : bytes.split('\n')) {
    line = line.trimmed();
    if (line.startsWith('[')) {
      section = QString::fromLatin1(line.mid(1, line.size() - 2));
    } else if (const qsizetype equals = line.indexOf('='); equals > 0) {
      keys.append(section + '/' + QString::fromLatin1(line.left(equals)));
    }
  }
  return keys;
}

// "section/key" for each section and its keys, separated by spaces.
QStringList Keys(const std::vector<std::pair<QString, QString>>& sections) {
  QStringList keys;
  for (const auto& [section, names] : sections) {
    for (const QString& name : names.split(' ', Qt::SkipEmptyParts))
      keys.append(section + '/' + name);
  }
  return keys;
}

}  // namespace

class PlannerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init();
  void cleanup();

  void templateHoldsEveryNamedControlInOrder();
  void shippedLanguagesShowTheirTexts_data();
  void shippedLanguagesShowTheirTexts();
  void controlsMadeOrDeletedLaterAreSeenByTheNextLoad();
  void aTemplateThatCannotBeWrittenIsShown();
  void translatorsSavesAreFollowed_data();
  void translatorsSavesAreFollowed();

 private:
  QString Path(const QString& name) const { return directory_->filePath(name); }
  void Start(const QString& language);

  std::unique_ptr<QTemporaryDir> directory_;
  std::unique_ptr<planner::Planner> planner_;
};

void PlannerTest::init() {
  QSettings().clear();  // no language chosen before
  directory_ = std::make_unique<QTemporaryDir>();
  QVERIFY(directory_->isValid());
  for (const char* language : {"English.lng", "Russian.lng", "German.lng"}) {
    QVERIFY(QFile::copy(QStringLiteral(PLANNER_LANGUAGE_DIR "/") + language, Path(language)));
  }
}

void PlannerTest::cleanup() {
  planner_.reset();
  directory_.reset();
}

void PlannerTest::Start(const QString& language) {
  planner_ = std::make_unique<planner::Planner>(directory_->path());
  QVERIFY(planner_->languages().load(language));  // as --language FILE does
}

void PlannerTest::templateHoldsEveryNamedControlInOrder() {
  Start("English.lng");
  planner_->ui().tabs->setCurrentIndex(2);  // the page shown does not change the order
  InputBoxAnswers answers({"English", "Backup Planner team"});
  planner_->SaveTemplate("Template.lng");
  QCOMPARE(answers.pending(), 0);
  QCOMPARE(planner_->mainWindow().statusBar()->currentMessage(), "Template saved.");

  // Depth first in the order of children(), which is the .ui file's: the actions come
  // first, then the central widget's tree (tab pages inside the tab widget, their group
  // boxes and controls), the menus, the dock widget; controls without a caption (line
  // edits, the tab widget, the tool bar) have none. The tool tips follow, in the same
  // order of their controls. The about dialog is a window of its own.
  const QStringList expected = Keys({
      {"General", "Language Author"},
      {"MainWindow",
       "Caption actionStart actionSaveTemplate actionQuit actionAbout "
       "pageSource grpFolders lblSource lblTarget grpFilter chkHidden chkLinks "
       "pageSchedule optDaily optWeekly lblTime "
       "pageOptions chkCompress chkVerify lblNote btnStart btnClose "
       "menuFile menuLanguage menuHelp dockLog lblLastCopy btnShowLog "
       "actionStart1 txtSource1 txtTarget1 txtTime1 btnStart1 btnShowLog1"},
      {"AboutDialog", "Caption lblProduct lblPurpose btnOk"},
  });
  const QByteArray saved = ReadAll(Path("Template.lng"));
  QCOMPARE(KeysIn(saved), expected);

  // A template is no language to choose.
  QStringList listed;
  for (const QAction* entry : planner_->ui().menuLanguage->actions()) listed.append(entry->text());
  QCOMPARE(listed, (QStringList{"Deutsch", "English", "Русский"}));

  // The shipped English file is that template, with the program's free texts after it.
  const QByteArray english = ReadAll(Path("English.lng"));
  QCOMPARE(saved, english.left(english.indexOf("[Strings]")));
}

void PlannerTest::shippedLanguagesShowTheirTexts_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("texts");  // in the order that shippedLanguages... reads them
  QTest::newRow("English") << "English.lng" << "English"
                           << QStringList{"Backup Planner",
                                          "&Source",
                                          "Folders",
                                          "&Copy from:",
                                          "Include &hidden files",
                                          "Every &day",
                                          "Save &template…",
                                          "&Language",
                                          "Last copy",
                                          "The folder whose files are copied",
                                          "About Backup Planner",
                                          "OK",
                                          "The copy has started."};
  QTest::newRow("Russian, Windows-1251") << "Russian.lng" << "Русский"
                                         << QStringList{"Планировщик копий",
                                                        "&Источник",
                                                        "Папки",
                                                        "&Копировать из:",
                                                        "Включая с&крытые файлы",
                                                        "Каждый &день",
                                                        "Сохранить &шаблон…",
                                                        "&Язык",
                                                        "Последняя копия",
                                                        "Папка, файлы которой копируются",
                                                        "О программе",
                                                        "ОК",
                                                        "Копирование началось."};
  QTest::newRow("German, UTF-8 with a byte-order mark")
      << "German.lng" << "Deutsch"
      << QStringList{"Sicherungsplaner",
                     "&Quelle",
                     "Ordner",
                     "&Kopieren aus:",
                     "&Versteckte Dateien einschließen",
                     "&Täglich",
                     "&Vorlage speichern…",
                     "&Sprache",
                     "Letzte Kopie",
                     "Der Ordner, dessen Dateien kopiert werden",
                     "Über den Sicherungsplaner",
                     "OK",
                     "Das Kopieren hat begonnen."};
}

void PlannerTest::shippedLanguagesShowTheirTexts() {
  QFETCH(QString, file);
  QFETCH(QString, name);
  QFETCH(QStringList, texts);
  Start(file);
  Ui::MainWindow& ui = planner_->ui();
  const QStringList shown = {
      planner_->mainWindow().windowTitle(),
      ui.tabs->tabText(0),
      ui.grpFolders->title(),
      ui.lblSource->text(),
      ui.chkHidden->text(),
      ui.optDaily->text(),
      ui.actionSaveTemplate->text(),
      ui.menuLanguage->title(),
      ui.dockLog->windowTitle(),
      ui.txtSource->toolTip(),
      planner_->aboutDialog().windowTitle(),
      planner_->aboutDialog().findChild<QPushButton*>("btnOk")->text(),
      planner_->languages().string("CopyStarted"),
  };
  QCOMPARE(shown, texts);
  // What the user typed is not a caption: it stays.
  QCOMPARE(ui.txtSource->text(), "~/Documents");

  // The Language menu lists the shipped languages by name, the one in use checked.
  QStringList listed, checked;
  for (const QAction* entry : ui.menuLanguage->actions()) {
    listed.append(entry->text());
    if (entry->isChecked()) checked.append(entry->text());
  }
  QCOMPARE(listed, (QStringList{"Deutsch", "English", "Русский"}));
  QCOMPARE(checked, QStringList{name});
}

void PlannerTest::controlsMadeOrDeletedLaterAreSeenByTheNextLoad() {
  Start("English.lng");
  Ui::MainWindow& ui = planner_->ui();
  auto* shutdown = new QCheckBox("Shut down when done", ui.pageOptions);
  shutdown->setObjectName("chkShutdown");
  delete ui.lblNote;  // a control gone since the last load
  WriteAll(Path("Extra.lng"),
           "[MainWindow]\r\nchkShutdown=Herunterfahren, wenn fertig\r\n"
           "lblNote=Gone\r\nbtnClose=Schliessen\r\n");

  QVERIFY(planner_->languages().load("Extra.lng"));
  QCOMPARE(shutdown->text(), "Herunterfahren, wenn fertig");
  QCOMPARE(ui.btnClose->text(), "Schliessen");
}

void PlannerTest::aTemplateThatCannotBeWrittenIsShown() {
  Start("Russian.lng");
  InputBoxAnswers answers({"Русский", "Команда"});
  planner_->SaveTemplate("English.lng\\Template.lng");  // a file stands where a folder should
  QCOMPARE(answers.pending(), 0);
  const QString shown = planner_->mainWindow().statusBar()->currentMessage();
  QVERIFY2(shown.startsWith("Шаблон не сохранён: ") && shown.size() > 20, qPrintable(shown));
}

void PlannerTest::translatorsSavesAreFollowed_data() {
  QTest::addColumn<QString>("save");
  QTest::newRow("rewritten in place") << "in place";
  QTest::newRow("new file renamed over it") << "rename";
  QTest::newRow("deleted and made again") << "delete";
}

void PlannerTest::translatorsSavesAreFollowed() {
  QFETCH(QString, save);
  const QByteArray english = ReadAll(Path("English.lng"));
  WriteAll(Path("Live.lng"), english);
  Start("Live.lng");
  planner_->languages().setLiveReload(true);  // as RUNTIMELANG_LIVE_RELOAD=1 does
  QCOMPARE(planner_->mainWindow().windowTitle(), "Backup Planner");

  QByteArray edited = english;
  edited.replace("Caption=Backup Planner\r\n", "Caption=Backup Planner, edited\r\n");
  edited.replace("Caption=About Backup Planner\r\n", "Caption=About, edited\r\n");
  if (save == "in place") {
    WriteAll(Path("Live.lng"), edited);
  } else if (save == "rename") {
    WriteAll(Path("Live.lng.new"), edited);
    QVERIFY(std::rename(Path("Live.lng.new").toLocal8Bit(), Path("Live.lng").toLocal8Bit()) == 0);
  } else {
    QVERIFY(QFile::remove(Path("Live.lng")));
    QTest::qWait(300);  // the watcher sees the file gone, and the texts stay
    QCOMPARE(planner_->mainWindow().windowTitle(), "Backup Planner");
    WriteAll(Path("Live.lng"), edited);
  }
  QTRY_COMPARE_WITH_TIMEOUT(planner_->mainWindow().windowTitle(), "Backup Planner, edited",
                            kReloadTimeoutMs);
  QCOMPARE(planner_->aboutDialog().windowTitle(), "About, edited");  // all windows at once
  QCOMPARE(planner_->mainWindow().statusBar()->currentMessage(),
           "The language file has changed: texts updated.");
}

QTEST_MAIN(PlannerTest)
#include "planner_test.moc"
