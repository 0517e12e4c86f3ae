// lngtool check and stats on texts whose sameness with the template's means something
// else than a text left untranslated: a translation begun as a copy of the template
// that still carries its language name shows as a second language of that name in a
// program's language menu ("English", "English"); a shortcut kept as it is is no fault.

#include <gtest/gtest.h>

#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, CheckNamesALanguageNameLeftAsTheTemplates) {
  dir_.Write("Template.lng", "[General]\r\nLanguage=English\r\n[frmMain]\r\nCaption=Tasks\r\n");
  dir_.Write("Francais.lng", "[General]\r\nLanguage=English\r\n[frmMain]\r\nCaption=Taches\r\n");
  const ToolOutcome outcome = Run({"check", "Template.lng", "Francais.lng"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("[General] Language"), std::string::npos) << outcome.err;
}

TEST_F(LngtoolTest, AShortcutOrInputMaskKeptAsTheTemplateHasItIsTranslated) {
  dir_.Write("Template.lng",
             "[General]\r\nLanguage=English\r\n[MainWindow]\r\nactionQuit=&Quit\r\n"
             "actionQuit.Shortcut=Ctrl+Q\r\neditPhone.InputMask=999-9999\r\n");
  dir_.Write("Deutsch.lng",
             "[General]\r\nLanguage=Deutsch\r\n[MainWindow]\r\nactionQuit=&Beenden\r\n"
             "actionQuit.Shortcut=Ctrl+Q\r\neditPhone.InputMask=999-9999\r\n");
  const ToolOutcome check = Run({"check", "Template.lng", "Deutsch.lng"});
  EXPECT_EQ(check.status, 0) << check.err;
  const ToolOutcome stats = Run({"stats", "Template.lng", "Deutsch.lng"});
  EXPECT_NE(stats.out.find("100%"), std::string::npos) << stats.out;
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
