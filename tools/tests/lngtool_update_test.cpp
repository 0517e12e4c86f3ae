// lngtool update: an old translation merged with a grown template keeps every line it
// had, in every encoding, and loads the same captions plus the new ones.

#include <gtest/gtest.h>

#include "engine/tests/engine_fixture.h"
#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "tools/tests/lngtool_runner.h"

namespace runtimelang::lngtool::testing {
namespace {

using engine::testing::EngineTest;
using forms::ControlKind;
using forms::Text;
using profile::CodecFor;
using profile::DetectCodec;
using profile::EncodingName;
using profile::ProfileCodec;
using profile::TextEncoding;

// A fixture's bytes with the mark and encoding of `encoding`.
std::string Reencoded(const std::string& bytes, TextEncoding encoding) {
  // The mark is cut off before decoding, or it would end up as a character of the text behind the
  // new mark. ASCII bytes with no mark decode to the same text, so a plain literal can be passed
  // too.
  const ProfileCodec& from = DetectCodec(bytes);
  const ProfileCodec& to = CodecFor(encoding);
  return std::string(to.Mark()) + to.Encode(from.Decode(bytes.substr(from.Mark().size())));
}

// Each row puts one old translation on disk in one encoding, updates it through the real command
// line and compares the exit status, both output streams and the resulting bytes. The same command
// then runs again on its own result, which shows that a merge is stable once made.
TEST_F(LngtoolTest, UpdateMergesAGrownTemplateIntoAnOldTranslation) {
  const std::string stale_kept =
      "old.lng:11: [frmMain] cmdApply: stale: the template has no such entry\n";
  // A stale entry that is kept counts as a problem, so those rows expect status 1. With
  // --drop-stale the same entry is removed and the status is 0, though it is still reported on
  // standard error.
  const struct {
    const char* old;
    TextEncoding encoding;
    std::vector<std::string> options;
    const char* golden;
    int status;
    std::string out, err;
  } cases[] = {
      {"old_de.lng",
       TextEncoding::Utf8,
       {},
       "updated_de.lng",
       1,
       "old.lng: 7 added, 1 stale kept\n",
       stale_kept},
      {"old_de.lng",
       TextEncoding::Utf16LE,
       {},
       "updated_de.lng",
       1,
       "old.lng: 7 added, 1 stale kept\n",
       stale_kept},
      {"old_de.lng",
       TextEncoding::Utf16BE,
       {},
       "updated_de.lng",
       1,
       "old.lng: 7 added, 1 stale kept\n",
       stale_kept},
      {"old_de.lng",
       TextEncoding::Utf8,
       {"--drop-stale"},
       "updated_de_dropped.lng",
       0,
       "old.lng: 7 added, 1 stale removed\n",
       "old.lng:11: [frmMain] cmdApply: stale: removed\n"},
      {"old_ru.lng",
       TextEncoding::Windows1251,
       {},
       "updated_ru.lng",
       1,
       "old.lng: 7 added, 1 stale kept\n",
       "old.lng:9: [frmMain] cmdApply: stale: the template has no such entry\n"},
  };
  // The template is installed once and keeps its own encoding while the translation's changes from
  // row to row, so some rows merge two files of different encodings.
  Install("lngtool/grown_template.lng");
  for (const auto& c : cases) {
    const std::string what = std::string(c.old) + " in " + std::string(EncodingName(c.encoding));
    // Written anew for each row, since the update before it replaced old.lng in place.
    dir_.Write("old.lng", Reencoded(FixtureBytes(std::string("lngtool/") + c.old), c.encoding));
    std::vector<std::string> args = {"update"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"grown_template.lng", "old.lng"});
    const ToolOutcome outcome = Run(args);
    EXPECT_EQ(outcome.status, c.status) << what;
    EXPECT_EQ(outcome.out, c.out) << what;
    EXPECT_EQ(outcome.err, c.err) << what;
    // The golden file is stored in one encoding and converted like the input, so updated_de.lng
    // can check three rows and the result must also have kept its mark.
    const std::string golden =
        Reencoded(FixtureBytes(std::string("lngtool/") + c.golden), c.encoding);
    EXPECT_EQ(dir_.Read("old.lng"), golden) << what;

    // A second run finds nothing to add and leaves every byte.
    const ToolOutcome again = Run(args);
    // Only the part before the comma is the same for all rows: an entry that was kept is counted
    // as stale again, while one that was dropped is gone by now.
    EXPECT_EQ(again.out.substr(0, again.out.find(',')), "old.lng: 0 added") << what;
    EXPECT_EQ(dir_.Read("old.lng"), golden) << what;
  }
}

TEST_F(LngtoolTest, UpdateDropsEveryDuplicateOfAStaleKeyInTheSectionReadsLookInto) {
  dir_.Write("template.lng", "[S]\r\nk=v\r\n[T]\r\nkeep=v\r\n");
  const std::string translation =
      "[S]\r\nk=w\r\nold=1\r\n; comment\r\nOLD=2\r\nother=x\r\nold=3\r\n"
      "[s]\r\nold=4\r\n[T]\r\nkeep=t\r\nold=5\r\n";
  // A later section of a name is never read: what it holds is no stale entry either.
  const std::string dropped = "[S]\r\nk=w\r\n; comment\r\n[s]\r\nold=4\r\n[T]\r\nkeep=t\r\n";
  // The texts are plain ASCII, so every encoding holds them and the same lines must go in each.
  for (const TextEncoding encoding : {TextEncoding::Windows1251, TextEncoding::Utf8,
                                      TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
    const std::string what(EncodingName(encoding));
    dir_.Write("tr.lng", Reencoded(translation, encoding));
    const ToolOutcome outcome = Run({"update", "--drop-stale", "template.lng", "tr.lng"});
    EXPECT_EQ(outcome.status, 0) << what;
    EXPECT_EQ(outcome.out, "tr.lng: 0 added, 3 stale removed\n") << what;
    EXPECT_EQ(outcome.err,
              "tr.lng:3: [S] old: stale: removed\n"
              "tr.lng:6: [S] other: stale: removed\n"
              "tr.lng:12: [T] old: stale: removed\n")
        << what;
    EXPECT_EQ(dir_.Read("tr.lng"), Reencoded(dropped, encoding)) << what;
  }
}

TEST_F(LngtoolTest, UpdateSaysWhatTheFilesEncodingCannotHold) {
  // The literal is split after \x96 because the "ff" that follows would otherwise be read as more
  // hex digits of the escape. The template has the UTF-8 mark, so C3 96 is one character, U+00D6.
  dir_.Write("template.lng",
             "\xEF\xBB\xBF[frmMain]\r\nCaption=Main\r\nmnuOpen=&\xC3\x96"
             "ffnen\r\n");
  // With no mark this file is Windows-1251, which has no U+00D6.
  dir_.Write("ru.lng", "[frmMain]\r\nCaption=\xC3\xEB\xE0\xE2\xED\xEE\xE5\r\n");
  const ToolOutcome outcome = Run({"update", "template.lng", "ru.lng"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "template.lng:3: [frmMain] mnuOpen: not added to ru.lng: the value holds \"Ö\" "
            "(U+00D6), which the file's encoding cannot hold\n");
  // The entry is refused as a whole rather than written with a "?". The model of the file was
  // already built when the write failed, so the bytes still come from that model, and they must
  // equal the input.
  EXPECT_EQ(dir_.Read("ru.lng"), "[frmMain]\r\nCaption=\xC3\xEB\xE0\xE2\xED\xEE\xE5\r\n");
}

// An update has no file to start from here, so it must fail with status 2 and must not create one
// from the template.
TEST_F(LngtoolTest, UpdateNeedsAnExistingTranslation) {
  Install("lngtool/grown_template.lng");
  const ToolOutcome outcome = Run({"update", "grown_template.lng", "new.lng"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "lngtool: cannot read new.lng: No such file or directory\n");
  EXPECT_FALSE(fs::exists(dir_ / "new.lng"));
}

// The old translation and the updated one, each loaded into windows that show their
// design texts: the same captions, and the template's text where the old file had none.
class UpdatedTranslationTest : public EngineTest {
 protected:
  UpdatedTranslationTest()
      : main_(u"frmMain", u"design"),
        about_(u"frmAbout", u"design"),
        options_(u"frmOptions", u"design") {
    // The order of these names is the order in which Shown returns the control captions, so the
    // rows of the test below depend on it.
    for (const char16_t* name : {u"Command1", u"cmdCancel", u"cmdApply", u"cmdOK", u"mnuFile",
                                 u"mnuHelp", u"mnuIndex", u"Text1"}) {
      // The address is kept, so a control must stay where it is while more are added to the form.
      controls_.push_back(&main_.Add(name, ControlKind::CommandButton, u"design"));
    }
    controls_.push_back(&about_.Add(u"Label1", ControlKind::Label, u"design"));
    controls_.push_back(&options_.Add(u"chOntop", ControlKind::CheckBox, u"design"));
    for (forms::MemoryForm* form : {&main_, &about_, &options_}) lang_.AddForm(*form);
  }

  // Window captions, control captions, then the free strings, once `file` is loaded
  // over the design texts.
  std::vector<Text> Shown(const Text& file) {
    // Both loads use the same windows. Without this reset a caption set by the first file would
    // still show after the second, and an entry that the second lacks would go unnoticed.
    for (forms::MemoryForm* form : {&main_, &about_, &options_}) form->Let(u"Caption", u"design");
    for (forms::MemoryControl* control : controls_) control->Let(u"Caption", u"design");
    lang_.LoadLang(file);
    std::vector<Text> shown;
    for (forms::MemoryForm* form : {&main_, &about_, &options_})
      shown.push_back(form->Get(u"Caption"));
    for (forms::MemoryControl* control : controls_) shown.push_back(control->Get(u"Caption"));
    for (const char16_t* name : {u"Author", u"Greeting", u"Saved"}) {
      shown.push_back(lang_.LoadString(name));
    }
    return shown;
  }

  forms::MemoryForm main_, about_, options_;
  // Not owned: these point at controls that belong to the three forms above.
  std::vector<forms::MemoryControl*> controls_;
};

TEST_F(UpdatedTranslationTest, LoadsTheSameCaptionsPlusTheNewOnes) {
  // This fixture runs the built tool as a separate program, so without it there is nothing to
  // test.
  if (!fs::exists(ToolPath())) GTEST_SKIP() << "lngtool is not built at " << ToolPath();
  for (const char* name : {"grown_template.lng", "old_de.lng"}) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the copy below. Binary mode keeps the line ends as they are.
    std::ofstream(dir_ / name, std::ios::binary) << FixtureBytes(std::string("lngtool/") + name);
  }
  // The update works on a copy, so that old_de.lng is still there to be loaded for comparison.
  fs::copy_file(dir_ / "old_de.lng", dir_ / "updated.lng");
  // Status 1 is the expected result, since cmdApply is stale and is kept.
  ASSERT_EQ(RunTool(dir_, {"update", "grown_template.lng", "updated.lng"}).status, 1);

  // In the order Shown gives them.
  const struct {
    const char* what;
    // "design" means that the file gave no caption. Text1 has it in both columns: its empty entry
    // counts as present, so the update does not fill it with the template's text. A free string
    // has no design text and comes back empty instead, as Saved does before the update.
    Text old_text, updated_text;
  } rows[] = {
      {"frmMain", u"Quorvane-Anwendung", u"Quorvane-Anwendung"},
      {"frmAbout", u"Über ...", u"Über ..."},
      {"frmOptions, a new section", u"design", u"Options"},
      {"Command1", u"&Erstellen", u"&Erstellen"},
      {"cmdCancel", u"&Abbrechen", u"&Abbrechen"},
      {"cmdApply, stale but kept", u"&Übernehmen", u"&Übernehmen"},
      {"cmdOK, new", u"design", u"&OK"},
      {"mnuFile", u"&Datei", u"&Datei"},
      {"mnuHelp, new", u"design", u"&Help"},
      {"mnuIndex, new", u"design", u"&Contents"},
      {"Text1, empty in the old file", u"design", u"design"},
      {"Label1, new", u"design", u"&OK"},
      {"chOntop, new", u"design", u"Always on top"},
      {"Strings: Author", u"Übersetzt von: ", u"Übersetzt von: "},
      {"Strings: Greeting, the translator's own", u"Willkommen", u"Willkommen"},
      {"Strings: Saved, new", u"", u"Saved: "},
  };
  const std::vector<Text> old_shown = Shown(u"old_de.lng");
  const std::vector<Text> updated_shown = Shown(u"updated.lng");
  // Checked before the loop, which indexes both lists by row: 3 windows, 10 controls and 3 strings
  // make 16.
  ASSERT_EQ(old_shown.size(), std::size(rows));
  ASSERT_EQ(updated_shown.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(old_shown[i], rows[i].old_text) << rows[i].what;
    EXPECT_EQ(updated_shown[i], rows[i].updated_text) << rows[i].what;
  }
}

}  // namespace
}  // namespace runtimelang::lngtool::testing
