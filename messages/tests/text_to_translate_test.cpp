// Which texts of a template count as texts to translate, and which entries a
// translation may keep as the template has them: the rule lngtool and translate mode share.

#include "messages/text_to_translate.h"

#include <gtest/gtest.h>

#include <runtimelang/text.h>

namespace runtimelang::messages {
namespace {

TEST(TextToTranslate, LettersOfAnyScriptAreTextToTranslateSignsAndNumbersAreNot) {
  const struct {
    std::u16string text;
    bool to_translate;
  } cases[] = {
      {u"&Quit", true}, {u"Größe", true}, {u"Выход", true},   {u"日本", true},
      {u"", false},     {u"-", false},    {u"...", false},    {u"\u2026", false},
      {u"1:2", false},  {u"%1 %", false}, {u"\u3002", false},
  };
  for (const auto& sample : cases) {
    EXPECT_EQ(HasTextToTranslate(sample.text), sample.to_translate) << text::ToUtf8(sample.text);
  }
}

TEST(TextToTranslate, ShortcutsAndInputMasksAreKeptInAnyLetterCase) {
  const struct {
    std::u16string key;
    bool kept;
  } cases[] = {
      {u"actionQuit.Shortcut", true}, {u"editPhone.InputMask", true},
      {u"actionquit.SHORTCUT", true}, {u"actionQuit", false},
      {u"Shortcut", false},           {u"lblShortcut", false},
      {u"actionQuit.ToolTip", false},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(UsuallyKeptInTranslation(entry.key), entry.kept) << text::ToUtf8(entry.key);
  }
}

}  // namespace
}  // namespace runtimelang::messages
