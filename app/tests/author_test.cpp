// "&Об авторе" joins the current language's label for a translator to the translator
// of the file chosen in the list.

#include <QMessageBox>

#include "demo_fixture.h"
#include "forms/qt/testing/modal_answers.h"

namespace runtimelang::demo::testing {
namespace {

using forms::qt::testing::ModalAnswers;
using forms::qt::testing::PressOk;
using AuthorTest = DemoTest;

TEST_F(AuthorTest, MessageJoinsTheCurrentLabelToTheChosenTranslator) {
  const struct {
    const char* what;
    const char* tested;  // applied with "Тестировать" first, if any
    const char* chosen;  // then chosen, if any
    QString message;
  } cases[] = {
      {"chosen, not tested", nullptr, "English.lng", "Автор перевода: Wren Hollis"},
      {"tested, another chosen", "English.lng", "Ukrainian.lng", "Translated by: Ярина Гай"},
      {"Russian chosen", nullptr, "Russian.lng", "Автор перевода: kestrel"},
      {"none chosen", nullptr, nullptr, "Автор перевода: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    if (c.tested != nullptr) {
      Choose(c.tested);
      Click(u"Command2");
    }
    if (c.chosen != nullptr) Choose(c.chosen);
    ModalAnswers answers;
    answers.Then(PressOk());
    Click(u"Command3");
    ASSERT_EQ(answers.seen().size(), 1u);
    const auto& box = answers.seen()[0];
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.title, QStringLiteral("Language demo"));
    EXPECT_FALSE(box.has_icon);
    EXPECT_EQ(box.buttons, static_cast<int>(QMessageBox::Ok));
    Main().Unload();
  }
}

}  // namespace
}  // namespace runtimelang::demo::testing
