// Translate mode through the Qt face: off unless the environment asks for it, started by
// the face alone when it does, the template the windows as designed, also for a window
// first shown after the language was applied.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include <runtimelang/qt/languages.h>
#include <runtimelang/qt/translate_mode.h>

namespace {

using runtimelang::qt::Languages;
using runtimelang::translate::TranslateMode;

// The object names are the keys of the language file that init() writes: dlgFind is its section,
// btnGo the entry for the button. The button is a child of the dialog and is deleted with it.
std::unique_ptr<QDialog> NewDialog() {
  auto dialog = std::make_unique<QDialog>();
  dialog->setObjectName("dlgFind");
  dialog->setWindowTitle("Find");
  auto* button = new QPushButton("Designed button", dialog.get());
  button->setObjectName("btnGo");
  return dialog;
}

// Hidden widgets are passed over, so a window that exists but is not shown counts as absent, and
// the result is then null.
QWidget* TopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return widget;
  }
  return nullptr;
}

}  // namespace

class FaceTranslateModeTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this before each test function and each data row, so an edit saved to German.lng
  // by one row cannot reach the next.
  void init() {
    directory_ = std::make_unique<QTemporaryDir>();
    QFile file(directory_->filePath("German.lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF[General]\nLanguage=Deutsch\n[dlgFind]\nCaption=Suchen\nbtnGo=&Los\n");
    file.close();
    // The default QSettings uses the organization and application names, which main() must
    // therefore have set before the tests run.
    QSettings().clear();
  }
  void cleanup() {
    // QTest calls cleanup() after a failed check too, so the variable cannot leak into a later
    // test.
    unsetenv(TranslateMode::kVariable);
    directory_.reset();
  }

  void offUnlessTheEnvironmentAsks() {
    auto dialog = NewDialog();
    Languages languages(directory_->path());
    QVERIFY(languages.load("German.lng"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* button = dialog->findChild<QPushButton*>("btnGo");
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    // The click has to arrive as an ordinary one; in translate mode the same click opens the
    // editor.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(TopLevel("translatePanel"), nullptr);
    QCOMPARE(TopLevel("translateEditor"), nullptr);
  }

  // The dialog exists before the face (adopted at its start) or is first shown after the
  // load (adopted and translated then): either way the template is its designed text.
  void startedByTheFaceWithTheDesignedTextsAsTemplate_data() {
    QTest::addColumn<bool>("shownLater");
    QTest::newRow("window made first") << false;
    QTest::newRow("window shown later") << true;
  }
  void startedByTheFaceWithTheDesignedTextsAsTemplate() {
    QFETCH(bool, shownLater);
    // Set before the face is constructed, because the test never starts the mode itself. The last
    // argument replaces a value that is already there.
    setenv(TranslateMode::kVariable, "1", 1);
    // Declared before the face in both rows, so the dialog outlives it: locals are destroyed in
    // reverse order.
    std::unique_ptr<QDialog> dialog = shownLater ? nullptr : NewDialog();
    Languages languages(directory_->path());
    QVERIFY(languages.load("German.lng"));
    if (shownLater) dialog = NewDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(TopLevel("translatePanel") != nullptr);
    // The spy starts after load(), so the single signal expected below comes from the edit alone.
    QSignalSpy changed(&languages, &Languages::languageChanged);

    auto* button = dialog->findChild<QPushButton*>("btnGo");
    QCOMPARE(button->text(), "&Los");
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* editor = TopLevel("translateEditor");
    QVERIFY(editor != nullptr);
    // The button already shows &Los by now, so the template must come from the text kept from
    // before the translation.
    QVERIFY(editor->findChild<QLabel*>("translateTemplate")->text().contains("Designed button"));
    auto* text = editor->findChild<QPlainTextEdit*>("translateText");
    QCOMPARE(text->toPlainText(), "&Los");
    text->setPlainText("&Weiter");
    // Return commits the edit. keyClick delivers the key before it returns, so the button, the
    // signal count and the file can be checked without waiting.
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(button->text(), "&Weiter");
    QCOMPARE(changed.count(), 1);
    // Reading the file again from disk shows that the edit was saved and not merely displayed.
    QFile file(directory_->filePath("German.lng"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("btnGo=&Weiter"));
  }

 private:
  std::unique_ptr<QTemporaryDir> directory_;
};

// These tests have their own main() and application name, which keeps their settings apart from
// those of the other test program.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("RuntimeLangTests"));
  QCoreApplication::setApplicationName(QStringLiteral("qt_face_translate_tests"));
  QStandardPaths::setTestModeEnabled(true);
  FaceTranslateModeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "translate_mode_test.moc"
