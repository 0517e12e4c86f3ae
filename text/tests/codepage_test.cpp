// Windows-1251 both ways: every byte survives a round trip, and what the code page
// lacks becomes "?".

#include "text/codepage.h"

#include <gtest/gtest.h>

namespace runtimelang::text {
namespace {

TEST(Windows1251, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string text = DecodeWindows1251(all);
  ASSERT_EQ(text.size(), all.size());
  EXPECT_EQ(EncodeWindows1251(text), all);
  for (char16_t c : text) EXPECT_TRUE(Windows1251Holds(c)) << static_cast<int>(c);
}

TEST(Windows1251, MapsTheCharactersTranslatorsType) {
  const struct {
    unsigned char byte;
    char16_t unit;
  } cases[] = {
      {0x41, u'A'}, {0xC0, u'А'}, {0xDF, u'Я'},    {0xE0, u'а'}, {0xFF, u'я'},    {0xA8, u'Ё'},
      {0xB8, u'ё'}, {0xA5, u'Ґ'}, {0xB4, u'ґ'},    {0xAF, u'Ї'}, {0xB2, u'І'},    {0xA1, u'Ў'},
      {0x80, u'Ђ'}, {0x88, u'€'}, {0xB9, u'№'},    {0x85, u'…'}, {0x96, u'–'},    {0x97, u'—'},
      {0xAB, u'«'}, {0xBB, u'»'}, {0xA0, u'\xA0'}, {0x99, u'™'}, {0x98, u'\x98'},  // undefined:
                                                                                   // itself, both
                                                                                   // ways
  };
  for (const auto& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(DecodeWindows1251(byte), std::u16string(1, c.unit)) << int(c.byte);
    EXPECT_EQ(EncodeWindows1251(std::u16string(1, c.unit)), byte) << int(c.byte);
  }
}

TEST(Windows1251, EncodesARussianSentence) {
  EXPECT_EQ(EncodeWindows1251(u"Язык: «Русский»"),
            "\xDF\xE7\xFB\xEA: \xAB\xD0\xF3\xF1\xF1\xEA\xE8\xE9\xBB");
  EXPECT_EQ(DecodeWindows1251("\xCF\xF0\xE8\xEC\xE5\xED\xE8\xF2\xFC"), u"Применить");
}

TEST(Windows1251, WritesWhatItCannotHoldAsAQuestionMark) {
  const struct {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"Ωmega", "?mega"},               // Greek
      {u"日本", "??"},                   // CJK
      {u"a\U0001F600b", "a?b"},          // one character outside the basic plane: one "?"
      {std::u16string(1, 0xD800), "?"},  // an unpaired surrogate
      {u"\xE9t\xE9", "?t?"},             // Latin-1 letters Windows-1251 lacks
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeWindows1251(c.text), c.bytes);
  EXPECT_FALSE(Windows1251Holds(u'Ω'));
  EXPECT_FALSE(Windows1251Holds(u'\x81'));  // U+0081: the byte 0x81 is Ѓ
}

}  // namespace
}  // namespace runtimelang::text
