// A language file's [General] entries read without applying it, in each encoding.

#include <gtest/gtest.h>

#include "testing/scratch_directory.h"
#include <runtimelang/language_info.h>

namespace runtimelang::engine::testing {
namespace {

using runtimelang::testing::ScratchDirectory;

// Reads language files straight from a scratch directory, with no engine or window involved.
// ReadLanguageInfo returns a value for a readable file, leaving fields without an entry empty, and
// nullopt when there is no file to read.
TEST(LanguageInfoTest, ReadsTheGeneralEntriesOrNoneForAFileThatCannotBeRead) {
  ScratchDirectory dir;
  dir.Write("de.lng",
            "\xEF\xBB\xBF[General]\r\nLanguage=Deutsch\r\nAuthor=J\xC3\xB6rg\r\n"
            "Locale=de-AT\r\n[frmMain]\r\nCaption=x\r\n");
  // Section and key are in lower case here and must still be found.
  dir.Write("ru.lng", "[general]\r\nlanguage=\xD0\xF3\xF1\xF1\xEA\xE8\xE9\r\n");  // Windows-1251
  dir.Write("none.lng", "[frmMain]\r\nCaption=x\r\n");

  const std::optional<LanguageInfo> german = ReadLanguageInfo(dir / "de.lng");
  ASSERT_TRUE(german);
  EXPECT_EQ(german->name, u"Deutsch");
  EXPECT_EQ(german->translator, u"Jörg");
  EXPECT_EQ(german->locale, u"de-AT");

  const std::optional<LanguageInfo> russian = ReadLanguageInfo(dir / "ru.lng");
  ASSERT_TRUE(russian);
  EXPECT_EQ(russian->name, u"Русский");
  EXPECT_EQ(russian->translator, u"");

  const std::optional<LanguageInfo> none = ReadLanguageInfo(dir / "none.lng");
  // A file without a [General] section still counts as read; only its fields are empty.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->name, u"");

  std::filesystem::create_directory(dir / "folder.lng");
  // A directory with a fitting name gives nullopt, just like a missing file.
  EXPECT_FALSE(ReadLanguageInfo(dir / "folder.lng"));
  EXPECT_FALSE(ReadLanguageInfo(dir / "missing.lng"));
}

}  // namespace
}  // namespace runtimelang::engine::testing
