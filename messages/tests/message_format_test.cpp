/*
 * Tests how message patterns are formatted and checked, and how languages are recognised by file
 * name or tag. A table of counts goes through FormatMessage, one row per test, and each result is
 * compared with the full expected text, so a wrong plural form and a wrong number format both
 * fail. The other tests call the functions directly. A broken pattern is treated in two ways:
 * FormatMessage gives its raw text back, while CheckPattern reports an error.
 */
#include <gtest/gtest.h>

#include <runtimelang/message_format.h>
#include <runtimelang/text.h>

namespace runtimelang::messages {
namespace {

// The few and other forms read alike, as a Russian fraction takes the same noun form as 2 to 4 do.
constexpr std::u16string_view kRussianFiles =
    u"{count, plural, one {# файл} few {# файла} many {# файлов} other {# файла}}";
constexpr std::u16string_view kGermanFiles = u"{count, plural, one {# Datei} other {# Dateien}}";
constexpr std::u16string_view kEnglishFiles = u"{count, plural, one {# file} other {# files}}";

struct PluralCase {
  const char* locale;
  std::u16string_view pattern;
  // Holds an integer or a fraction, since 1.5 can choose another form than 1 does.
  ArgumentValue count;
  std::u16string_view expected;
};

class PluralTest : public ::testing::TestWithParam<PluralCase> {};

// Every category of each language's cardinal rules, with the numbers that choose it.
INSTANTIATE_TEST_SUITE_P(
    EveryCategory, PluralTest,
    ::testing::Values(PluralCase{"ru", kRussianFiles, std::int64_t{1}, u"1 файл"},      // one
                      PluralCase{"ru", kRussianFiles, std::int64_t{21}, u"21 файл"},    // one
                      PluralCase{"ru", kRussianFiles, std::int64_t{3}, u"3 файла"},     // few
                      PluralCase{"ru", kRussianFiles, std::int64_t{22}, u"22 файла"},   // few
                      PluralCase{"ru", kRussianFiles, std::int64_t{5}, u"5 файлов"},    // many
                      PluralCase{"ru", kRussianFiles, std::int64_t{11}, u"11 файлов"},  // many
                      PluralCase{"ru", kRussianFiles, std::int64_t{0}, u"0 файлов"},    // many
                      PluralCase{"ru", kRussianFiles, 1.5, u"1,5 файла"},               // other
                      PluralCase{"de", kGermanFiles, std::int64_t{1}, u"1 Datei"},      // one
                      PluralCase{"de", kGermanFiles, std::int64_t{2}, u"2 Dateien"},    // other
                      PluralCase{"de", kGermanFiles, std::int64_t{0}, u"0 Dateien"},    // other
                      PluralCase{"de", kGermanFiles, 1.5, u"1,5 Dateien"},              // other
                      PluralCase{"en", kEnglishFiles, std::int64_t{1}, u"1 file"},      // one
                      PluralCase{"en", kEnglishFiles, std::int64_t{0}, u"0 files"},     // other
                      PluralCase{"en", kEnglishFiles, std::int64_t{1000}, u"1,000 files"}),
    [](const ::testing::TestParamInfo<PluralCase>& param) {
      // Locales repeat, so the row's index keeps the names unique: ru_0 to ru_7, then de_8.
      // GoogleTest takes only letters, digits and underscores here, so a tag such as "de-AT" would
      // need its hyphen replaced.
      return std::string(param.param.locale) + "_" + std::to_string(param.index);
    });

TEST_P(PluralTest, ChoosesTheFormOfTheLanguage) {
  const PluralCase& c = GetParam();
  // The # becomes the count as the locale writes it: 1.5 gives "1,5" in German, 1000 gives "1,000"
  // in English.
  EXPECT_EQ(FormatMessage(c.pattern, c.locale, {{u"count", c.count}}), c.expected);
}

TEST(FormatMessage, PutsInNamedAndNumberedArguments) {
  // The arguments are listed as 1, then 0, so "2 of 9" shows that they are found by name and not
  // by position.
  EXPECT_EQ(
      FormatMessage(u"{0} of {1} saved", "en", {{u"1", std::int64_t{9}}, {u"0", std::int64_t{2}}}),
      u"2 of 9 saved");
  EXPECT_EQ(FormatMessage(u"Hello, {user}!", "de", {{u"user", u"Ольга"}}), u"Hello, Ольга!");
  // A plural inside a text with a second argument.
  EXPECT_EQ(FormatMessage(u"{who}: {n, plural, one {# Datei} other {# Dateien}}", "de",
                          {{u"who", u"Anna"}, {u"n", std::int64_t{3}}}),
            u"Anna: 3 Dateien");
}

TEST(FormatMessage, GivesTheRawTextForWhatItCannotFormat) {
  // The brace that closes the count argument is missing, so the whole pattern comes back.
  const std::u16string_view malformed = u"{count, plural, one {# файл} other {# файла}";
  EXPECT_EQ(FormatMessage(malformed, "ru", {{u"count", std::int64_t{1}}}), malformed);
  // Text cannot choose a plural form, so the argument's source stays in the result.
  EXPECT_EQ(FormatMessage(u"{count, plural, other {#}}", "ru", {{u"count", u"many"}}),
            u"{count, plural, other {#}}");
  // A missing argument leaves just its own placeholder; the rest is still formatted.
  EXPECT_EQ(FormatMessage(u"{a} and {b}", "en", {{u"a", u"x"}}), u"x and {b}");
  EXPECT_EQ(FormatMessage(u"no arguments", "xx-bogus-!!", {}), u"no arguments");
}

TEST(CheckPattern, TellsWhereAPatternIsMalformedAndWhichArgumentsItUses) {
  const PatternCheck good = CheckPattern(u"{who}: {n, plural, one {# {unit}} other {# {unit}s}}");
  EXPECT_FALSE(good.error);
  // Names come sorted and once each, including those nested in plural forms: unit stands in both.
  EXPECT_EQ(good.arguments, (std::vector<std::u16string>{u"n", u"unit", u"who"}));
  EXPECT_EQ(CheckPattern(u"{1} {0} {1}").arguments, (std::vector<std::u16string>{u"0", u"1"}));

  const PatternCheck bad = CheckPattern(u"ok {count, plural, one {x}");
  // Stops the test here on failure, as the next line dereferences the error.
  ASSERT_TRUE(bad.error);
  EXPECT_FALSE(bad.error->reason.empty());
  EXPECT_FALSE(CheckPattern(u"{n, plural, one {x} other {y}}").error);
  EXPECT_TRUE(CheckPattern(u"{n, plural, one {x}}").error);  // "other" is required
}

TEST(LanguageTagOfFileName, KnowsALanguageByItsTagOrItsName) {
  struct Case {
    std::u16string_view file;
    // Empty when the file name tells no language.
    std::string tag;
  };
  for (const Case& c :
       {Case{u"Russian.lng", "ru"}, Case{u"German.lng", "de"}, Case{u"English.lng", "en"},
        Case{u"langs\\deutsch.lng", "de"}, Case{u"/opt/app/Русский.lng", "ru"},
        Case{u"pt_BR.lng", "pt-BR"}, Case{u"de-CH.ini", "de-CH"}, Case{u"Klingonish.lng", ""},
        Case{u"template.lng", ""}, Case{u".lng", ""}}) {
    EXPECT_EQ(LanguageTagOfFileName(c.file), c.tag) << text::ToUtf8(c.file);
  }
}

TEST(IsKnownLanguageTag, TakesWellFormedTagsOfKnownLanguagesOnly) {
  EXPECT_TRUE(IsKnownLanguageTag("ru"));
  EXPECT_TRUE(IsKnownLanguageTag("de-AT"));
  // Letter case does not matter.
  EXPECT_TRUE(IsKnownLanguageTag("EN-us"));
  EXPECT_FALSE(IsKnownLanguageTag(""));
  // A language's name is no tag here, although LanguageTagOfFileName accepts it in a file name.
  EXPECT_FALSE(IsKnownLanguageTag("Russian"));
  EXPECT_FALSE(IsKnownLanguageTag("ru-!"));
  // Well formed, but not a known language.
  EXPECT_FALSE(IsKnownLanguageTag("zz"));
}

}  // namespace
}  // namespace runtimelang::messages
