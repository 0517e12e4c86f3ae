#include <gtest/gtest.h>

#include "text/letter_case.h"
#include <runtimelang/text.h>

namespace runtimelang::text {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const Text text = u"Язык € 𝄞 a";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"Язык"), "Язык");
}

TEST(Utf, MalformedInputBecomesReplacementCharacter) {
  EXPECT_EQ(FromUtf8("a\xFF"
                     "b"),
            u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong NUL
  EXPECT_EQ(FromUtf8("\xE2\x82"), u"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(ToUtf8(Text(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(FoldCase, FoldsTheLettersOfTheCodePagesWeMeet) {
  const struct {
    char16_t upper, lower;
  } cases[] = {{u'A', u'a'}, {u'Я', u'я'}, {u'Ё', u'ё'}, {u'Ї', u'ї'}, {u'Ґ', u'ґ'},
               {u'Ä', u'ä'}, {u'Ł', u'ł'}, {u'Ż', u'ż'}, {u'Ω', u'ω'}, {u'Ά', u'ά'}};
  for (const auto& c : cases) {
    EXPECT_EQ(FoldCase(c.upper), c.lower) << static_cast<int>(c.upper);
    EXPECT_EQ(FoldCase(c.lower), c.lower) << static_cast<int>(c.lower);
  }
  EXPECT_EQ(FoldCase(u'1'), u'1');
  EXPECT_EQ(FoldCase(u'×'), u'×');
}

}  // namespace
}  // namespace runtimelang::text
