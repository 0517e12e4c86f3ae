// Real language files with a byte-order mark through the engine: one Russian file in
// Windows-1251, UTF-8, UTF-16LE and UTF-16BE applies the same texts, a German UTF-8
// file its umlauts, and saving into a file keeps its encoding and its mark.

#include "engine/tests/engine_fixture.h"
#include "profile/profile_file.h"

namespace runtimelang::engine::testing {
namespace {

// The macro has to be a string literal, since it is joined to "/unicode/" at compile time.
const std::string kDataDir = LANG_TEST_DATA_DIR "/unicode/";
const char* const kRussianFiles[] = {"russian_1251.lng", "russian_utf8.lng", "russian_utf16le.lng",
                                     "russian_utf16be.lng"};

// Binary mode brings the byte-order mark and the line ends through unchanged. A file that cannot
// be opened gives an empty string, so the failure shows in the caller's comparison.
std::string Fixture(const std::string& name) {
  std::ifstream in(kDataDir + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class UnicodeLanguageFileTest : public EngineTest {
 protected:
  // The tool tip and Text1 start empty, so whatever they show after a load came from the file. The
  // two exceptions make the engine apply them as well as the captions.
  UnicodeLanguageFileTest() : form_(u"frmMain", u"Main") {
    form_.Add(u"Command1", ControlKind::CommandButton, u"Create");
    form_.Add(u"cmdApply", ControlKind::CommandButton, u"Apply").Let(u"ToolTipText", u"");
    form_.Add(u"Text1", ControlKind::TextBox, u"");
    lang_.AddForm(form_);
    lang_.AddException(u"Text1", clsLang::exText);
    lang_.AddException(u"cmdApply", clsLang::exToolTipText, 1);
  }
  // Tests work on a copy in the test's directory, so a save never touches the fixture itself.
  void Install(const std::string& fixture, const std::string& name) {
    std::ofstream(dir_ / name, std::ios::binary) << Fixture(fixture);
  }
  // What the windows show and the engine returns once `name` is loaded.
  std::vector<Text> Shown(const std::string& name) {
    // Loading is a side effect that callers rely on: afterwards the windows hold the texts of this
    // file. The order of the list is fixed by the expected values, and index 1 is the caption of
    // Command1.
    lang_.LoadLang(text::FromUtf8(name));
    return {form_.Get(u"Caption"),
            form_.Control(u"Command1").Get(u"Caption"),
            form_.Control(u"cmdApply").Get(u"Caption"),
            form_.Control(u"cmdApply").Get(u"ToolTipText"),
            form_.Control(u"Text1").Get(u"Text"),
            lang_.GetLangAuthor(text::FromUtf8(name)),
            lang_.LoadString(u"AUTHOR")};
  }
  forms::MemoryForm form_;
};

TEST_F(UnicodeLanguageFileTest, OneFileInEachEncodingAppliesTheSameTexts) {
  const std::vector<Text> expected = {u"Quorvane приложение", u"&Создать",
                                      u"&Применить",          u"Сохранить все изменения и выйти",
                                      u"Текстовое поле",      u"Иван Петров",
                                      u"Автор перевода: "};
  for (const char* fixture : kRussianFiles) {
    Install(fixture, "ru.lng");
    EXPECT_EQ(Shown("ru.lng"), expected) << fixture;
    // Parsing the bytes without the engine must also find the same eight entries in each encoding,
    // so none is lost or split in decoding.
    EXPECT_EQ(profile::ProfileFile::Parse(Fixture(fixture)).Entries().size(), 8u) << fixture;
  }
}

TEST_F(UnicodeLanguageFileTest, AGermanFileInUtf8AppliesItsUmlauts) {
  Install("german_utf8.lng", "de.lng");
  const std::vector<Text> expected = {
      u"Quorvane-Anwendung", u"&Erstellen",
      u"&Übernehmen",        u"Alle Änderungen speichern und beenden",
      u"Textfeld",           u"Jürgen Weiß",
      u"Übersetzt von: "};
  EXPECT_EQ(Shown("de.lng"), expected);
}

// Saves twice into each file: first the texts it already has, which must leave every byte alone,
// then three changed entries. A Windows-1251 file could not hold the Greek letters and the emoji
// of the second save.
TEST_F(UnicodeLanguageFileTest, SavingIntoAFileKeepsItsEncodingAndChangesOnlyItsEntries) {
  for (const char* fixture : {"russian_utf8.lng", "russian_utf16le.lng", "german_utf8.lng"}) {
    Install(fixture, "saved.lng");
    // Puts the file's own texts on the windows; without this the first save would write those left
    // from the constructor or the previous round.
    Shown("saved.lng");
    const profile::ProfileFile before = profile::ProfileFile::Parse(Fixture(fixture));
    // The answers come from the file too, so that [General] stays as it is.
    runtime_.AnswerNextInputBox(before.Read(u"General", u"Language"));
    runtime_.AnswerNextInputBox(before.Read(u"General", u"Author"));
    lang_.SaveLang(u"saved.lng");
    EXPECT_EQ(ReadBytes("saved.lng"), Fixture(fixture)) << fixture << ": the texts it already has";

    // The emoji lies beyond U+FFFF: it takes a surrogate pair in UTF-16 and four bytes in UTF-8.
    form_.Control(u"Command1").Let(u"Caption", u"Ἀρχεῖο 😀");
    runtime_.AnswerNextInputBox(u"Ελληνικά");
    runtime_.AnswerNextInputBox(u"Łukasz Żółć");
    lang_.SaveLang(u"saved.lng");
    // The expected bytes are built from the untouched fixture with the same three writes, so any
    // other difference, in the mark or the encoding too, fails the test.
    profile::ProfileFile expected = profile::ProfileFile::Parse(Fixture(fixture));
    EXPECT_TRUE(expected.Write(u"frmMain", u"Command1", u"Ἀρχεῖο 😀").ok());
    EXPECT_TRUE(expected.Write(u"General", u"Language", u"Ελληνικά").ok());
    EXPECT_TRUE(expected.Write(u"General", u"Author", u"Łukasz Żółć").ok());
    EXPECT_EQ(ReadBytes("saved.lng"), expected.Bytes()) << fixture;
    EXPECT_EQ(Shown("saved.lng")[1], u"Ἀρχεῖο 😀") << fixture;
    EXPECT_EQ(lang_.GetLangAuthor(u"saved.lng"), u"Łukasz Żółć") << fixture;
  }
}

}  // namespace
}  // namespace runtimelang::engine::testing
