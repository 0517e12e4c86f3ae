// lngtool check on [General]: a translation begun as a copy of the template that still
// carries the template's language name shows as a second language of that name in a
// program's language menu ("English", "English"), and nothing tells the translator.

#include <gtest/gtest.h>

#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

// Disabled until check compares [General] Language with the template's: it is written
// for the helper who works in tools/ now.
TEST_F(LngtoolTest, DISABLED_CheckNamesALanguageNameLeftAsTheTemplates) {
  dir_.Write("Template.lng", "[General]\r\nLanguage=English\r\n[frmMain]\r\nCaption=Tasks\r\n");
  dir_.Write("Francais.lng", "[General]\r\nLanguage=English\r\n[frmMain]\r\nCaption=Taches\r\n");
  const ToolOutcome outcome = Run({"check", "Template.lng", "Francais.lng"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("[General] Language"), std::string::npos) << outcome.err;
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
