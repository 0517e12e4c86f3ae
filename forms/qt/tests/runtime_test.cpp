// The runtime's services on Qt: input box, message box, the program's directory and
// the directory listing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <filesystem>

#include "forms/qt/qt_text.h"
#include "forms/qt/testing/modal_answers.h"
#include <runtimelang/qt/qt_runtime.h>

namespace runtimelang::forms::qt::testing {
namespace {

// The table keeps an emptied field apart from a cancelled box: OK on no text gives an empty text,
// Cancel gives nullopt. InputBox returns its result after the dialog has closed, so the answer is
// queued beforehand, in a fresh ModalAnswers per case that has seen one dialog.
TEST(QtRuntimeTest, InputBoxAnswersTheFieldOnOkAndNoTextOnCancel) {
  const struct {
    const char* what;
    ModalAnswers::Answer answer;
    NullableText expected;
  } cases[] = {
      {"typed", Type("Українська мова"), u"Українська мова"},
      {"accepted as offered", PressOk(), u"Unknown"},
      {"emptied", EmptyAndOk(), u""},
      {"cancelled", PressCancel(), std::nullopt},
  };
  QtRuntime runtime(u"Заголовок программы");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModalAnswers answers;
    answers.Then(c.answer);
    EXPECT_EQ(
        runtime.InputBox(u"Input name of the translator", u"Input translator name", u"Unknown"),
        c.expected);
    // Asserted rather than expected, because the checks below index the first dialog.
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].title, QStringLiteral("Input translator name"));
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("Input name of the translator"));
    EXPECT_EQ(answers.seen()[0].default_text, QStringLiteral("Unknown"));
  }
}

TEST(QtRuntimeTest, InputBoxWithoutTitleOrDefaultShowsTheApplicationsTitleAndAnEmptyField) {
  QtRuntime runtime(u"Заголовок программы");
  ModalAnswers answers;
  answers.Then(PressOk());
  // OK on the untouched field gives an empty text, not the nullopt of a cancelled box.
  EXPECT_EQ(runtime.InputBox(u"Enter the name of language file"), Text());
  ASSERT_EQ(answers.seen().size(), 1u);
  EXPECT_EQ(answers.seen()[0].title, QStringLiteral("Заголовок программы"));
  EXPECT_EQ(answers.seen()[0].default_text, QString());
}

TEST(QtRuntimeTest, MessageBoxHasTheApplicationsTitleAnOkButtonOnlyAndNoIcon) {
  QtRuntime runtime(u"Заголовок программы");
  ModalAnswers answers;
  answers.Then(PressOk());
  runtime.MsgBox(u"Автор перевода: <b>кто-то</b>\r\nвторая строка");
  ASSERT_EQ(answers.seen().size(), 1u);
  const auto& box = answers.seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("Заголовок программы"));
  // The CR LF pair arrives as one line feed, while the tags stay in the text as given.
  EXPECT_EQ(box.text, QStringLiteral("Автор перевода: <b>кто-то</b>\nвторая строка"));
  EXPECT_FALSE(box.has_icon);
  EXPECT_EQ(box.buttons, static_cast<int>(QMessageBox::Ok));
}

TEST(QtRuntimeTest, ProgramDirectoryIsTheExecutablesWhateverTheCurrentDirectory) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The runtime is built while the root is current, so a path taken from there would show in
  // AppPath. The old directory is restored at once because it belongs to the whole process.
  std::filesystem::current_path("/");
  QtRuntime runtime(u"t");
  std::filesystem::current_path(before);
  EXPECT_EQ(runtime.AppPath(), FromQString(QCoreApplication::applicationDirPath()));
}

// Of five names two remain: c.ini fails the pattern, .hidden.lng is hidden and folder.lng is a
// directory, while b.LNG matches although its case differs.
TEST(QtRuntimeTest, DirectoryListingGivesOrdinaryFilesOfThePatternOneACall) {
  QTemporaryDir dir;
  for (const char* name : {"a.lng", "b.LNG", "c.ini", ".hidden.lng"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lng"));
  QtRuntime runtime(u"t", FromQString(dir.path()));
  std::vector<Text> names;
  // The call with a pattern starts a listing, calls without one continue it, and an empty text
  // ends it.
  for (Text name = runtime.Dir(runtime.AppPath() + u"\\*.lng"); !name.empty();
       name = runtime.Dir()) {
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<Text>{u"a.lng", u"b.LNG"}));
}

}  // namespace
}  // namespace runtimelang::forms::qt::testing
