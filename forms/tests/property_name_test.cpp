#include <gtest/gtest.h>

#include <runtimelang/object.h>

namespace runtimelang::forms {
namespace {

TEST(PropertyByName, MatchesTheFourNamesInAnyAsciiLetterCaseAndNothingElse) {
  const struct {
    const char16_t* name;
    std::optional<Property> property;
  } cases[] = {
      {u"Name", Property::Name},
      {u"name", Property::Name},
      {u"NAME", Property::Name},
      {u"Text", Property::Text},
      {u"tEXT", Property::Text},
      {u"Caption", Property::Caption},
      {u"CAPTION", Property::Caption},
      {u"caPtIon", Property::Caption},
      {u"ToolTipText", Property::ToolTipText},
      {u"tooltiptext", Property::ToolTipText},
      {u"TOOLTIPTEXT", Property::ToolTipText},
      {u"", std::nullopt},
      {u"Nam", std::nullopt},
      {u"Names", std::nullopt},
      {u"Nome", std::nullopt},
      {u"Next", std::nullopt},
      {u"Test", std::nullopt},
      {u"Tex", std::nullopt},
      {u"Texts", std::nullopt},
      {u"Captio", std::nullopt},
      {u"Caption ", std::nullopt},
      {u"Captain", std::nullopt},
      {u"ToolTip", std::nullopt},
      {u"ToolTipTex", std::nullopt},
      {u"Tool Tip Text", std::nullopt},
      {u"ToolTipTexts", std::nullopt},
      {u"ToolTapText", std::nullopt},  // a unit of each part differs
      {u"ToolTipTest", std::nullopt},
      {u"Xooltiptext", std::nullopt},
      {u"Captiom", std::nullopt},
      {u"Naze", std::nullopt},
      {u"N@me", std::nullopt},       // '@' and '`' differ from 'A' and 'a' by the case bit
      {u"N\u0430me", std::nullopt},  // a Cyrillic a
      {u"\u014Eame", std::nullopt},  // U+014E has the bits of 'N' in its low byte
      {u"Value", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(text::ToUtf8(c.name));
    EXPECT_EQ(PropertyByName(c.name), c.property);
  }
  EXPECT_EQ(PropertyByName(TextView(u"Name\0", 5)), std::nullopt);  // a NUL is no end
}

// Resolved while compiling, the names go another way.
static_assert(PropertyByName(u"tOOLtIPtEXT") == Property::ToolTipText);
static_assert(PropertyByName(u"CaptioN") == Property::Caption);
static_assert(PropertyByName(u"ToolTipTest") == std::nullopt);
static_assert(PropertyByName(u"N@me") == std::nullopt);

}  // namespace
}  // namespace runtimelang::forms
