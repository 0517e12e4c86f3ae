// lngtool set gives back through get exactly what it was given, or refuses what no
// line of a language file can give back, writing nothing; operands that are no UTF-8
// are refused by every command that takes a name or a value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(LngtoolTest, SetGivesBackEveryValueAsItWasGiven) {
  const std::string values[] = {
      "  blanks at both ends  ",
      "\ta tab first",
      "a blank last ",
      "\"in double quotes\"",
      "'in single quotes'",
      "\"\"",
      "\" quotes and blanks \"",
      " \"",
      "\"only at the start",
      "a \"quoted\" word",
      "x = y",
      "[no header]",
      "&Файл … 😀",
      Repeated("ж", 254),
      Repeated("😀", 254),  // a surrogate pair is one character
      "ends in Ctrl-Z\x1A",
      "",
  };
  dir_.Write("de.lng", std::string(kUtf8Mark) + "[S]\r\nfirst=1\r\n");
  for (const std::string& value : values) {
    const ToolOutcome set = Run({"set", "de.lng", "S", "K", value});
    EXPECT_EQ(set.status, 0) << value << ": " << set.err;
    const ToolOutcome got = Run({"get", "de.lng", "S", "K"});
    EXPECT_EQ(got.out, value + "\n");
  }
  // Only the values that need them get quotes.
  Run({"set", "de.lng", "S", "K", "plain"});
  EXPECT_EQ(dir_.Read("de.lng"), std::string(kUtf8Mark) + "[S]\r\nfirst=1\r\nK=plain\r\n");
  Run({"set", "de.lng", "S", "K", " padded"});
  EXPECT_EQ(dir_.Read("de.lng"), std::string(kUtf8Mark) + "[S]\r\nfirst=1\r\nK=\" padded\"\r\n");
}

// A Windows-1251 file keeps the old limit of a read; a file with a mark reads any length.
TEST_F(LngtoolTest, SetRefusesAValueThatNoLineGivesBack) {
  const struct {
    std::string value;
    std::string why;
  } cases[] = {
      {Repeated("ж", 255), "it is 255 characters long, and a read gives back only the first 254"},
      {Repeated("x", 300), "it is 300 characters long, and a read gives back only the first 254"},
  };
  const std::string before = "[S]\r\nK=old\r\n";
  dir_.Write("de.lng", before);
  for (const auto& c : cases) {
    const ToolOutcome set = Run({"set", "de.lng", "S", "K", c.value});
    EXPECT_EQ(set.status, 2) << c.why;
    EXPECT_EQ(set.err, "lngtool set: VALUE cannot be written as given: " + c.why +
                           "; de.lng is left as it is\n");
    EXPECT_EQ(dir_.Read("de.lng"), before);
  }
  EXPECT_EQ(Run({"set", "new.lng", "S", "K", Repeated("x", 255)}).status, 2);
  EXPECT_FALSE(fs::exists(dir_ / "new.lng"));
  dir_.Write("marked.lng", std::string(kUtf8Mark) + "[S]\r\nK=old\r\n");
  EXPECT_EQ(Run({"set", "marked.lng", "S", "K", Repeated("ж", 300)}).status, 0);
  EXPECT_EQ(Run({"get", "marked.lng", "S", "K"}).out, Repeated("ж", 300) + "\n");
}

// Line breaks, blanks and quotes at the ends come back from get as set wrote them.
TEST_F(LngtoolTest, SetWritesLineBreaksBlanksAndQuotesSoThatGetGivesThemBack) {
  for (const std::string value :
       {"two\nlines", "two\rlines\r\n", " padded ", "\"quoted\"", "C:\\new\\n \"\"\" x"}) {
    ASSERT_EQ(Run({"set", "de.lng", "S", "K", value}).status, 0) << value;
    EXPECT_EQ(Run({"get", "de.lng", "S", "K"}).out, value + "\n") << value;
  }
  EXPECT_EQ(dir_.Read("de.lng"), "[S]\r\nK=C:\\new\\n \"\"\" x\r\n");
  ASSERT_EQ(Run({"set", "de.lng", "S", "K", "a\nb"}).status, 0);
  EXPECT_EQ(dir_.Read("de.lng"), "[S]\r\nK=\"\"\"a\\nb\"\"\"\r\n");
}

TEST_F(LngtoolTest, OperandsThatAreNoUtf8AreRefused) {
  const struct {
    std::string bytes;
    std::string where;  // what the message says of the first bad byte
  } malformed[] = {
      {"\xFF", "byte 0xFF at offset 0"},
      {"ok\xC0\xAF", "byte 0xC0 at offset 2"},    // an overlong "/"
      {"\xED\xA0\x80", "byte 0xED at offset 0"},  // a surrogate
      {"cut \xE2\x82", "byte 0xE2 at offset 4"},
  };
  const std::string before = std::string(kUtf8Mark) + "[S]\r\nK=old\r\n";
  dir_.Write("de.lng", before);
  for (const auto& m : malformed) {
    const struct {
      std::vector<std::string> args;
      std::string message;
    } runs[] = {
        {{"set", "de.lng", "S", "K", m.bytes}, "lngtool set: VALUE"},
        {{"set", "de.lng", "S", m.bytes, "v"}, "lngtool set: KEY"},
        {{"set", "de.lng", m.bytes, "K", "v"}, "lngtool set: SECTION"},
        {{"unset", "de.lng", "S", m.bytes}, "lngtool unset: KEY"},
        {{"get", "de.lng", m.bytes, "K"}, "lngtool get: SECTION"},
    };
    for (const auto& run : runs) {
      const ToolOutcome outcome = Run(run.args);
      EXPECT_EQ(outcome.status, 2) << run.message << " " << m.where;
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, run.message + " is not UTF-8: " + m.where + " begins no character\n");
      EXPECT_EQ(dir_.Read("de.lng"), before);
    }
  }
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
