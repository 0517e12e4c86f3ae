// "Создать" asks for a file name, then the engine asks for the language and the
// translator and writes a template of what the windows show.

#include <QComboBox>

#include "demo_fixture.h"
#include "forms/qt/testing/modal_answers.h"
#include "text/codepage.h"

namespace runtimelang::demo::testing {
namespace {

using forms::qt::testing::EmptyAndOk;
using forms::qt::testing::ModalAnswers;
using forms::qt::testing::PressCancel;
using forms::qt::testing::PressOk;
using forms::qt::testing::Type;
using TemplateTest = DemoTest;

// The template of the windows as designed, named English by the user who accepted the
// offered translator: the example of the language-file format.
constexpr const char16_t* kDesignTemplate[] = {
    u"[General]",
    u"Language=English",
    u"Author=Unknown",
    u"[frmMain]",
    u"Caption=Quorvane приложение",
    u"Command3=&Об авторе",
    u"Command2=Тестировать",
    u"Command1=Создать",
    u"cmdCancel=&Отменить",
    u"Frame1=Приложение",
    u"chFrmFlip=Прилипать к др. формам",
    u"chScrFlip=Прилипать к экрану",
    u"chOntop=Поверх всех окон",
    u"cmdApply=&Применить",
    u"Label1=Язык приложения:",
    u"lblSkin=Скин приложения:",
    u"mnuFile=&Файл",
    u"mnuNew=&Новый",
    u"mnuSave=&Сохранить",
    u"mnuSaveA=Сохранить &как ...",
    u"SePor1=-",
    u"mnuQuit=&Выйти",
    u"mnuHelp=&Помощь",
    u"mnuIndex=&Содержание",
    u"SePor2=-",
    u"mnuAbout=О программе ...",
    u"Text1=Текстовое поле",
    u"cmdCancel1=Выйти без сохранения изменений",
    u"cmdApply1=Сохранить все изменения и выйти",
    u"[frmAbout]",
    u"Caption=О программе ...",
    u"Label3=Code: kestrel [kestrel@example.org]",
    u"Label2=Quorvane приложение с исходным кодом. Специально для forum.example.org.",
    u"Label1=&Окей",
};

// Builds the bytes expected in a file: each line ends in CR LF, the last one too, and the joined
// text is encoded at once.
std::string Windows1251Lines(std::initializer_list<const char16_t*> lines) {
  Text text;
  for (const char16_t* line : lines) text += Text(line) + u"\r\n";
  return text::EncodeWindows1251(text);
}

TEST_F(TemplateTest, CreateWritesTheTemplateOfTheDesignTextsByteForByte) {
  Start();
  ModalAnswers answers;
  // The answers follow the order of the questions: file name, language, translator. PressOk()
  // takes the translator as offered, hence "Author=Unknown" in the expected template.
  answers.Then(Type("Template.lng")).Then(Type("English")).Then(PressOk());
  Click(u"Command1");

  // Checked first, because the lines below index the three boxes.
  ASSERT_EQ(answers.seen().size(), 3u);
  const auto& boxes = answers.seen();
  EXPECT_EQ(boxes[0].text, QStringLiteral("Enter the name of language file"));
  EXPECT_EQ(boxes[0].title, QStringLiteral("Language demo"));
  EXPECT_EQ(boxes[0].default_text, QString());
  EXPECT_EQ(boxes[1].title, QStringLiteral("Input language name"));
  // The name offered for the language is the file name just typed, extension included.
  EXPECT_EQ(boxes[1].default_text, QStringLiteral("Template.lng"));
  EXPECT_EQ(boxes[2].title, QStringLiteral("Input translator name"));
  EXPECT_EQ(boxes[2].default_text, QStringLiteral("Unknown"));

  std::string expected;
  for (const char16_t* line : kDesignTemplate)
    expected += text::EncodeWindows1251(Text(line) + u"\r\n");
  // Compares raw bytes, so another encoding, another line ending or a missing last line break
  // fails as well as a wrong text.
  EXPECT_EQ(Bytes("Template.lng"), expected);
}

TEST_F(TemplateTest, CancelInTheLanguageQuestionWritesNothing) {
  Start();
  ModalAnswers answers;
  // The file name is already given when the second question is cancelled, so this shows that the
  // file is not created before the language is known.
  answers.Then(Type("Cancelled.lng")).Then(PressCancel());
  Click(u"Command1");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Cancelled.lng"));
}

// Cancel and an empty answer differ: after Cancel "[frmMain]" follows the Language line directly,
// while an emptied field puts "Author=" between them. Each expected head runs up to "[frmMain]" to
// make that visible.
TEST_F(TemplateTest, CancelLeavesTheAuthorOutAndAnEmptiedFieldWritesItEmpty) {
  const struct {
    const char* what;
    ModalAnswers::Answer language, translator;
    std::string general;
  } cases[] = {
      {"translator cancelled", Type("English"), PressCancel(),
       Windows1251Lines({u"[General]", u"Language=English", u"[frmMain]"})},
      {"translator emptied", Type("Русский"), EmptyAndOk(),
       Windows1251Lines({u"[General]", u"Language=Русский", u"Author=", u"[frmMain]"})},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes a file of its own, so the second cannot pass on what the first left behind.
    const std::string file = std::string(c.what) + ".lng";
    ModalAnswers answers;
    answers.Then(Type(QString::fromStdString(file))).Then(c.language).Then(c.translator);
    Click(u"Command1");
    // Only the head is compared; the entries of the windows after it are the same as in the full
    // template checked above.
    EXPECT_EQ(Bytes(file).substr(0, c.general.size()), c.general);
  }
}

TEST_F(TemplateTest, NameIsUsedAsTypedAndNewFilesAreListedFromTheNextStartOn) {
  Start();
  {
    ModalAnswers answers;
    answers.Then(Type("Belarusian")).Then(PressOk()).Then(PressOk());
    Click(u"Command1");
    // The second three answers can be queued here because the click before returns only after its
    // own three boxes are closed.
    answers.Then(Type("Belarusian.lng")).Then(PressOk()).Then(PressOk());
    Click(u"Command1");
  }
  // No extension is added to the name: typing "Belarusian" and "Belarusian.lng" gives two separate
  // files.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Belarusian"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "Belarusian.lng"));
  // The list of the running window was filled at its load and does not pick up the new file.
  EXPECT_EQ(Widget<QComboBox>(Main(), u"cmbLang")->findText("Belarusian.lng"), -1);

  // A second toolkit and program over the same directory stand for the next start of the
  // application.
  forms::qt::QtToolkit toolkit(u"Language demo", text::FromUtf8(dir_.string()));
  forms::Program next(toolkit);
  next.Get<frmMain>().Show();
  auto* list = static_cast<QComboBox*>(forms::qt::WidgetOf(next.Get<frmMain>(), u"cmbLang"));
  // Five and not six: "Belarusian" was written too, but without the .lng extension it is not
  // listed.
  EXPECT_EQ(list->count(), 5);  // the four shipped ones and the new one
  EXPECT_NE(list->findText("Belarusian.lng"), -1);
  EXPECT_EQ(list->findText("Belarusian"), -1);
}

// After its two questions, a template that could not be written is told in one message
// box that names the file and the reason; nothing is left behind.
TEST_F(TemplateTest, ATemplateThatCannotBeWrittenIsToldAfterTheQuestions) {
  // The three ways to fail: a directory that does not exist, a file used as a directory, and an
  // empty name, which leaves the program's directory itself as the target. A typed backslash
  // appears as a slash in the path that the message names.
  const struct {
    const char* typed;
    const char* file;    // as the message names it
    const char* reason;  // the system's words
  } cases[] = {
      {"missing\\de.lng", "missing/de.lng", "No such file or directory"},
      {"Russian.lng\\de.lng", "Russian.lng/de.lng", "Not a directory"},
      {"", "", "Is a directory"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Read before the attempt, since the second case uses Russian.lng as a part of the path and
    // must leave its content alone.
    const auto before = Bytes("Russian.lng");
    ModalAnswers answers;
    // The fourth answer closes the message box; the first three belong to the questions, which are
    // asked even though the write will fail.
    answers.Then(Type(c.typed)).Then(PressOk()).Then(PressOk()).Then(PressOk());
    Click(u"Command1");
    ASSERT_EQ(answers.seen().size(), 4u);
    const QString message = answers.seen()[3].text;
    EXPECT_TRUE(message.startsWith("Не удалось записать файл ")) << message.toStdString();
    // For the empty name, dir_ / "" is the directory with a slash at its end, and the message has
    // to contain it in that form.
    EXPECT_TRUE(message.contains(QString::fromStdString((dir_ / c.file).string())))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(c.reason)) << message.toStdString();
    EXPECT_EQ(Bytes("Russian.lng"), before);
  }
}

TEST_F(TemplateTest, ATemplateWrittenIsNotToldOf) {
  Start();
  ModalAnswers answers;
  answers.Then(Type("de.lng")).Then(PressOk()).Then(PressOk());
  Click(u"Command1");
  // A success message would be a fourth box. That none is pending shows that each of the three
  // answers was used.
  EXPECT_EQ(answers.seen().size(), 3u);
  EXPECT_EQ(answers.pending(), 0u);
}

}  // namespace
}  // namespace runtimelang::demo::testing
