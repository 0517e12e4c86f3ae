// Free strings as messages: arguments and plurals by the current language's rules.

#include "engine/tests/engine_fixture.h"

namespace runtimelang::engine::testing {
namespace {

// Writes small language files, loads them and checks what FormatString makes of their [Strings]
// entries. The plural form follows from the number and from the loaded file's language, which
// comes from its Locale entry or else from its file name. Every LoadLang therefore changes the
// outcome of the Files calls after it.
class FormatStringTest : public EngineTest {
 protected:
  Text Files(std::int64_t count) { return lang_.FormatString(u"Files", {{u"count", count}}); }
};

TEST_F(FormatStringTest, ChoosesPluralsByTheLocaleEntry) {
  // A Locale entry wins over what the name says.
  WriteLanguageFile("English.lng",
                    "[General]\nLocale=ru\n[Strings]\nFiles={count, plural, one {# файл} few "
                    "{# файла} many {# файлов} other {# файла}}\n");
  // With Russian rules 1 takes "one", 3 takes "few" and 5 takes "many"; English, as the file name
  // suggests, would give "other" for both 3 and 5.
  lang_.LoadLang(u"English.lng");
  EXPECT_EQ(Files(1), u"1 файл");
  EXPECT_EQ(Files(3), u"3 файла");
  EXPECT_EQ(Files(5), u"5 файлов");
}

TEST_F(FormatStringTest, WithoutALocaleEntryTheFileNameSaysTheLanguage) {
  // Each branch prints its own name, so the result shows which plural category was chosen.
  const std::string strings =
      "[Strings]\nFiles={count, plural, one {# one} few {# few} other {# other}}\n";
  WriteLanguageFile("German.lng", strings);
  WriteLanguageFile("Russian.lng", strings);
  WriteLanguageFile("template.lng", "[General]\nLocale=not a tag\n" + strings);
  lang_.LoadLang(u"German.lng");
  EXPECT_EQ(Files(3), u"3 other");  // German has no "few"
  lang_.LoadLang(u"Russian.lng");
  EXPECT_EQ(Files(3), u"3 few");
  lang_.LoadLang(u"template.lng");  // neither: the root locale's rules
  // Even 1 gives "other" here, because the root rules know no further category; English or German
  // would have given "1 one".
  EXPECT_EQ(Files(1), u"1 other");
}

TEST_F(FormatStringTest, PutsInArgumentsByNameAndNumberAndGivesRawTextItCannotFormat) {
  WriteLanguageFile("de.lng",
                    "[Strings]\nSaved={0} von {1} gespeichert\nHello=Hallo, {user}!\n"
                    "Broken={count, plural, one {# Datei}\nPlain=Ohne Argumente\n");
  lang_.LoadLang(u"de.lng");
  EXPECT_EQ(lang_.FormatString(u"Saved", {{u"0", std::int64_t{2}}, {u"1", std::int64_t{9}}}),
            u"2 von 9 gespeichert");
  EXPECT_EQ(lang_.FormatString(u"Hello", {{u"user", u"Anna"}}), u"Hallo, Anna!");
  // The pattern closes the "one" branch but not the argument around it, so the text comes back
  // unformatted.
  EXPECT_EQ(lang_.FormatString(u"Broken", {{u"count", std::int64_t{1}}}),
            u"{count, plural, one {# Datei}");
  EXPECT_EQ(lang_.FormatString(u"Plain", {}), u"Ohne Argumente");
  EXPECT_EQ(lang_.FormatString(u"Missing", {}), u"");
}

}  // namespace
}  // namespace runtimelang::engine::testing
