#include <gtest/gtest.h>

#include "text/file_name.h"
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

// A file name's bytes go to text and back unchanged, whatever they are: a byte of no
// UTF-8 sequence is U+DC00 plus the byte.
TEST(FileName, RoundTripsEveryByteAndEscapesWhatIsNoUtf8) {
  const struct {
    std::string bytes;
    Text text;
  } cases[] = {
      {"Deutsch.lng", u"Deutsch.lng"},
      {"\xD0\xAF\xD0\xB7\xD1\x8B\xD0\xBA \xF0\x9D\x84\x9E", u"Язык 𝄞"},
      {"D\xE4nisch", u"D\xDCE4nisch"},                    // Latin-1
      {"\xFF\xFE", u"\xDCFF\xDCFE"},                      // never in UTF-8
      {"\xC0\x80", u"\xDCC0\xDC80"},                      // overlong
      {"\xE2\x82", u"\xDCE2\xDC82"},                      // cut short
      {"\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},            // a surrogate, encoded
      {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},  // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameText(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(FileNameBytes(c.text), c.bytes) << c.bytes;
  }
  // A lone surrogate that stands for no byte is U+FFFD in a name, as in any UTF-8.
  const Text lone{u'a', char16_t{0xD800}, u'b', char16_t{0xDC41}};
  EXPECT_EQ(FileNameBytes(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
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
