// Unicode's simple case folding, as names in Unicode files are matched by it.

#include <gtest/gtest.h>

#include "text/case_folding.h"

namespace runtimelang::text {
namespace {

TEST(UnicodeCaseFolding, FoldsEveryScriptWithLetterCase) {
  const struct {
    const char* what;
    std::u16string_view text, folded;
  } cases[] = {
      {"ASCII", u"frmMain CAPTION", u"frmmain caption"},
      {"German", u"ÄÖÜẞ äöüß", u"äöüß äöüß"},
      {"Polish", u"ŁÓDŹ ĄĘŚĆŃŻ", u"łódź ąęśćńż"},
      {"Czech and Turkish", u"ŘŮŤ ĞŞ", u"řůť ğş"},
      {"Greek, final sigma too", u"ΣΟΦΊΑ ς", u"σοφία σ"},
      {"Cyrillic", u"ЁЖИК ЇҐЎ", u"ёжик їґў"},
      {"Armenian", u"ՀԱՅ", u"հայ"},
      {"Georgian", u"Ა", u"ა"},
      {"Latin Extended Additional", u"ẠỆ", u"ạệ"},
      // The Kelvin sign, the Ångström sign and the micro sign.
      {"signs that fold to letters", u"\u212A \u212B \u00B5", u"k å μ"},
      {"outside the basic plane", u"\U00010400\U0001E900", u"\U00010428\U0001E922"},
      {"no letter case: unchanged", u"中文 日本語 123 -&", u"中文 日本語 123 -&"},
      {"unpaired surrogates stay", u"\xD800Ä\xDC00", u"\xD800ä\xDC00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldUnicodeCase(c.text), c.folded) << c.what;
}

TEST(UnicodeCaseFolding, FoldsOneWayOnly) {
  // Simple folding maps to one character, and a folded character folds to itself.
  for (char32_t c = 0; c < 0x20000; ++c) {
    const char32_t folded = FoldCodePoint(c);
    ASSERT_EQ(FoldCodePoint(folded), folded) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(folded < 0x10000, c < 0x10000) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(FoldCodePoint(U'İ'), U'İ');  // its folding is two characters: not simple
}

}  // namespace
}  // namespace runtimelang::text
