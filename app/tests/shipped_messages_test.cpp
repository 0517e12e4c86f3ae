// The message with a plural that each shipped language file holds, in every plural
// category of its language.

#include <gtest/gtest.h>

#include <runtimelang/clsLang.h>
#include <runtimelang/text.h>

namespace runtimelang::demo {
namespace {

// The engine needs a runtime, but this test opens no window or box: what counts is AppPath(),
// which points LoadLang at the shipped files.
class LanguageDirectory final : public forms::Runtime {
 public:
  forms::NullableText InputBox(const forms::Text&, const forms::NullableText&,
                               const forms::NullableText&) override {
    return std::nullopt;
  }
  void MsgBox(const forms::Text&) override {}
  forms::Text AppPath() override { return text::FromUtf8(DEMO_LANGUAGE_DIR); }
};

TEST(ShippedMessagesTest, EachLanguageSaysItsPluralsItsOwnWay) {
  // Russian goes by the last digits: 21 takes the form of 1, while 2 and 5 take two others.
  // Ukrainian 11 does not follow 1 but takes the form for many, and English says 0 in the plural.
  const struct {
    const char16_t* file;
    std::int64_t count;
    const char16_t* shown;
  } cases[] = {
      {u"Russian.lng", 1, u"1 файл"},    {u"Russian.lng", 2, u"2 файла"},
      {u"Russian.lng", 5, u"5 файлов"},  {u"Russian.lng", 21, u"21 файл"},
      {u"German.lng", 1, u"1 Datei"},    {u"German.lng", 2, u"2 Dateien"},
      {u"English.lng", 1, u"1 file"},    {u"English.lng", 0, u"0 files"},
      {u"Ukrainian.lng", 3, u"3 файли"}, {u"Ukrainian.lng", 11, u"11 файлів"},
  };
  LanguageDirectory runtime;
  engine::clsLang lang(runtime);
  for (const auto& c : cases) {
    // One engine serves all rows, so each load has to replace the language of the row before.
    lang.LoadLang(c.file);
    EXPECT_EQ(lang.FormatString(u"Files", {{u"count", c.count}}), c.shown) << text::ToUtf8(c.file);
  }
}

}  // namespace
}  // namespace runtimelang::demo
