// lngtool check on messages in [Strings]: a pattern that does not parse, and arguments
// that differ from the template's.

#include <gtest/gtest.h>

#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

TEST_F(LngtoolTest, CheckReportsMalformedMessagesAndArgumentsThatDiffer) {
  const std::string utf8 = "\xEF\xBB\xBF";
  dir_.Write("template.lng", utf8 +
                                 "[Strings]\r\n"
                                 "Files={count, plural, one {# file} other {# files}}\r\n"
                                 "Saved={0} of {1} saved\r\n"
                                 "Hello=Hello, {user}!\r\n"
                                 "Plain=Not a message {\r\n"
                                 "Same={n, plural, one {# one} other {# more}}\r\n");
  // Same adds plural branches but keeps its argument n, and Plain leaves its brace open in the
  // template too: neither is reported.
  dir_.Write("ru.lng",
             utf8 +
                 "[Strings]\r\n"
                 "Files={count, plural, one {# файл} few {# файла} other {# файла}\r\n"
                 "Saved={0} из {2} сохранено\r\n"
                 "Hello=Привет!\r\n"
                 "Plain=Не сообщение {\r\n"
                 "Same={n, plural, one {# один} few {# два} many {# много} other {# ещё}}\r\n"
                 "Own={x, plural, one {a}\r\n");
  const ToolOutcome outcome = Run({"check", "template.lng", "ru.lng"});
  EXPECT_EQ(outcome.status, 1);
  // The position is where the branches begin, after the 16 characters of "{count, plural, ", not
  // where the closing brace is missing.
  EXPECT_EQ(outcome.err,
            "ru.lng:2: [Strings] Files: malformed message at character 16 "
            "(U_PATTERN_SYNTAX_ERROR): shown as it stands\n"
            "ru.lng:3: [Strings] Saved: message lacks the template's {1}\n"
            "ru.lng:3: [Strings] Saved: message uses {2}, which the template does not\n"
            "ru.lng:4: [Strings] Hello: message lacks the template's {user}\n"
            "ru.lng:7: [Strings] Own: malformed message at character 12 "
            "(U_PATTERN_SYNTAX_ERROR): shown as it stands\n");
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
